/*
 * Drives the TDlgs message and question dialog against a main window that records keys and against
 * a fixed clock. Questions and timed messages run modally and are answered from a modal hook that
 * the dialog calls once it is shown. Untimed messages return at once and stay open until a call
 * with empty texts closes them. The tests cover the ^C, ^F and ^P mark-up, the progress bar's
 * percentage text and thresholds, centring, Escape forwarding, Enter on the default button and the
 * log lines written with the fixed time stamp.
 */
#include "dialogs/tdlgs.h"

#include "png_dump.h"
#include "temp_dir.h"
#include "widgets/gradient_caption.h"
#include "widgets/gradient_panel.h"
#include "widgets/led_progress_bar.h"
#include "widgets/shadow_label.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace parvex;

namespace {

// Every log line gets the stamp "06.05.2024 07:08:09" whatever the real time is, so whole log
// files can be compared as fixed text.
Log_Clock fixed_clock() {
    Log_Clock c;
    c.now = [] { return Local_Date_Time{2024, 5, 6, 7, 8, 9}; };
    c.short_date = [](const Local_Date_Time&) { return std::string("06.05.2024"); };
    c.long_time = [](const Local_Date_Time&) { return std::string("07:08:09"); };
    return c;
}

// A main window stand-in that records the keys handed to it.
class Key_Recorder : public QWidget {
public:
    // Key code and modifiers in the order they arrive. The Escape tests read them to see what the
    // dialog handed on.
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;

protected:
    // Records the key without calling the base handler, so nothing else acts on a key the dialog
    // forwards.
    void keyPressEvent(QKeyEvent* e) override { keys.emplace_back(e->key(), e->modifiers()); }
};

struct TDlgsTest : ::testing::Test {
    Key_Recorder main;
    // Declared after main, so main exists when the dialog is built with it and outlives the dialog
    // on teardown.
    TDlgs dlg{&main, fixed_clock()};
    test::TempDir dir;

    TDlgsTest() {
        main.setGeometry(100, 100, 800, 600);
        // Log failures go into reported instead of a shown message, so the unwritable-log test can
        // count them.
        dlg.setLogFailureReporter([this](const QString& t) { reported.push_back(t); });
    }
    ~TDlgsTest() override {
        // The hook is cleared first, because a hook that captured a finished test's locals must
        // not run again. Hiding then takes down any untimed message a test left open.
        dlg.setModalHook({});
        dlg.hide();
    }
    void enable_log() {
        dlg.log().LogFile_Name = dir.dir() + "Logfile.txt";
        dlg.log().Log_Enabled = true;
        // Name and switch must both be set before Open_Log.
        dlg.Open_Log();
    }
    // Read as raw bytes, so the CRLF line ends are compared exactly.
    std::string log_text() const { return test::read_bytes(dir.path() / "Logfile.txt"); }

    std::vector<QString> reported;
};

QLabel* visible_icon(TDlgs& d) {
    // Uses isHidden rather than isVisible, so the answer also holds while the dialog itself is not
    // shown, as in the Select_Kind test.
    for (QLabel* img : {d.xdlg_img_Stop, d.xdlg_img_Info, d.xdlg_img_Warning, d.xdlg_img_Confirm})
        if (!img->isHidden())
            return img;
    return nullptr;
}

} // namespace

TEST_F(TDlgsTest, QuestionsReturnTheButtonPressedAndShowTheirKind) {
    using Op = bool (TDlgs::*)(const QString&, const QString&);
    struct Case {
        Op op;
        const char* kind_title;
        QLabel* TDlgs::*icon;
        const char* png;
    } cases[] = {
        {&TDlgs::Stop, "S T O P", &TDlgs::xdlg_img_Stop, "dialog_question_stop"},
        {&TDlgs::Info, "I N F O", &TDlgs::xdlg_img_Info, "dialog_question_info"},
        {&TDlgs::Warning, "Warning", &TDlgs::xdlg_img_Warning, "dialog_question_warning"},
        {&TDlgs::Question, "Confirm", &TDlgs::xdlg_img_Confirm, "dialog_question_confirm"},
    };
    for (const auto& c : cases) {
        for (bool press_ok : {false, true}) {
            // Answer starts as the opposite of the expected result, so a correct answer can only
            // come from the button the hook presses.
            dlg.Answer = !press_ok;
            bool checked = false;
            dlg.setModalHook([&](TDlgs& d) {
                checked = true;
                // The kind's title is framed as "  [ S T O P ]  ", with two spaces outside the
                // brackets and one inside.
                EXPECT_EQ(d.xdlg_GCap->caption(), QString("  [ %1 ]  ").arg(c.kind_title));
                EXPECT_EQ(visible_icon(d), d.*c.icon);
                EXPECT_TRUE(d.xdlg_btn_OK->isVisible());
                EXPECT_TRUE(d.xdlg_btn_No->isVisible());
                EXPECT_FALSE(d.xdlg_btn_break_OK->isVisible());
                EXPECT_FALSE(d.xdlg_lab_CntDwn->isVisible());
                if (press_ok)
                    test::save_png(d, c.png);
                (press_ok ? d.xdlg_btn_OK : d.xdlg_btn_No)->click();
            });
            // Calls the kind's method through the member pointer with the same texts for all four
            // kinds.
            bool answer =
                (dlg.*c.op)("Delete the Token?", "Do you really want to remove\r\nthis Token ?");
            EXPECT_TRUE(checked);
            EXPECT_EQ(answer, press_ok) << c.kind_title;
            EXPECT_FALSE(dlg.isVisible());
        }
    }
}

TEST_F(TDlgsTest, TimedMessageCountsDownAndClosesItself) {
    std::vector<QString> shown;
    // The timer slot is called by hand three times. With a count of 3 the label goes 3, 2, 1, 0,
    // the timer is stopped after the last tick, and the dialog closes itself with Result_Yes.
    dlg.setModalHook([&](TDlgs& d) {
        shown.push_back(d.xdlg_lab_CntDwn->text());
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_TRUE(d.isVisible()) << tick;
            d.xdlg_Down_TimerTimer();
            shown.push_back(d.xdlg_lab_CntDwn->text());
        }
        EXPECT_FALSE(d.xdlg_Down_Timer->isActive());
    });
    EXPECT_TRUE(dlg.Mess("Saved File", "^C:/tmp/Unit1.pas", 3));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(shown, (std::vector<QString>{"3", "2", "1", "0"}));
    EXPECT_EQ(dlg.result(), TDlgs::Result_Yes);
    EXPECT_FALSE(dlg.xdlg_lab_CntDwn->isVisible());
}

TEST_F(TDlgsTest, AMessageWindowIsTitledWithTheProgramsTitle) {
    // The window manager's title and the task list show this, whatever the message says.
    QString title, platform_title;
    dlg.setModalHook([&](TDlgs& d) {
        title = d.windowTitle();
        // windowHandle is null until a native window exists, and then the platform title is
        // compared as empty.
        platform_title = d.windowHandle() ? d.windowHandle()->title() : QString();
        d.xdlg_btn_OK->click();
    });
    dlg.Mess("DROP FILES", "^C:File accepted", 3);
    EXPECT_EQ(title, "Zivadu-Zedu Parvex");
    EXPECT_EQ(platform_title, "Zivadu-Zedu Parvex");
}

TEST_F(TDlgsTest, TimedMessageClosesThroughItsOwnTimer) {
    // A 1 ms interval lets the real timer count 2 down to 0 within the test. The hook presses
    // nothing, so only the timer can close the dialog.
    dlg.setCountDownInterval(1); // the real timer path, run fast
    bool visible_when_shown = false;
    dlg.setModalHook([&](TDlgs& d) { visible_when_shown = d.isVisible(); });
    EXPECT_TRUE(dlg.Error("Predefined Colors", "you have not entered a SAVE as NAME", 2));
    EXPECT_TRUE(visible_when_shown);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Count_Down, 0);
}

TEST_F(TDlgsTest, CentredOkEndsTheCountDownAtOnce) {
    // Answer starts false. The centred OK must set it true, stop the timer and close the dialog
    // long before the count of 10 runs out.
    dlg.Answer = false;
    dlg.setModalHook([](TDlgs& d) {
        EXPECT_TRUE(d.xdlg_btn_break_OK->isVisible());
        EXPECT_FALSE(d.xdlg_btn_OK->isVisible());
        EXPECT_FALSE(d.xdlg_btn_No->isVisible());
        d.xdlg_btn_break_OK->click();
    });
    EXPECT_TRUE(dlg.Mess("I N F O", "a long message", 10));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.Answer);
    EXPECT_FALSE(dlg.xdlg_Down_Timer->isActive());
}

TEST_F(TDlgsTest, UntimedMessageStaysUntilAnEmptyMessageClosesIt) {
    // A count of 0 makes the message untimed and not modal: it returns at once without a countdown
    // or the centred OK.
    EXPECT_TRUE(dlg.Mess("I N I T", "^C:starting ...", 0));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_FALSE(dlg.xdlg_btn_break_OK->isVisible());
    EXPECT_FALSE(dlg.xdlg_lab_CntDwn->isVisible());
    test::save_png(dlg, "dialog_message_open");
    // The caller works on; the message stays.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Mess("", "", 0));
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(TDlgsTest, TimedMessageReplacesAnOpenOne) {
    ASSERT_TRUE(dlg.Mess("working", "^C:scanning", 0));
    ASSERT_TRUE(dlg.isVisible());
    bool modal = false;
    dlg.setModalHook([&](TDlgs& d) {
        // Either the QDialog modal flag or a window modality counts, since a timed message opened
        // over a non-modal one must block.
        modal = d.isModal() || d.windowModality() != Qt::NonModal;
        d.xdlg_btn_break_OK->click();
    });
    EXPECT_TRUE(dlg.Error("S T O P", "broken", 5));
    EXPECT_TRUE(modal);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(TDlgsTest, MarkUpShowsStripsAndAlignment) {
    struct Case {
        const char* msg;
        const char* text;
        bool centred;
        bool file_strip;
        const char* file;
        bool progress_strip;
        const char* caption;
    } cases[] = {
        {"plain left", "plain left", false, false, "", false, ""},
        {"^C:NO ERROR FOUND", "NO ERROR FOUND", true, false, "", false, ""},
        {"^C:^F:/src/Unit1.pas^File does not exist !", "File does not exist !", true, true,
         "/src/Unit1.pas", false, ""},
        {"^F:/src/Unit1.pas^^C:text", "text", true, true, "", false, ""},
        {"^C:^P:scanning^^F:/src/U.pas^working on file", "working on file", true, true,
         "/src/U.pas", true, "scanning"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dlg.Mess("T", c.msg, 0));
        EXPECT_EQ(dlg.messageText(), c.text) << c.msg;
        EXPECT_EQ(dlg.textCentred(), c.centred) << c.msg;
        EXPECT_EQ(dlg.xdlg_GP7->isVisible(), c.file_strip) << c.msg;
        EXPECT_EQ(dlg.fileName(), c.file) << c.msg;
        EXPECT_EQ(dlg.xdlg_GP6->isVisible(), c.progress_strip) << c.msg;
        if (c.progress_strip) {
            EXPECT_EQ(dlg.xdlg_pb_text->text(), c.caption);
            EXPECT_EQ(dlg.xdlg_pbar->value(), 0);
        }
    }
    // Closes the last untimed message.
    dlg.Mess("", "", 0);
}

TEST_F(TDlgsTest, LongFileNamesAreShortenedFromTheLeft) {
    QString deep = "/home/someone/projects/very/deep/folder/structure/that/goes/on/and/on/"
                   "and/on/for/a/long/while/Unit1.pas";
    ASSERT_TRUE(dlg.Mess("T", "^F:" + deep + "^File does not exist !", 0));
    // fileName keeps the full path. Only the label's text is cut from the left with "..." until it
    // fits the label's width, so "/Unit1.pas" stays readable.
    EXPECT_EQ(dlg.fileName(), deep);
    EXPECT_TRUE(dlg.shownFileName().startsWith("..."));
    EXPECT_TRUE(dlg.shownFileName().endsWith("/Unit1.pas"));
    EXPECT_LE(dlg.xdlg_Flbl->fontMetrics().horizontalAdvance(dlg.shownFileName()),
              dlg.xdlg_Flbl->width());
    dlg.Mess("", "", 0);
}

TEST_F(TDlgsTest, PercentageTextFollowsTheBar) {
    struct Case {
        int max;
        int pos;
        const char* text;
    } cases[] = {
        {100, 0, "  0%"},   {100, 100, "100%"},  {3, 1, " 33%"},           {200, 50, " 25%"},
        {50000, 1, "  0%"}, {60000, 1, "0.00%"}, {60000, 30000, "50.00%"},
    };
    for (const auto& c : cases) {
        dlg.Set_PBar(c.max);
        dlg.xdlg_pbar->setValue(c.pos);
        EXPECT_EQ(dlg.percentText(), c.text) << c.max << "/" << c.pos;
    }
}

TEST_F(TDlgsTest, SetPBarSetsThresholds) {
    dlg.Set_PBar(200);
    EXPECT_EQ(dlg.xdlg_pbar->maximum(), 200);
    // For a maximum of 200 the thresholds are 120 and 170, which are 60 % and 85 %. A maximum of
    // 99 leaves both at zero.
    EXPECT_EQ(dlg.xdlg_pbar->threshold2(), 120);
    EXPECT_EQ(dlg.xdlg_pbar->threshold3(), 170);
    dlg.Set_PBar(99);
    EXPECT_EQ(dlg.xdlg_pbar->threshold2(), 0);
    EXPECT_EQ(dlg.xdlg_pbar->threshold3(), 0);
}

TEST_F(TDlgsTest, PicturesOfLooksAndStrips) {
    dlg.Set_PBar(100);
    // Pictures of an open progress message, a file error, and a timed message and error, each
    // caught by the hook while counting down.
    ASSERT_TRUE(
        dlg.Mess("Listing", "^C:^P:scanning^^F:/home/user/src/Unit1.pas^working on file", 0));
    dlg.xdlg_pbar->setValue(72);
    test::save_png(dlg, "dialog_message_progress");
    ASSERT_TRUE(dlg.Error("File-Error", "^C:^F:/home/user/src/Unit9.pas^File does not exist !", 0));
    test::save_png(dlg, "dialog_error_file");
    dlg.setModalHook([](TDlgs& d) {
        test::save_png(d, "dialog_message_countdown");
        d.xdlg_btn_break_OK->click();
    });
    dlg.Mess("Saved File", "^C:the new List and 5 Cross-References\r\nare saved", 5);
    dlg.setModalHook([](TDlgs& d) {
        test::save_png(d, "dialog_error_countdown");
        d.xdlg_btn_break_OK->click();
    });
    dlg.Error("Predefined Colors", "you have not entered a SAVE as NAME", 5);
    dlg.Mess("", "", 0);
}

TEST_F(TDlgsTest, SelectKindOutsideTheRangeShowsNoIcon) {
    // A kind outside the range still gets the "Confirm" text and the green start colour but no
    // icon. Kind 1 turns the colour red.
    dlg.Select_Kind(7);
    EXPECT_EQ(dlg.xdlg_GCap->partText(1), "Confirm");
    EXPECT_EQ(dlg.xdlg_GCap->startColor(), QColor(0, 128, 64));
    EXPECT_EQ(visible_icon(dlg), nullptr);
    dlg.Select_Kind(1);
    EXPECT_EQ(dlg.xdlg_GCap->startColor(), QColor(255, 0, 0));
}

TEST_F(TDlgsTest, EscapeIsHandedToTheMainWindow) {
    ASSERT_TRUE(dlg.Mess("working", "^C:press Escape", 0));
    // Escape keeps its Shift modifier when it is forwarded, but the letter a is not forwarded.
    // Only one key therefore reaches the main window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&dlg, &esc);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&dlg, &other);
    ASSERT_EQ(main.keys.size(), 1u);
    EXPECT_EQ(main.keys[0].first, Qt::Key_Escape);
    EXPECT_EQ(main.keys[0].second, Qt::ShiftModifier);
    EXPECT_TRUE(dlg.isVisible()); // Escape does not close the dialog itself
    dlg.Mess("", "", 0);

    // In a modal question Escape does not answer either.
    dlg.setModalHook([](TDlgs& d) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &e);
        EXPECT_TRUE(d.isVisible());
        d.xdlg_btn_OK->click();
    });
    EXPECT_TRUE(dlg.Question("Q", "Escape?"));
    // Escape in the modal question also reached the main window, giving a second key, but it did
    // not answer the question.
    EXPECT_EQ(main.keys.size(), 2u);
}

TEST_F(TDlgsTest, CentresOnTheMainWindow) {
    const QSize own = dlg.frameGeometry().size();
    main.setGeometry(100, 50, 800, 600);
    dlg.Center_Dialog();
    QRect mf = main.frameGeometry();
    // Centred on the main window's frame. For example, an 800-wide main window at x = 100 puts the
    // left edge at 100 + (800 - dialog width) / 2.
    EXPECT_EQ(dlg.frameGeometry().left(), mf.left() + (mf.width() - own.width()) / 2);
    EXPECT_EQ(dlg.frameGeometry().top(), mf.top() + (mf.height() - own.height()) / 2);
    // A main window lower than the dialog: the dialog's top goes 6 pixels below its top.
    main.setGeometry(300, 200, 200, 100);
    // Main window 100 high, which is lower than the dialog.
    dlg.Center_Dialog();
    mf = main.frameGeometry();
    EXPECT_EQ(dlg.frameGeometry().top(), mf.top() + 6);
    EXPECT_EQ(dlg.frameGeometry().left(), mf.left() + (mf.width() - own.width()) / 2);
}

TEST_F(TDlgsTest, LogHoldsWhatWasShown) {
    enable_log();
    dlg.setModalHook([](TDlgs& d) { d.xdlg_btn_OK->click(); });
    ASSERT_TRUE(dlg.Info("check it !", "^C:NO ERROR FOUND"));
    ASSERT_TRUE(dlg.Mess("File", "^C:^F:/src/Unit1.pas^File does not exist !", 0));
    ASSERT_TRUE(dlg.Mess("", "", 0)); // a closing call logs nothing
    dlg.Log_Line(nullptr, "End", "of Process");
    // A log line is date, time, caption, message and then the file name if the message had one.
    // Fields are separated by tabs, mark-up is stripped and each line ends in CRLF. A nullptr
    // first argument to Log_Line still logs its texts.
    EXPECT_EQ(log_text(), "06.05.2024 07:08:09\tcheck it !\tNO ERROR FOUND\r\n"
                          "06.05.2024 07:08:09\tFile\tFile does not exist !\t/src/Unit1.pas\r\n"
                          "06.05.2024 07:08:09\tEnd\tof Process\r\n");
}

TEST_F(TDlgsTest, LogIsSilentWhileSwitchedOff) {
    enable_log();
    dlg.log().Log_Enabled = false;
    ASSERT_TRUE(dlg.Mess("T", "not logged", 0));
    dlg.Mess("", "", 0);
    // Switching the log off after Open_Log means the file is never even created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Logfile.txt"));
}

TEST_F(TDlgsTest, AnUnwritableLogIsReportedOnceAndTheProgramGoesOn) {
    dlg.log().LogFile_Name = dir.dir() + "no-such-folder/Logfile.txt";
    dlg.log().Log_Enabled = true;
    dlg.Open_Log();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(dlg.Mess("T", QString("message %1").arg(i), 0));
    }
    dlg.Mess("", "", 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].contains("Logfile.txt"));
    // The failure is reported once, but all three lines are still kept in memory.
    EXPECT_EQ(dlg.log().Lines().size(), 3u);
}

TEST_F(TDlgsTest, QuestionAskedWhileAMessageIsOpenIsModal) {
    ASSERT_TRUE(dlg.Mess("I N I T", "^C:starting ...", 0));
    ASSERT_TRUE(dlg.isVisible());
    QWidget* modal_widget = nullptr;
    dlg.setModalHook([&](TDlgs& d) {
        // The active modal widget must be the dialog itself, which was already open as a non-modal
        // message. Pressing No returns false although Answer started true.
        modal_widget = QApplication::activeModalWidget();
        d.xdlg_btn_No->click();
    });
    dlg.Answer = true;
    EXPECT_FALSE(dlg.Question("Delete the Token?", "really?"));
    EXPECT_EQ(modal_widget, &dlg);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(TDlgsTest, LogItTakesTheTextACallerPutIntoTheMessageLabel) {
    enable_log();
    ASSERT_TRUE(dlg.Mess("Listing", "^C:scanning", 0));
    // A run's end writes its result into the message line and logs it from there.
    dlg.xdlg_Lab2->setText("working 00:00:12");
    // Log_IT logs whatever text is now in the message label, under the caption still shown.
    dlg.Log_IT();
    dlg.Mess("", "", 0);
    EXPECT_EQ(log_text(), "06.05.2024 07:08:09\tListing\tscanning\r\n"
                          "06.05.2024 07:08:09\tListing\tworking 00:00:12\r\n");
}

// Enter presses the default button: "OK" of a message and of most questions, "NO" of a
// question that warns; the default button has the focus and shows it from the start.
TEST_F(TDlgsTest, EnterPressesTheDefaultButton) {
    // A one-minute interval keeps the timed message from closing itself, so only Enter can close
    // it.
    dlg.setCountDownInterval(60'000);
    struct Case {
        const char* name;
        std::function<bool()> show;
        bool expected_answer;
        QPushButton* expected_default;
    };
    // Question and info default to OK, stop and warning default to No, and the timed message
    // defaults to its centred OK. The message case returns Mess && Answer, because Mess alone does
    // not tell which button closed it.
    const Case cases[] = {
        {"question", [&] { return dlg.Question("Q", "^C:STOP the Process"); }, true,
         dlg.xdlg_btn_OK},
        {"info", [&] { return dlg.Info("I", "go on?"); }, true, dlg.xdlg_btn_OK},
        {"stop", [&] { return dlg.Stop("S", "delete it?"); }, false, dlg.xdlg_btn_No},
        {"warning", [&] { return dlg.Warning("W", "overwrite it?"); }, false, dlg.xdlg_btn_No},
        {"message", [&] { return dlg.Mess("M", "done", 5) && dlg.Answer; }, true,
         dlg.xdlg_btn_break_OK},
    };
    for (const Case& c : cases) {
        QPushButton* seen_default = nullptr;
        bool focus_shown = false, closed_by_enter = false;
        dlg.Answer = !c.expected_answer;
        dlg.setModalHook([&](TDlgs& d) {
            seen_default = d.defaultButton();
            // The default button must hold the focus, and WA_KeyboardFocusChange must be set so
            // the focus frame is drawn from the start.
            focus_shown =
                d.focusWidget() == seen_default && d.testAttribute(Qt::WA_KeyboardFocusChange);
            QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            closed_by_enter = !d.isVisible();
            if (d.isVisible()) // never leave the test hanging
                d.done(QDialog::Rejected);
        });
        const bool answer = c.show();
        EXPECT_TRUE(closed_by_enter) << c.name;
        EXPECT_EQ(seen_default, c.expected_default) << c.name;
        EXPECT_TRUE(focus_shown) << c.name;
        EXPECT_EQ(answer, c.expected_answer) << c.name;
    }
    // Tab to "NO" of a question, then Enter: the focused button answers.
    dlg.setModalHook([](TDlgs& d) {
        // Key_Enter (keypad) is sent here, where the loop above used Key_Return. If the dialog
        // were left open, done(Accepted) would close it with a true answer, so a false result
        // shows that No answered.
        d.xdlg_btn_No->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
        QApplication::sendEvent(d.xdlg_btn_No, &enter);
        if (d.isVisible())
            d.done(QDialog::Accepted);
    });
    EXPECT_FALSE(dlg.Question("Q", "sure?"));
}
