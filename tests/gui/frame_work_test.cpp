// The busy state around runs, the stop request from Escape, and idle fading.
#include "frame_stand_in.h"

#include "frame/directory_edit.h"
#include "frame/ini_file.h"
#include "platform/open_document.h"
#include "png_dump.h"
#include "temp_dir.h"
#include "widgets/gradient_caption.h"
#include "widgets/sgx.h"
#include "widgets/shadow_label.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>

using namespace parvex;
using parvex::test::StandInForm;

namespace {

// Each test gets its own temporary program folder, a dialog and one StandInForm that reads its
// time from clock_ms.
struct WorkTest : ::testing::Test {
    test::TempDir dir;
    TDlgs dlg;
    std::unique_ptr<StandInForm> w;
    // The window's clock returns this value. Tests move time by adding to it, for example 5'000
    // ms, which shows as "00:00:05".
    std::int64_t clock_ms = 1'000'000;
    std::vector<QString> questions; // titles of the questions asked
    // Chooses between OK and No for every modal question the hook answers.
    bool answer_ok = true;

    WorkTest() {
        w = std::make_unique<StandInForm>(dir.dir(), &dlg);
        w->setClock([this] { return clock_ms; });
        w->show();
        // Titles are taken with titleText(), which is the text the tests compare, such as
        // "ESCAPE-KEY" or "F1 - Help".
        dlg.setModalHook([this](TDlgs& d) {
            questions.push_back(d.titleText());
            (answer_ok ? d.xdlg_btn_OK : d.xdlg_btn_No)->click();
        });
    }
    // The hook captures `this`, so it is cleared before the fixture's members are destroyed.
    ~WorkTest() override {
        dlg.setModalHook({});
        dlg.hide();
    }
    // A key as the user types it: to the control with the focus, else to the window.
    void press(int key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == w.get() ? focus : w.get(),
                        static_cast<Qt::Key>(key));
    }
    // The log is read from Data/Logfile.txt in the temporary folder. Its fields are tab-separated
    // and its lines end in CRLF.
    std::string log() const { return test::read_bytes(dir.path() / "Data/Logfile.txt"); }
};

} // namespace

TEST_F(WorkTest, RunCollapsesTheWindowDisablesInputAndRestoresEverything) {
    // btn_Off carries the Keep_Enabled_Tag bit in its "tag" property, yet it ends disabled after
    // the run because it was disabled before.
    EXPECT_EQ(w->btn_Off->property("tag").toInt() & TFormBase::Keep_Enabled_Tag,
              TFormBase::Keep_Enabled_Tag);
    w->fb_chk_14->setEnabled(false); // disabled after the start-up: runs enable it again
    bool checked = false;
    // The checks run inside step 0, that is while the run is in progress. Later steps return at
    // once.
    w->job(3, [&](int step) {
        if (step != 0)
            return;
        checked = true;
        EXPECT_TRUE(w->working());
        EXPECT_EQ(w->height(), TFormBase::Work_Height);
        // Input controls of every kind listed here are disabled during the run, from edits and
        // buttons to the log list and grid.
        for (QWidget* c : std::initializer_list<QWidget*>{
                 w->ed_ext_1, w->chk_ext_1, w->btn_Work, w->fb_cnt_T01, w->fb_SG_News,
                 w->fb_DE_GData, w->fb_tlb_Log, w->fb_cb_Predef})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(w->fb_Work_Timer->isActive());
        EXPECT_EQ(dlg.titleText(), "working");
        clock_ms += 5'000;
        // Calling the timer slot directly after moving the clock by 5 s puts "working 00:00:05"
        // into both the window caption and part 3 of the dialog caption.
        w->fb_Work_TimerTimer();
        EXPECT_EQ(w->fb_CC->partText(Caption_Items::Status), "working 00:00:05");
        EXPECT_EQ(dlg.xdlg_GCap->partText(3), "working 00:00:05");
        test::save_png(*w, "frame_running");
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(w->working());
    EXPECT_EQ(w->height(), TFormBase::Form_Height);
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->ed_ext_1, w->btn_Work, w->fb_chk_14, w->fb_SG_News})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w->btn_Off->isEnabled()); // disabled when the start-up ended: stays so
    EXPECT_FALSE(w->fb_Work_Timer->isActive());
    EXPECT_EQ(w->fb_CC->partText(Caption_Items::Status), "");
    EXPECT_EQ(dlg.xdlg_GCap->partText(3), "");
    EXPECT_FALSE(dlg.isVisible());
    const std::string text = log();
    // At the run's end the log records the title and the last elapsed text, separated by a tab.
    EXPECT_NE(text.find("working\tworking 00:00:05"), std::string::npos);
    EXPECT_NE(text.find("End\tof Process"), std::string::npos);
}

TEST_F(WorkTest, RunShorterThanATickLogsAnEmptyText) {
    // The clock is not moved, so no elapsed text exists, and the log entry has an empty field
    // right before the CRLF.
    w->job(2);
    EXPECT_NE(log().find("\tworking\t\r\n"), std::string::npos);
}

TEST_F(WorkTest, ConfirmedEscapeStopsTheRunAndTheNextRunStartsClear) {
    answer_ok = true;
    // Escape during step 2 is answered OK. Steps 0, 1 and 2 finish and step 3 never starts, so
    // three steps are done.
    const int done = w->job(50, [&](int step) {
        if (step == 2)
            press(Qt::Key_Escape);
    });
    EXPECT_EQ(done, 3); // the step that was running finishes, the next one does not start
    EXPECT_EQ(questions, std::vector<QString>{"ESCAPE-KEY"});
    EXPECT_TRUE(w->stop_requested());
    EXPECT_EQ(w->height(), TFormBase::Form_Height);
    EXPECT_TRUE(w->btn_Work->isEnabled());

    // A new run clears the stop request and completes all 10 steps.
    EXPECT_EQ(w->job(10), 10);
    EXPECT_FALSE(w->stop_requested());
}

TEST_F(WorkTest, EscapeAnsweredNoGoesOnAndAsksAgainLater) {
    answer_ok = false;
    QString after;
    // Each Escape answered No asks again, giving two questions for steps 2 and 5. After a No the
    // dialog title reads "after ESCAPE".
    const int done = w->job(10, [&](int step) {
        if (step == 2 || step == 5)
            press(Qt::Key_Escape);
        if (step == 2)
            after = dlg.titleText();
    });
    EXPECT_EQ(done, 10);
    EXPECT_EQ(after, "after ESCAPE");
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(w->stop_requested());
}

TEST_F(WorkTest, EscapeWithoutARunAsksNothing) {
    // Neither a real key press nor a direct FormKeyDown call asks anything while no run is going.
    press(Qt::Key_Escape);
    w->FormKeyDown(Qt::Key_Escape);
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(w->stop_requested());
}

TEST_F(WorkTest, EscapeHandedOnByTheDialogReachesTheRun) {
    answer_ok = true;
    const int done = w->job(10, [&](int step) {
        // Escape typed into the dialog at step 1 is passed on and asks once, and OK stops the run
        // after two steps.
        if (step == 1)
            QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(WorkTest, IdleFadingArmsFadesAndComesBack) {
    w->sounds.clear();
    // With fb_chk_14 unchecked, the idle call does not arm fading.
    w->fb_AEIdle();
    EXPECT_FALSE(w->idle_fader().armed()); // "use Transparency" is off
    EXPECT_FALSE(w->idle_fader().blending());

    w->fb_chk_14->setChecked(true);
    w->fb_cnt_T02->setValue(250);
    w->fb_AEIdle();
    ASSERT_TRUE(w->idle_fader().armed());
    EXPECT_TRUE(w->fb_Timer_Idle->isActive());
    // When armed, the idle timer ticks every 50 ms and the sound "As" is played.
    EXPECT_EQ(w->fb_Timer_Idle->interval(), 50);
    EXPECT_EQ(w->sounds.back(), "As");
    // A tick before the deadline leaves the level at 255.
    w->fb_Timer_IdleTimer();
    EXPECT_EQ(w->idle_fader().level(), 255); // before the deadline
    clock_ms += 60'000;
    // After 60 s of clock time at most 10 ticks are given. The timer stops once the level reaches
    // 250, which is an opacity of about 0.98, and "Ad" is played.
    for (int i = 0; i < 10 && w->fb_Timer_Idle->isActive(); ++i)
        w->fb_Timer_IdleTimer();
    EXPECT_EQ(w->idle_fader().level(), 250);
    EXPECT_FALSE(w->fb_Timer_Idle->isActive());
    EXPECT_EQ(w->sounds.back(), "Ad");
    EXPECT_NEAR(w->windowOpacity(), 250 / 255.0, 0.01);
    // A faded window is not armed again by idle calls. Only activity brings it back.
    w->fb_AEIdle();
    EXPECT_FALSE(w->idle_fader().armed()); // faded: waits for the mouse

    // A changed blend level brings full opacity back.
    w->fb_cnt_T02->setValue(200);
    EXPECT_EQ(w->idle_fader().level(), 255);
    w->fb_chk_14->setChecked(false);
    EXPECT_FALSE(w->idle_fader().blending());
}

// Movement over any child control, a click and a key each bring a faded window back, and a
// movement while waiting starts the wait again.
TEST_F(WorkTest, AnyActivityOverTheWindowEndsIdleFading) {
    w->fb_chk_14->setChecked(true);
    w->fb_cnt_T02->setValue(250);
    // An ASSERT inside this lambda only returns from the lambda, so a failed fade does not end the
    // test body.
    auto fade = [&] {
        w->fb_AEIdle();
        clock_ms += 60'000;
        for (int i = 0; i < 10 && w->fb_Timer_Idle->isActive(); ++i)
            w->fb_Timer_IdleTimer();
        ASSERT_EQ(w->idle_fader().level(), 250);
    };
    QWindow* handle = w->windowHandle();
    ASSERT_NE(handle, nullptr);
    // A point 5,5 inside ed_ext_1, in the window's own coordinates, so the movement is over a
    // child.
    const QPoint over_child = w->ed_ext_1->mapTo(w.get(), QPoint(5, 5));
    const std::function<void()> activities[] = {
        // The platform's movement over a child: delivered to the window handle.
        [&] {
            QMouseEvent move(QEvent::MouseMove, over_child, w->mapToGlobal(over_child),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // Sent to the QWindow rather than to a widget, the way movement arrives from the
            // platform.
            QApplication::sendEvent(handle, &move);
        },
        [&] { QTest::mouseClick(w->chk_ext_1, Qt::LeftButton); },
        [&] { QTest::keyClick(w->ed_ext_1, Qt::Key_A); },
        [&] {
            // An angle delta of 120 is one notch of a standard mouse wheel.
            QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(w->ed_ext_1, &wheel);
        },
    };
    // Each activity in turn must undo a full fade: level 255, opacity 1.0 and not armed.
    for (const auto& activity : activities) {
        fade();
        activity();
        EXPECT_EQ(w->idle_fader().level(), 255);
        EXPECT_NEAR(w->windowOpacity(), 1.0, 0.001);
        EXPECT_FALSE(w->idle_fader().armed());
    }
    // Waiting, not yet faded: a movement pushes the deadline out again.
    w->fb_AEIdle();
    ASSERT_TRUE(w->idle_fader().armed());
    // A key while armed but not yet faded disarms, so the idle wait has to start over.
    QTest::keyClick(w->ed_ext_1, Qt::Key_B);
    EXPECT_FALSE(w->idle_fader().armed());
}

namespace {
// The window height the settings file holds ("NormPos" = left,top,right,bottom).
int stored_height(const std::string& settings_file) {
    // Returns -1 when the file cannot be loaded or NormPos does not hold four integers. For
    // example, "10,20,810,620" gives 620 - 20 = 600.
    IniFile ini;
    if (!IniFile::load(settings_file, ini))
        return -1;
    const std::string pos = ini.read("TForm1", "NormPos", "");
    int l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(pos.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4)
        return -1;
    return b - t;
}
} // namespace

TEST_F(WorkTest, ClosingDuringARunAsksStopsRestoresThenCloses) {
    const int height = w->height();
    bool visible_after_close = false;
    // close() during step 1 asks "Close", answered OK. The run stops after two steps while the
    // window stays visible, and the window only closes later from the event loop.
    const int done = w->job(10, [&](int step) {
        if (step == 1) {
            w->close();
            visible_after_close = w->isVisible();
        }
    });
    EXPECT_TRUE(visible_after_close);                    // the run ends first
    EXPECT_EQ(done, 2);                                  // the close stopped it
    ASSERT_EQ(questions, std::vector<QString>{"Close"}); // no key was pressed
    QApplication::processEvents();                       // the close waits for the event loop
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->events.back(), "saved");
    // The stored height is the one before the run, not the collapsed run height.
    EXPECT_EQ(stored_height(w->settings_file()), height); // not the collapsed 28
    const std::string text = log();
    const auto end_of_run = text.find("\tof Process");
    const auto end_of_program = text.find("Proper END");
    ASSERT_NE(end_of_run, std::string::npos);
    ASSERT_NE(end_of_program, std::string::npos);
    // The end of the run is logged before the end of the program.
    EXPECT_LT(end_of_run, end_of_program);
    // "Proper END / of Program" is the last line.
    EXPECT_EQ(text.find("\r\n", end_of_program), text.size() - 2);
}

TEST_F(WorkTest, ClosingDuringARunAnsweredNoKeepsRunAndWindow) {
    answer_ok = false;
    // A close answered No lets all 5 steps run, leaves the window open and logs no "Proper END".
    const int done = w->job(5, [&](int step) {
        if (step == 1)
            w->close();
    });
    EXPECT_EQ(done, 5);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(log().find("Proper END"), std::string::npos);
    // Without a run the window closes at once, without a question.
    questions.clear();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(questions.empty());
}

TEST_F(WorkTest, ClosingWhileAMessageOrQuestionIsShownClosesOnceItHasEnded) {
    struct Case {
        const char* what;
        std::function<bool()> show; // what the program shows; gives the answer
        bool answer;
    } cases[] = {
        {"timed message", [&] { return w->facade().M_Mess("Note", "^C:read me"); }, true},
        {"question", [&] { return w->facade().Question("Ask", "^C:sure ?"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case. The old one is destroyed, and new ones append to the same
        // log.
        w = std::make_unique<StandInForm>(dir.dir(), &dlg);
        w->show();
        QApplication::processEvents();
        // Counts every "Proper END" in the log, so each case compares against the count from
        // before it.
        auto ends = [&] {
            const std::string text = log();
            std::size_t n = 0;
            for (auto at = text.find("Proper END"); at != std::string::npos;
                 at = text.find("Proper END", at + 1))
                ++n;
            return n;
        };
        const std::size_t ends_before = ends();
        bool open_during = false;
        std::size_t ends_during = 0;
        dlg.setModalHook([&](TDlgs& d) {
            // The close comes while the message is still open. After the events are processed the
            // window and dialog must still be visible, with no new end entry.
            w->close(); // the window's close button while the message is up
            QApplication::processEvents();
            open_during = w->isVisible() && d.isVisible();
            ends_during = ends();
            (c.answer ? d.xdlg_btn_OK : d.xdlg_btn_No)->click();
        });
        // M_Mess answered OK returns true and Question answered No returns false, even though a
        // close arrived meanwhile.
        EXPECT_EQ(c.show(), c.answer); // the caller still gets its answer
        EXPECT_TRUE(open_during);
        EXPECT_EQ(ends_during, ends_before);
        EXPECT_TRUE(w->closing_after_message());
        QApplication::processEvents(); // the close waits for the event loop
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->events.back(), "saved");
        // After the message ends, the pending close hides the window, saves, and logs exactly one
        // more "Proper END".
        EXPECT_EQ(ends(), ends_before + 1);
        dlg.setModalHook({});
    }
}

TEST_F(WorkTest, F1WithoutAProgramForTheHelpPageSaysSoOnce) {
    dir.write("help/index.htm", "<html></html>");
    // The help page exists, but the opener reports failure, so a message is shown.
    Set_Document_Opener([](const QUrl&) { return false; });
    int shown = 0;
    dlg.setModalHook([&](TDlgs& d) {
        ++shown;
        d.xdlg_btn_break_OK->click();
    });
    // When the message has gone the window system may not have given the focus back yet.
    QObject::connect(&dlg, &TDlgs::modalEnded, w.get(), [] {
        // Clears the focus once the message has ended.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    });
    w->activateWindow();
    // The window must be active so the F1 key reaches ed_ext_1 through normal focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->ed_ext_1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->ed_ext_1);
    QTest::keyClick(w->ed_ext_1, Qt::Key_F1);
    EXPECT_EQ(shown, 1);
    const std::string text = log();
    std::size_t lines = 0;
    for (std::size_t at = text.find("F1 - Help"); at != std::string::npos;
         at = text.find("F1 - Help", at + 1))
        ++lines;
    // A second "F1 - Help" entry would mean the key was handled twice.
    EXPECT_EQ(lines, 1u) << text;
    Set_Document_Opener({});
}

TEST_F(WorkTest, TheEndOfARunLogsItsFileName) {
    w->job(3, [&](int step) {
        if (step == 0)
            w->facade().Mess("working ...", "^C:^P:scanning^^F:/src/Unit1.pas^working on file", 0);
    });
    // The end entry: title, the elapsed text (empty for a short run) and the file name.
    EXPECT_NE(log().find("\tworking ...\t\t/src/Unit1.pas\r\n"), std::string::npos) << log();
}

TEST_F(WorkTest, LogViewerKeepsFieldsApart) {
    w->job(1, [&](int) { w->facade().Mess("working", "^C:^F:/src/u.pas^working on file", 0); });
    // Loads the log file into fb_tlb_Log, where each tab becomes a run of at least two spaces.
    w->fb_loadLOGClick();
    bool found = false;
    for (int i = 0; i < w->fb_tlb_Log->count(); ++i) {
        const QString line = w->fb_tlb_Log->item(i)->text();
        EXPECT_FALSE(line.contains('\t')) << line.toStdString();
        if (line.contains("working on file")) {
            found = true;
            EXPECT_TRUE(
                line.contains(QRegularExpression("working {2,}working on file {2,}/src/u.pas")))
                << line.toStdString();
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(WorkTest, F1OpensTheHelpPageOrSaysWhyNot) {
    std::vector<QUrl> opened;
    bool opener_works = true;
    Set_Document_Opener([&](const QUrl& url) {
        opened.push_back(url);
        return opener_works;
    });
    // No help page: a message says so, and the path can be copied from it.
    press(Qt::Key_F1);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(questions, std::vector<QString>{"F1 - Help"});
    EXPECT_TRUE(dlg.messageText().contains("help/index.htm")) << dlg.messageText().toStdString();
    EXPECT_EQ(dlg.xdlg_ed_Copy->text().toStdString(), (dir.path() / "help/index.htm").string());

    // The page shipped with the program, beside it.
    dir.write("help/index.htm", test::read_bytes(PARVEX_DATA_DIR "/help/index.htm"));
    questions.clear();
    press(Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), (dir.path() / "help/index.htm").string());
    EXPECT_TRUE(questions.empty());

    // The system has no program for it: a message again.
    opener_works = false;
    // An opener that reports failure brings the "F1 - Help" message back.
    press(Qt::Key_F1);
    EXPECT_EQ(questions, std::vector<QString>{"F1 - Help"});
    Set_Document_Opener({});
}

TEST_F(WorkTest, F1TellsWhenTheOpenerFindsNoBrowser) {
    dir.write("help/index.htm", test::read_bytes(PARVEX_DATA_DIR "/help/index.htm"));
    const std::string page = (dir.path() / "help/index.htm").string();
    // The opener starts and ends at once with an error: xdg-open without any browser, or a
    // browser that dies at once.
    struct Case {
        const char* script;
        const char* said;
    } cases[] = {
        {"echo 'xdg-open: no method available for opening' >&2; exit 3", "no method available"},
        {"exit 4", "status 4"},
        {"kill -9 $$", "abnormally"},
    };
    for (const Case& c : cases) {
        // Each script is run with sh -c, where "opener" becomes $0. The script writes to stderr
        // and exits 3, exits 4, or kills itself.
        Set_Opener_Command({"sh", "-c", c.script, "opener"});
        bool counting_down = true, copy_shown = false;
        QString copy, text;
        questions.clear();
        dlg.setModalHook([&](TDlgs& d) {
            questions.push_back(d.titleText());
            text = d.messageText();
            copy = d.xdlg_ed_Copy->text();
            copy_shown = d.xdlg_ed_Copy->isVisibleTo(&d);
            // Counts as counting down if the countdown timer runs or its label is shown. The
            // message must do neither.
            counting_down = d.xdlg_Down_Timer->isActive() || d.xdlg_lab_CntDwn->isVisibleTo(&d);
            d.xdlg_btn_break_OK->click();
        });
        press(Qt::Key_F1);
        // The failure is only known after the opener process has ended, so the test waits up to
        // 10000 ms for the message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !questions.empty(); }, 10000)) << c.script;
        EXPECT_EQ(questions, std::vector<QString>{"F1 - Help"}) << c.script;
        EXPECT_TRUE(text.contains("No Browser could be started")) << text.toStdString();
        // The message names the cause: the opener's error text, its exit status, or an abnormal
        // end.
        EXPECT_TRUE(text.contains(c.said)) << text.toStdString();
        EXPECT_EQ(copy.toStdString(), page);
        EXPECT_TRUE(copy_shown);
        EXPECT_FALSE(counting_down) << "the message must wait for the user";
    }
    Set_Opener_Command({});
}

TEST(HelpPage, ShippedPageExplainsTheProgram) {
    // Checks the shipped help page for its title, the names of two functions and its section on
    // the browser.
    const std::string page = test::read_bytes(PARVEX_DATA_DIR "/help/index.htm");
    EXPECT_NE(page.find("<title>Zivadu-Zedu Parvex"), std::string::npos);
    EXPECT_NE(page.find("create NEW-List"), std::string::npos);
    EXPECT_NE(page.find("Save to Sourcepath"), std::string::npos);
    EXPECT_NE(page.find("<b>Browser</b>"), std::string::npos);
}
