// The main window as a user meets it: start, choose a file, run, check, save, close, start again.
#include "window/form1.h"
#include "window/handed_files.h"

#include "frame/ini_file.h"
#include "png_dump.h"
#include "temp_dir.h"
#include "widgets/radio_group.h"
#include "widgets/shadow_label.h"
#include "widgets/speed_button.h"
#include "window/text_list_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace parvex;
using parvex::test::TempDir;

namespace {

struct Messages {
    std::vector<QString> titles, texts;
};

// One program start in `prog`: dialog and main window, modal messages answered at once.
struct Program {
    TDlgs dialog;
    TForm1 form;
    Messages shown;
    std::vector<QString> general_errors;

    explicit Program(const TempDir& prog) : form(prog.dir(), &dialog) {
        dialog.setMainWindow(&form);
        dialog.setModalHook([this](TDlgs& d) {
            shown.titles.push_back(d.windowTitle());
            (d.xdlg_btn_break_OK->isVisible() ? d.xdlg_btn_break_OK : d.xdlg_btn_OK)->click();
        });
        form.setGeneralErrorReport([this](const QString& t) { general_errors.push_back(t); });
        form.show();
        QApplication::processEvents();
    }
    ~Program() {
        form.close();
        dialog.setModalHook({});
    }
};

} // namespace

// Walks one four-line file through a whole session, then starts the program again in the same
// program folder to check what the first close stored.
TEST(Form1, RoadOfOneFile) {
    TempDir prog, src;
    // A personal token file with the single token "WriteLn", which is why the token count label
    // reads "1" and clb_Personal holds one entry right after start-up.
    prog.write("Dont/Tokens-Personal.dat", "WriteLn\r\n");
    auto file = src.write("Unit1.pas", "procedure P;\nbegin\n  writeln('x', 1);\nend;\n");
    {
        // The inner block ends before the second start, so this Program's destructor closes the
        // form and writes its settings before `again` reads them.
        Program p(prog);
        TForm1& f = p.form;
        ASSERT_TRUE(f.startup_complete());
        EXPECT_EQ(f.ui.lab_Nr_Tokens->text(), "1");
        EXPECT_EQ(f.clb_Personal->count(), 1);
        EXPECT_FALSE(f.ui.PCW->isTabVisible(f.ui.PCW->indexOf(f.ui.pcw_NoShow)));

        // Setting the file name is enough to load the file: tlb_SRC_O holds the four source lines
        // before any run.
        f.ui.fne_SRC->setText(QString::fromStdString(file.string()));
        EXPECT_EQ(f.tlb_SRC_O->count(), 4); // pre-loaded
        // With rg_Case item 0 the run writes keywords and the personal token in capitals
        // ("writeln" becomes "WRITELN") and appends "{ of P }" after the closing "end;".
        f.ui.rg_Case->setItemIndex(0);
        f.ui.btn_Work->click();
        // The click returns only when the run has ended, so the results can be checked at once.
        EXPECT_FALSE(f.working());
        ASSERT_EQ(f.tlb_SRC_O->count(), 4);
        EXPECT_EQ(f.tlb_SRC_O->lines()[2], "  WRITELN('x', 1);");
        EXPECT_EQ(f.tlb_SRC_O->lines()[3], "END; { of P }");
        EXPECT_EQ(f.ui.PCW->currentWidget(), f.ui.pcw_Work);
        EXPECT_EQ(f.tlb_T_Cref->count(), 0); // filled when its page is shown
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Const);
        // Showing pcw_Const fills the list, here with five entries.
        EXPECT_EQ(f.tlb_T_Cref->count(), 5);

        f.ui.PCW->setCurrentWidget(f.ui.pcw_Check);
        f.ui.btn_Check->click();
        EXPECT_EQ(f.tlb_SRC_tmp->count(), 4);
        // Screenshots are taken at a fixed 1000x720 size, one for each of three pages.
        f.resize(1000, 720);
        test::save_png(f, "form1_check");
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Const);
        test::save_png(f, "form1_constant");
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Work);
        test::save_png(f, "form1_work");

        // Saving to the source path overwrites Unit1.pas with the run's text and then empties
        // tlb_SRC_O.
        f.ui.btn_to_SRCPath->click();
        EXPECT_EQ(src.read("Unit1.pas"),
                  "PROCEDURE P;\nBEGIN\n  WRITELN('x', 1);\nEND; { of P }\n");
        EXPECT_EQ(f.tlb_SRC_O->count(), 0);
        EXPECT_TRUE(p.general_errors.empty());
        // The page that is current at close is stored: the second start must open on pcw_Check.
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Check);
        // Changed to 3 here, but the second start shows 10 again.
        f.ui.se_Nr_Lines->setValue(3); // not stored
    }
    // Second start: stored settings come back, the file name is shown but not loaded.
    Program again(prog);
    TForm1& f = again.form;
    EXPECT_EQ(f.ui.fne_SRC->text(), QString::fromStdString(file.string()));
    EXPECT_EQ(f.tlb_SRC_O->count(), 0);
    EXPECT_EQ(f.ui.rg_Case->itemIndex(), 0);
    EXPECT_EQ(f.ui.PCW->currentWidget(), f.ui.pcw_Check);
    EXPECT_EQ(f.ui.se_Nr_Lines->value(), 10);
    // Tokens.dat was written at close (the default of "NEVER SAVE the cumulated Tokens").
    EXPECT_EQ(prog.read("Dont/Tokens.dat"), "WriteLn\r\n");
}

// Unchecking chk_col_A unchecks chk_ext[2] and disables chk_ext[4]. Checking it again only
// re-enables chk_ext[4], and chk_col_T governs chk_ext[6] in the same way.
TEST(Form1, CollectOptionsDriveTheirResultBoxes) {
    TempDir prog;
    Program p(prog);
    TForm1& f = p.form;
    f.ui.chk_col_A->setChecked(false);
    EXPECT_FALSE(f.ui.chk_ext[2]->isChecked());
    EXPECT_FALSE(f.ui.chk_ext[4]->isEnabled());
    f.ui.chk_col_A->setChecked(true);
    EXPECT_TRUE(f.ui.chk_ext[4]->isEnabled());
    EXPECT_FALSE(f.ui.chk_ext[4]->isChecked()); // enabled again, not checked again
    f.ui.chk_col_T->setChecked(false);
    EXPECT_FALSE(f.ui.chk_ext[6]->isEnabled());
}

// Built without Program so that files can be handed over before the window is shown.
TEST(Form1, FilesHandedOverDuringStartUpAreTakenOnceTheWindowIsUp) {
    TempDir prog, src;
    auto file = src.write("Other.pas", "x;\n");
    TDlgs dialog;
    TForm1 form(prog.dir(), &dialog);
    dialog.setMainWindow(&form);
    std::vector<QString> texts;
    // Every message is answered with OK. The hook captures the local `texts`, so it is cleared
    // again at the end of the test.
    dialog.setModalHook([&](TDlgs& d) {
        texts.push_back(d.messageText());
        d.xdlg_btn_OK->click();
    });
    // A later start hands the file over while the splash is still up.
    Take_Handed_Files(form, {QString::fromStdString(file.string())});
    QApplication::processEvents();
    // While the window is not shown, the handed file is not taken, even after queued events have
    // run.
    EXPECT_TRUE(form.ui.fne_SRC->text().isEmpty());
    form.show();
    // The file is taken through the event loop after show, so the test polls for up to 10000 ms
    // and then expects the one-line file to be loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ui.fne_SRC->text().isEmpty(); }, 10000));
    EXPECT_EQ(form.ui.fne_SRC->text(), QString::fromStdString(file.string()));
    EXPECT_EQ(form.tlb_SRC_O->count(), 1);
    form.close();
    dialog.setModalHook({});
}

TEST(Form1, DropsAndMissingFiles) {
    TempDir prog, src;
    auto file = src.write("unit1.pas", "x;\n");
    Program p(prog);
    TForm1& f = p.form;
    // The first dropped name is a .txt file, so the whole drop is ignored, and the .pas file
    // behind it is ignored too.
    f.Drop_Files_Handler({}, {QString::fromStdString(src.dir() + "notes.txt"),
                              QString::fromStdString(file.string())});
    EXPECT_TRUE(f.ui.fne_SRC->text().isEmpty()); // the first name decides
    f.Drop_Files_Handler({}, {QString::fromStdString(file.string())});
    EXPECT_EQ(f.ui.fne_SRC->text(), QString::fromStdString(file.string()));
    EXPECT_EQ(f.tlb_SRC_O->count(), 1);

    // A name that does not exist: the run ends without lines, and Check afterwards finds nothing.
    f.ui.fne_SRC->setText(QString::fromStdString(src.dir() + "gone.pas"));
    f.ui.btn_Work->click();
    EXPECT_FALSE(f.working());
    EXPECT_EQ(f.tlb_SRC_O->count(), 0);
    f.ui.btn_Check->click(); // nothing to check: a message, no crash
    EXPECT_EQ(f.tlb_SRC_tmp->count(), 0);
}

TEST(Form1, ConfirmedEscapeStopsTheRun) {
    TempDir prog, src;
    std::string text;
    // 200000 lines make the run long enough for the timer below to fire while it is still busy.
    for (int i = 0; i < 200000; ++i)
        text += "x := x + 1;\n";
    auto file = src.write("big.pas", text);
    Program p(prog);
    TForm1& f = p.form;
    f.ui.fne_SRC->setText(QString::fromStdString(file.string()));
    // As soon as the window is busy, Escape arrives and "OK" confirms the stop.
    bool pressed = false;
    // A zero-interval timer fires whenever the run lets events through. It does nothing until
    // working() is true, then stops itself so Escape is sent only once.
    QTimer escape;
    escape.setInterval(0);
    QObject::connect(&escape, &QTimer::timeout, &f, [&] {
        if (!f.working())
            return;
        escape.stop();
        pressed = true;
        // Escape asks a question, which the Program hook answers with OK, and that confirms the
        // stop.
        f.FormKeyDown(Qt::Key_Escape);
    });
    escape.start();
    f.ui.btn_Work->click();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(f.working());
    EXPECT_EQ(f.tlb_SRC_O->count(), 0); // nothing half-done stays to be saved
    // Because the stopped run left no lines, saving to the work folder writes no Data/big.pas.
    f.ui.btn_to_Work->click();
    EXPECT_FALSE(std::filesystem::exists(prog.path() / "Data/big.pas"));
}

TEST(Form1, PagesAfterARealRun) {
    // The test needs this file at this fixed path, and the assertion fails with a hint if it is
    // absent.
    const std::string real = "/usr/share/fpcsrc/3.2.2/packages/fcl-base/src/inifiles.pp";
    ASSERT_TRUE(std::filesystem::exists(real))
        << "scripts/install-deps installs the Free Pascal sources";
    TempDir prog, src;
    // The personal token file shipped in PARVEX_DATA_DIR is copied in, so the run uses the real
    // token list.
    prog.write("Dont/Tokens-Personal.dat",
               parvex::test::read_bytes(std::filesystem::path(PARVEX_DATA_DIR) /
                                        "Dont/Tokens-Personal.dat"));
    auto file = src.write("IniFiles.pas", parvex::test::read_bytes(real));
    Program p(prog);
    TForm1& f = p.form;
    f.resize(1100, 760);
    f.ui.rg_Case->setItemIndex(2);
    f.ui.fne_SRC->setText(QString::fromStdString(file.string()));
    f.ui.btn_Work->click();
    ASSERT_GT(f.tlb_SRC_O->count(), 1000);
    f.ui.btn_Check->click();
    // Row 60 is scrolled to the top so the screenshots show text from inside the file.
    f.tlb_SRC_O->scrollRowToTop(60);
    struct Shot {
        QWidget* page;
        const char* name;
    } shots[] = {{f.ui.pcw_Setup, "form1_real_setup"},
                 {f.ui.pcw_Token, "form1_real_tokens"},
                 {f.ui.pcw_Work, "form1_real_work"},
                 {f.ui.pcw_Const, "form1_real_constant"},
                 {f.ui.pcw_Check, "form1_real_check"}};
    // Each page is made current and its events are processed so it is laid out before the
    // screenshot.
    for (const Shot& s : shots) {
        f.ui.PCW->setCurrentWidget(s.page);
        QApplication::processEvents();
        test::save_png(f, s.name);
    }
}

TEST(Form1, AFailedSaveIsReportedAndLosesNothing) {
    TempDir prog, src;
    auto file = src.write("u.pas", "begin end.\n");
    // Writing a file inside "u.pas-SAVED" creates that name as a folder, which stands where the
    // save wants to put its backup of u.pas.
    src.write("u.pas-SAVED/blocker", "a folder where the backup should go");
    Program p(prog);
    TForm1& f = p.form;
    f.ui.fne_SRC->setText(QString::fromStdString(file.string()));
    f.ui.btn_Work->click();
    f.ui.btn_to_SRCPath->click();
    // The message names the backup that is in the way.
    EXPECT_TRUE(p.dialog.messageText().contains("u.pas-SAVED"))
        << p.dialog.messageText().toStdString();
    // The failed save leaves the source file untouched and keeps the run's single line in the
    // list.
    EXPECT_EQ(src.read("u.pas"), "begin end.\n");
    // The run is still there: the user can save it elsewhere.
    EXPECT_EQ(f.tlb_SRC_O->count(), 1);
    // Saving to the work folder still works and writes the original one-line text under Data.
    f.ui.btn_to_Work->click();
    EXPECT_EQ(prog.read("Data/u.pas"), "begin end.\n");
    EXPECT_TRUE(p.general_errors.empty());
}

TEST(Form1, PaneWidthsComeBackAtTheNextStart) {
    TempDir prog;
    std::string settings;
    int alpha = 0, original = 0;
    {
        Program p(prog);
        TForm1& f = p.form;
        settings = f.settings_file();
        f.resize(1000, 720);
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Const);
        QApplication::processEvents();
        // Splitter sizes are set only after the page is shown and its events are processed, so the
        // splitter has been laid out.
        f.ui.const_splitter->setSizes({400, 260, 300});
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Check);
        QApplication::processEvents();
        f.ui.check_splitter->setSizes({380, 560});
        QApplication::processEvents();
        // The resulting widths of GP_KA and GP10 are what the settings file must hold after the
        // close.
        alpha = f.ui.GP_KA->width();
        original = f.ui.GP10->width();
        EXPECT_GT(alpha, 202);
        EXPECT_GT(original, 306);
    }
    IniFile ini;
    ASSERT_TRUE(IniFile::load(settings, ini));
    // Section TForm1 stores the widths under GP_KA_Width and GP10_Width as plain integers.
    EXPECT_EQ(ini.read("TForm1", "GP_KA_Width", ""), std::to_string(alpha));
    EXPECT_EQ(ini.read("TForm1", "GP10_Width", ""), std::to_string(original));
    Program again(prog);
    TForm1& f = again.form;
    f.resize(1000, 720);
    QApplication::processEvents();
    // GP10 is measured before any page change, because pcw_Check was current at close and is
    // restored first.
    EXPECT_EQ(f.ui.GP10->width(), original); // the Check page is shown again
    f.ui.PCW->setCurrentWidget(f.ui.pcw_Const);
    QApplication::processEvents();
    EXPECT_EQ(f.ui.GP_KA->width(), alpha);
}

TEST(Form1, ADropDuringARunWaitsForTheRunToEnd) {
    TempDir prog, src;
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "x := x + 1;\n";
    auto big = src.write("big.pas", text);
    auto other = src.write("other.pas", "y;\n");
    Program p(prog);
    TForm1& f = p.form;
    f.ui.fne_SRC->setText(QString::fromStdString(big.string()));
    // While the window is busy a file arrives: the run's lists must not be pulled away.
    bool dropped = false;
    QTimer drop;
    drop.setInterval(0);
    // The drop is sent once, from inside the run as soon as working() is true, and names a
    // different file.
    QObject::connect(&drop, &QTimer::timeout, &f, [&] {
        if (!f.working())
            return;
        drop.stop();
        dropped = true;
        f.Drop_Files_Handler({}, {QString::fromStdString(other.string())});
    });
    drop.start();
    f.ui.btn_Work->click();
    ASSERT_TRUE(dropped);
    // The file name field still shows big.pas, and all 200000 result lines are there. The last
    // one, at index 199999, is without its line break.
    EXPECT_EQ(f.ui.fne_SRC->text(), QString::fromStdString(big.string()));
    EXPECT_EQ(f.tlb_SRC_O->count(), 200000);
    EXPECT_EQ(f.tlb_SRC_O->lines()[199999], "x := x + 1;");
}

TEST(Form1, BothSavesRefuseADamagedNewTextWithAnErrorMessageAndALogLine) {
    TempDir prog, src;
    const std::string text = "procedure P;\nbegin\n  s := 'abc';\nend;\n";
    auto file = src.write("u.pas", text);
    Program p(prog);
    TForm1& f = p.form;
    // Logging is turned on so the refusal can be found in the log lines.
    p.dialog.log().Log_Enabled = true;
    f.ui.fne_SRC->setText(QString::fromStdString(file.string()));
    // Pass 0 saves to the source path and pass 1 to the work folder, each after a fresh run.
    for (int button = 0; button < 2; ++button) {
        f.ui.btn_Work->click();
        f.session().lists().src_o[2] = "  s := 'ABC';"; // a literal re-cased
        (button == 0 ? f.ui.btn_to_SRCPath : f.ui.btn_to_Work)->click();
        const QString shown = p.dialog.xdlg_Lab2->text();
        EXPECT_TRUE(shown.contains("u.pas:3: refused: letter case changed inside a literal"))
            << shown.toStdString();
        EXPECT_TRUE(p.general_errors.empty());
        EXPECT_EQ(src.read("u.pas"), text);
        // A refused save creates neither a backup folder beside the source nor a copy under Data.
        EXPECT_FALSE(std::filesystem::exists(src.path() / "u.pas-SAVED"));
        EXPECT_FALSE(std::filesystem::exists(prog.path() / "Data/u.pas"));
        const TextList& log = p.dialog.log().Lines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("refused: letter case changed") != std::string::npos;
        })) << "not logged";
        test::save_png(p.dialog, "form1_refused_save");
    }
}
