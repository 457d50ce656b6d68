// The main window's language as a user meets it: the first start makes "Language.Lng" and
// "US_English.Lng", German can be chosen and comes back after a restart, a caption translated
// in the editor stays, and the failures the pages guard against.
#include "language/language_pages.h"

#include "frame/ini_file.h"
#include "language/lang_codec.h"
#include "language/lang_properties.h"
#include "png_dump.h"
#include "tables/table_format.h"
#include "tables/table_procs.h"
#include "temp_dir.h"
#include "widgets/sgx.h"
#include "widgets/speed_button.h"
#include "window/form1.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace parvex;
using parvex::test::TempDir;

namespace {

// One modal message as the hook saw it; error is set only for a dialog of kind Kind_Stop, which is
// what errors() counts.
struct Shown {
    QString title, text, file;
    bool error = false;
};

// One program start in `prog` with the language pages, every modal message answered at once.
struct Program {
    // Declared before form, so it is built first and destroyed last; form takes its address in the
    // constructor and is closed and destroyed while the dialog still exists.
    TDlgs dialog;
    TForm1 form;
    // Kept so tests can call the translation grid's click handlers directly instead of simulating
    // mouse events.
    Language_Pages* lang = nullptr;
    std::vector<Shown> shown;
    // When set, every message showing a No button is answered No; messages without one still get
    // OK, so a plain notice never blocks a test.
    bool answer_no = false;

    // The hook is installed before form.show and processEvents, so any message raised while the
    // window first appears is recorded and answered instead of waiting for a click.
    explicit Program(const TempDir& prog) : form(prog.dir(), &dialog) {
        dialog.setMainWindow(&form);
        lang = new Language_Pages(form);
        // The hook captures this, so it must be cleared before the Program goes away; break-OK
        // wins over OK when both could apply.
        dialog.setModalHook([this](TDlgs& d) {
            shown.push_back(
                {d.titleText(), d.messageText(), d.fileName(), d.kind() == TDlgs::Kind_Stop});
            if (answer_no && d.xdlg_btn_No->isVisible())
                d.xdlg_btn_No->click();
            else
                (d.xdlg_btn_break_OK->isVisible() ? d.xdlg_btn_break_OK : d.xdlg_btn_OK)->click();
        });
        form.show();
        QApplication::processEvents();
    }
    // The form closes while the hook is still set, so a message raised on closing is still
    // answered; only then is the hook cleared.
    ~Program() {
        form.close();
        dialog.setModalHook({});
    }
    // Matches a substring of the message text only; title and file name are not searched.
    bool said(const QString& part) const {
        for (const Shown& s : shown)
            if (s.text.contains(part))
                return true;
        return false;
    }
    // True as soon as one recorded message was a stop box, whatever came after it.
    bool errors() const {
        for (const Shown& s : shown)
            if (s.error)
                return true;
        return false;
    }
    // Every message shown, for a failing expectation to tell what happened.
    std::string messages() const {
        // Joins title, text and file per message with " | ", one line each, for failure output.
        std::string all;
        for (const Shown& s : shown)
            all += (s.title + " | " + s.text + " | " + s.file + "\n").toStdString();
        return all;
    }
    // Makes the row of that language current, as a click on it does.
    void select(const char* language) {
        // ASSERT_TRUE in this void helper returns only from select: a missing language fails the
        // test, but the caller's next steps still run.
        Table_Grid& g = form.fb_sg_Lang->Grid();
        ASSERT_TRUE(Find_Row(g, 0, language)) << language;
    }
};

std::string source_data(const std::string& name) {
    // Reads the shipped copy from PARVEX_DATA_DIR, so tests always start from the installation
    // data, not from files a previous test changed.
    return test::read_bytes(std::filesystem::path(PARVEX_DATA_DIR) / name);
}

// The installation data of the language: the table and the German translation.
void install_languages(const TempDir& prog) {
    // The sound table too: a start without it reports its first missing sound as an error.
    for (const char* table : {"GUI/Data/Sounds.dat", "GUI/Data/SpS.dat"})
        prog.write(table, source_data(table));
    // Language.dat lists the language rows the table shows; German.Lng is the only translation
    // copied, so other rows have no file.
    prog.write("GUI/Data/Language.dat", source_data("GUI/Data/Language.dat"));
    prog.write("GUI/Lang/German.Lng", source_data("GUI/Lang/German.Lng"));
}

// Splits on '\n' and drops one trailing '\r', so CRLF files compare line by line; "a\r\nb\r\n"
// gives {"a", "b"} with no empty last line.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Whole-line equality, so "Key=text" does not match "Key=text more" or a line that merely starts
// with the key.
bool has_line(const std::string& bytes, const std::string& line) {
    for (const std::string& l : lines_of(bytes))
        if (l == line)
            return true;
    return false;
}

// Column first, then row, as Table_Grid::Cell takes them.
QString cell(TSGX* grid, int col, int row) {
    return QString::fromStdString(grid->Grid().Cell(col, row));
}

// Looks for the key in column 3 from row 1 on, skipping the header row; 0 means not found, which
// callers catch with ASSERT_GT(row, 0).
int row_of_key(TSGX* grid, const std::string& key) {
    const Table_Grid& g = grid->Grid();
    for (int r = 1; r < g.Row_Count(); ++r)
        if (g.Cell(3, r) == key)
            return r;
    return 0;
}

} // namespace

TEST(LanguagePages, FirstStartMakesTheFilesAndChoosesUsEnglish) {
    TempDir prog;
    install_languages(prog);
    Program p(prog);
    TForm1& f = p.form;
    ASSERT_TRUE(f.startup_complete());
    EXPECT_EQ(f.fb_labX_cLang->text(), "US English");
    // Both files come from the first start alone; nothing but the install data existed before.
    ASSERT_TRUE(std::filesystem::exists(prog.path() / "GUI/Lang/Language.Lng"));
    ASSERT_TRUE(std::filesystem::exists(prog.path() / "GUI/Lang/US_English.Lng"));
    const std::string builtin = prog.read("GUI/Lang/Language.Lng");
    // US_English.Lng is written as a byte-for-byte copy of the built-in file.
    EXPECT_EQ(prog.read("GUI/Lang/US_English.Lng"), builtin);
    // The program made and chose these files by itself: the log tells, no message holds up
    // the first start.
    EXPECT_FALSE(p.said("Languagefile created !")) << p.messages();
    EXPECT_FALSE(p.said("is the current Languagefile !")) << p.messages();
    // The two log checks above only pass if both events were logged rather than shown.
    EXPECT_TRUE(p.shown.empty()) << p.messages();
    const std::string log = prog.read("Data/Logfile.txt");
    // A log entry is section, TAB, text, TAB, file path; the path is the full one under prog.
    EXPECT_NE(
        log.find("Language\tLanguagefile created !\t" + prog.dir() + "GUI/Lang/US_English.Lng"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("Language\tis the current Languagefile !\t"), std::string::npos) << log;
    // Every entry is one line with its time and TABs; none is made twice.
    const std::vector<std::string> entries = lines_of(log);
    // Every pair of entries is compared, so any repeated entry fails, not only neighbours.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Two TABs at least: one after the time and one after the section.
        EXPECT_GE(std::count(entries[i].begin(), entries[i].end(), '\t'), 2) << entries[i];
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            EXPECT_NE(entries[i], entries[j]) << log;
    }
    EXPECT_FALSE(p.errors()) << p.messages();

    // Kept in the build folder: scripts/make-german-lng makes German.Lng from it.
    test::write_bytes(std::filesystem::path(PARVEX_PNG_DIR).parent_path() / "Language.Lng",
                      builtin);
    const std::vector<std::string> lines = lines_of(builtin);
    ASSERT_GE(lines.size(), 3u);
    // The file opens with the translations section and closes with a two-line version section.
    EXPECT_EQ(lines.front(), "[Translations]");
    EXPECT_EQ(lines[lines.size() - 2], "[Version-INFO]");
    EXPECT_EQ(lines.back(), "Version=02.06.28.2149");
    EXPECT_TRUE(has_line(builtin, "Form1.fb_btn_News.Caption=Check_NOW"));
    EXPECT_TRUE(has_line(builtin, "Form1.fb_btn_L01.Caption=use_as_\"CURRENT_Language\""));
    EXPECT_TRUE(has_line(builtin, "Form1.btn_Work.Caption=create_NEW-List"));
    EXPECT_TRUE(has_line(builtin, "Form1.fb_pc_Language.Caption=Language"));
    EXPECT_TRUE(has_line(builtin, "Form1.fb_lab_53.Caption=the_Number_of_Seconds~~the_Messages_"
                                  "will_be_displayed"));
    EXPECT_TRUE(has_line(builtin, "Form1.fb_DE_GData.DialogTitle=GUI-Data_Directory"));
    // Qt's own helpers, data labels and the current language never appear; keys are unique.
    QSet<QString> keys;
    // Runs from the second line to the third from last, skipping the header and the two version
    // lines; with 10 lines, i goes 1 to 7. A line without '=' is taken whole as its key.
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string key = line.substr(0, line.find('='));
        EXPECT_EQ(key.find(".qt_"), std::string::npos) << line;
        EXPECT_FALSE(keys.contains(QString::fromStdString(key))) << line;
        keys.insert(QString::fromStdString(key));
    }
    // Each name is searched with "Form1." before and "." after, so "fb_lab_19" does not match a
    // key for "fb_lab_190".
    for (const char* absent : {"fb_labX_cLang", "lab_Nr_Tokens", "lab_Index_Size", "fb_lab_19",
                               "fb_lab_SRC", "GP01", "fb_CC"})
        EXPECT_EQ(builtin.find(std::string("Form1.") + absent + "."), std::string::npos) << absent;

    // The table tells which files exist; rows with a file come in the "Data-Group 1" colour.
    const Table_Grid& g = f.fb_sg_Lang->Grid();
    // Only French lacks a file: German.Lng was installed and the start itself wrote
    // US_English.Lng.
    for (int r = 1; r < g.Row_Count(); ++r)
        EXPECT_EQ(g.Cell(2, r), g.Cell(0, r) == "French" ? "No" : "Yes") << g.Cell(0, r);
    EXPECT_FALSE(f.fb_PCL->isTabVisible(f.fb_PCL->indexOf(f.fb_pcl_work)));
    // The settings name the built-in file for this window.
    EXPECT_TRUE(has_line(prog.read("parvex_gui_tests.INI"),
                         "Form1=" + prog.dir() + "GUI/Lang/Language.Lng"));
    // The snapshot is written under a fixed name; a later run overwrites it.
    f.Show_Page(f.fb_pcl_Start);
    f.resize(900, 640);
    test::save_png(f, "language_basic_setting");
}

TEST(LanguagePages, GermanChangesEveryCaptionAndComesBack) {
    TempDir prog;
    install_languages(prog);
    {
        Program p(prog);
        TForm1& f = p.form;
        // select only makes the row current; the click on fb_btn_L01 applies it.
        p.select("German");
        f.fb_btn_L01->click();
        EXPECT_EQ(f.fb_labX_cLang->text(), "German");
        EXPECT_TRUE(p.said("is the current Languagefile !"));

        // Every text the built-in file holds is changed by German, apart from a few that are
        // the same in both languages.
        const std::string builtin = prog.read("GUI/Lang/Language.Lng");
        const std::string german = prog.read("GUI/Lang/German.Lng");
        int same = 0, total = 0;
        // For each built-in line with '=', apart from the version line, German must have a line
        // with the same key including the '='.
        for (const std::string& line : lines_of(builtin)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos || line.rfind("Version=", 0) == 0)
                continue;
            ++total;
            bool translated = false;
            for (const std::string& g : lines_of(german))
                if (g.substr(0, eq + 1) == line.substr(0, eq + 1))
                    translated = true;
            EXPECT_TRUE(translated) << "German.Lng lacks " << line << "\n  add its German text to "
                                    << "scripts/make-german-lng and run it on build/Language.Lng";
            // Counts lines identical in both files, that is, captions left untranslated.
            if (has_line(german, line))
                ++same;
        }
        EXPECT_GT(total, 150);
        // Integer division: with 200 lines, at most 19 may be the same.
        EXPECT_LT(same, total / 10);

        EXPECT_EQ(f.ui.btn_Work->text(), "NEUE Liste erstellen");
        EXPECT_EQ(f.fb_btn_News->text(), "JETZT prüfen");
        EXPECT_EQ(f.fb_PC_GUI->tabText(f.fb_PC_GUI->indexOf(f.fb_pc_Language)), "Sprache");
        EXPECT_EQ(f.ui.PCW->tabText(f.ui.PCW->indexOf(f.ui.pcw_Setup)), "Einstellungen");
        EXPECT_EQ(f.fb_labX_cLang->text(), "German"); // never translated

        // The size the window starts with.
        f.resize(TFormBase::Form_Width, TFormBase::Form_Height);
        f.ui.PC->setCurrentWidget(f.ui.PC_Work);
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Setup);
        test::save_png(f, "language_german_main");
        f.ui.PCWS->setCurrentWidget(f.ui.pcws_Files);
        test::save_png(f, "language_german_main_files");
        f.Show_Page(f.fb_pcl_Start);
        test::save_png(f, "language_german_frame_language");
        f.Show_Page(f.fb_pc_Mess);
        test::save_png(f, "language_german_frame_messages");
        f.Show_Page(f.fb_PC_oDetails);
        test::save_png(f, "language_german_frame_details");
        f.Show_Page(f.fb_pcl_Translate);
        test::save_png(f, "language_german_frame_translate");
        f.Show_Page(f.fb_pcc_Titles);
        test::save_png(f, "language_german_frame_colors");
        f.Show_Page(f.fb_pc_upgrade);
        test::save_png(f, "language_german_frame_news");
    }
    // German stays the language after a restart.
    {
        // A fresh Program on the same folder: the choice has to come from the saved settings, not
        // from the first window.
        Program p(prog);
        TForm1& f = p.form;
        EXPECT_EQ(f.fb_labX_cLang->text(), "German");
        EXPECT_EQ(f.ui.btn_Work->text(), "NEUE Liste erstellen");
        // And back to English.
        p.select("US English");
        f.fb_btn_L01->click();
        EXPECT_EQ(f.fb_labX_cLang->text(), "US English");
        EXPECT_EQ(f.ui.btn_Work->text(), "create NEW-List");
        EXPECT_EQ(f.fb_btn_News->text(), "Check NOW");
        EXPECT_EQ(f.fb_PC_GUI->tabText(f.fb_PC_GUI->indexOf(f.fb_pc_Language)), "Language");
        EXPECT_FALSE(p.errors()) << p.messages();
        f.resize(TFormBase::Form_Width, TFormBase::Form_Height);
        f.ui.PC->setCurrentWidget(f.ui.PC_Work);
        f.ui.PCW->setCurrentWidget(f.ui.pcw_Setup);
        f.ui.PCWS->setCurrentWidget(f.ui.pcws_General);
        test::save_png(f, "language_english_main");
    }
}

// The built-in file must always be English, whatever language the window shows when it is
// rewritten.
TEST(LanguagePages, RecreatingTheBuiltInFileWhileGermanIsShownWritesEnglish) {
    TempDir prog;
    install_languages(prog);
    Program p(prog);
    TForm1& f = p.form;
    p.select("German");
    f.fb_btn_L01->click();
    ASSERT_EQ(f.ui.btn_Work->text(), "NEUE Liste erstellen");
    const std::string before = prog.read("GUI/Lang/Language.Lng");
    f.fb_btn_create_ORG_Langfile->click();
    const std::string after = prog.read("GUI/Lang/Language.Lng");
    // Identical bytes to the file written at the first start.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(has_line(after, "Form1.btn_Work.Caption=create_NEW-List"));
    // The window shows the chosen language again.
    EXPECT_EQ(f.ui.btn_Work->text(), "NEUE Liste erstellen");
    // The open message while the file was written went to the log.
    EXPECT_NE(prog.read("Data/Logfile.txt").find("RE-Create the"), std::string::npos);
}

TEST(LanguagePages, TranslatedCaptionIsSavedAndKeptAfterRestart) {
    TempDir prog;
    install_languages(prog);
    const std::string key = "Form1.btn_Check.Caption";
    {
        Program p(prog);
        TForm1& f = p.form;
        TSGX* grid = f.fb_SG_Trans;
        // Loading fills the grid: column 1 the property, 2 the text, 3 the key, 4 "True" while the
        // text is still the original.
        f.fb_Load_Lang->click();
        EXPECT_EQ(f.fb_lab_62->text(), "Version=02.06.28.2149");
        EXPECT_EQ(f.fb_lab_64->text(), "Version=02.06.28.2149 US English");
        const int row = row_of_key(grid, key);
        ASSERT_GT(row, 0);
        EXPECT_EQ(cell(grid, 1, row), "Caption");
        EXPECT_EQ(cell(grid, 2, row), "check_it_!");
        EXPECT_EQ(cell(grid, 4, row), "True");

        // Only the clicked Text cell is editable.
        EXPECT_FALSE(grid->Editing());
        // The handler opens editing only for the current cell in the Text column.
        grid->Grid().Set_Current(2, row);
        p.lang->fb_SG_TransClick(2, row);
        EXPECT_TRUE(grid->Editing());
        EXPECT_EQ(f.fb_lab_SRC->text(), "check_it_!");
        // Typed into the open cell editor; "Replace" takes the text without the editor closing.
        const QModelIndex index = grid->model()->index(row - 1, 2);
        grid->edit(index);
        ASSERT_TRUE(grid->Editor_Open());
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("check it now !"));
        // Replace takes the editor's text, closes the editor and sets column 4 to "False".
        f.fb_Lang_Replace->click();
        EXPECT_FALSE(grid->Editor_Open());
        EXPECT_EQ(cell(grid, 2, row), "check it now !");
        EXPECT_EQ(cell(grid, 4, row), "False");
        // A click on the key column ends editing instead of opening it.
        p.lang->fb_SG_TransClick(3, row);
        EXPECT_FALSE(grid->Editing());

        // A double-click on Org. toggles it; rows still untranslated are coloured.
        const int other = row_of_key(grid, "Form1.btn_Work.Caption");
        grid->Grid().Set_Current(4, other);
        // Each double-click on column 4 flips True and False, so two calls restore the value.
        p.lang->fb_SG_TransDblClick();
        EXPECT_EQ(cell(grid, 4, other), "False");
        p.lang->fb_SG_TransDblClick();
        EXPECT_EQ(cell(grid, 4, other), "True");
        // Moves the current cell away, so neither row checked below is the current one when it is
        // formatted.
        grid->Grid().Set_Current(0, 1);
        // Colour 6 marks a row still "True" in column 4; the replaced row no longer gets it.
        EXPECT_EQ(grid->Run_Format_Cell(3, other, Draw_None).brush, Grid_Color(6));
        EXPECT_NE(grid->Run_Format_Cell(3, row, Draw_None).brush, Grid_Color(6));

        // Leaving the edited cell with the keyboard drops the unconfirmed edit.
        p.lang->fb_SG_TransClick(2, other);
        ASSERT_TRUE(
            grid->model()->setData(grid->model()->index(other - 1, 2), QStringLiteral("x")));
        grid->selectionModel()->setCurrentIndex(grid->model()->index(other - 1, 3),
                                                QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(cell(grid, 2, other), "create_NEW-List");
        EXPECT_FALSE(grid->Editing());
        f.Show_Page(f.fb_pcl_Translate);
        f.resize(960, 640);
        test::save_png(f, "language_translate");
        // Saving writes spaces as underscores ("check it now !" becomes "check_it_now_!") and
        // applies the text to the window at once.
        f.fb_Save_Lang->click();
        EXPECT_EQ(f.ui.btn_Check->text(), "check it now !");
        EXPECT_TRUE(has_line(prog.read("GUI/Lang/US_English.Lng"), key + "=check_it_now_!"));
        // The previous file is kept as .bak with the old text.
        EXPECT_TRUE(has_line(prog.read("GUI/Lang/US_English.Lng.bak"), key + "=check_it_!"));
        EXPECT_FALSE(p.errors()) << p.messages();
    }
    // A second start reads the saved file, so the new caption is shown without loading the table.
    Program again(prog);
    EXPECT_EQ(again.form.ui.btn_Check->text(), "check it now !");
}

TEST(LanguagePages, SaveLanguageIsRefusedWithoutALoadedTable) {
    TempDir prog;
    install_languages(prog);
    Program p(prog);
    TForm1& f = p.form;
    const std::string before = prog.read("GUI/Lang/US_English.Lng");
    // Saving before any table is loaded is refused with a message, and the file keeps its bytes.
    f.fb_Save_Lang->click();
    EXPECT_TRUE(p.said("Load Language"));
    EXPECT_EQ(prog.read("GUI/Lang/US_English.Lng"), before);

    // A table loaded for one language is not saved into another's file.
    f.fb_Load_Lang->click();
    p.select("German");
    f.fb_btn_L01->click();
    // Cleared so errors() below reflects only the save attempt.
    p.shown.clear();
    const std::string german = prog.read("GUI/Lang/German.Lng");
    // The table was loaded while US English was current; German is current now, so the save is
    // refused as an error.
    f.fb_Save_Lang->click();
    EXPECT_TRUE(p.errors());
    EXPECT_EQ(prog.read("GUI/Lang/German.Lng"), german);
}

TEST(LanguagePages, NoReferenceRowLeavesTheLanguageUnchosen) {
    TempDir prog;
    // Only a German row with no file: no "US English" row exists, so no language can be chosen.
    prog.write("GUI/Data/Language.dat", "Language|Code|exists|m4D\r\nGerman|$0407|No|False\r\n");
    Program p(prog);
    EXPECT_EQ(p.form.fb_labX_cLang->text(), "?");
    // The built-in file is still written, but not US_English.Lng, since there is no row for it.
    EXPECT_TRUE(std::filesystem::exists(prog.path() / "GUI/Lang/Language.Lng"));
    EXPECT_FALSE(std::filesystem::exists(prog.path() / "GUI/Lang/US_English.Lng"));
    EXPECT_EQ(p.form.fb_sg_Lang->Grid().Cell(2, 1), "No");
    // "?" cannot be saved.
    p.form.fb_Load_Lang->click();
    // The current language is "?", and saving under it is refused, so no "?.Lng" appears.
    p.form.fb_Save_Lang->click();
    EXPECT_TRUE(p.said("No current Language"));
    EXPECT_FALSE(std::filesystem::exists(prog.path() / "GUI/Lang/?.Lng"));
}

TEST(LanguagePages, AnUnwritableLanguageFolderIsReportedWithoutLooping) {
    TempDir prog;
    install_languages(prog);
    std::filesystem::remove_all(prog.path() / "GUI/Lang");
    // A plain file stands where the language folder belongs, so the folder cannot be made.
    prog.write("GUI/Lang", "a file where the folder should be");
    Program p(prog);
    // Start-up still completes: the failure is shown as an error and nothing is retried.
    EXPECT_TRUE(p.form.startup_complete());
    EXPECT_TRUE(p.errors());
    EXPECT_TRUE(p.said("could not be created"));
    EXPECT_FALSE(p.said("Languagefile created !"));
    EXPECT_EQ(p.form.fb_labX_cLang->text(), "?");
}

TEST(LanguagePages, CreateFailureIsReportedOnce) {
    TempDir prog;
    install_languages(prog);
    Program p(prog);
    TForm1& f = p.form;
    // Without the built-in file, creating a language file fails with one error and no success
    // message.
    std::filesystem::remove(prog.path() / "GUI/Lang/Language.Lng");
    p.select("French");
    p.shown.clear();
    f.fb_btn_createLang->click();
    EXPECT_TRUE(p.errors());
    EXPECT_TRUE(p.said("could not be created"));
    EXPECT_FALSE(p.said("Languagefile created !"));
    EXPECT_FALSE(std::filesystem::exists(prog.path() / "GUI/Lang/French.Lng"));

    // Answering "NO" to the overwrite question leaves the file alone.
    p.shown.clear();
    // German.Lng exists, so creating it first asks whether to overwrite; No must leave the bytes
    // alone.
    p.answer_no = true;
    p.select("German");
    const std::string german = prog.read("GUI/Lang/German.Lng");
    f.fb_btn_createLang->click();
    ASSERT_FALSE(p.shown.empty());
    // The overwrite question is the first message shown, with this title.
    EXPECT_EQ(p.shown[0].title, "Language-File");
    EXPECT_EQ(prog.read("GUI/Lang/German.Lng"), german);
}

TEST(LanguagePages, LanguageNamesThatLeaveTheFolderAreRefused) {
    TempDir prog;
    prog.write("GUI/Data/Language.dat",
               "Language|Code|exists|m4D\r\n../../evil|$0407|Yes|False\r\n");
    // "../../evil" under GUI/Lang would resolve to evil.Lng at the top of prog, where this file is
    // placed.
    prog.write("evil.Lng", "[Translations]\r\nForm1.btn_Work.Caption=pwned\r\n");
    Program p(prog);
    TForm1& f = p.form;
    p.select("../../evil");
    // Both creating and using the language are refused; the caption stays English, column 2 stays
    // "No", and evil.Lng keeps its bytes.
    f.fb_btn_createLang->click();
    f.fb_btn_L01->click();
    EXPECT_TRUE(p.said("cannot name a Language-File"));
    EXPECT_EQ(f.ui.btn_Work->text(), "create NEW-List");
    EXPECT_EQ(f.fb_sg_Lang->Grid().Cell(2, 1), "No");
    EXPECT_EQ(prog.read("evil.Lng"), "[Translations]\r\nForm1.btn_Work.Caption=pwned\r\n");
}

TEST(LanguagePages, FileNameWithCaretShowsLiterally) {
    // A path without '^' is tagged "^F:" and joined to the text with '^'; a path containing '^'
    // goes into the text, followed by CRLF, so decoding shows it literally.
    EXPECT_EQ(File_Message("^C:", "/p/GUI/Lang/x.Lng", "gone"), "^C:^F:/p/GUI/Lang/x.Lng^gone");
    EXPECT_EQ(File_Message("^C:", "/p^q/x.Lng", "gone"), "^C:/p^q/x.Lng\r\ngone");
    TDlgs d;
    d.Decode_Mess(File_Message("^C:", "/p^q/x.Lng", "gone"));
    EXPECT_TRUE(d.Decode_Mess(File_Message("^C:", "/p^q/x.Lng", "gone")).startsWith("/p^q/x.Lng"));
}

TEST(LanguagePages, ObjectNamesOfTheWindowAreUnique) {
    TempDir prog;
    TDlgs dialog;
    TForm1 form(prog.dir(), &dialog);
    Language_Pages pages(form);
    // Qt's helpers: "qt_" names, Qt's dialogs kept as children (the colour chooser), and the
    // insides of tab bars, spin and combo boxes, line edits and item views.
    auto qt_helper = [&form](const QObject* o) {
        if (o->objectName().startsWith("qt_") || o->objectName().startsWith("_q_"))
            return true;
        for (const QObject* w = o; w && w != &form; w = w->parent())
            if (w->isWidgetType() && static_cast<const QWidget*>(w)->isWindow())
                return true;
        // Starts at the parent, so a named combo box or line edit is itself still checked; only
        // its insides are skipped.
        for (o = o->parent(); o && o != &form; o = o->parent())
            if (qobject_cast<const QTabBar*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
                qobject_cast<const QComboBox*>(o) || qobject_cast<const QLineEdit*>(o) ||
                qobject_cast<const QAbstractItemView*>(o))
                return true;
        return false;
    };
    QHash<QString, int> seen;
    QStringList twice;
    for (QObject* o : form.findChildren<QObject*>()) {
        if (o->objectName().isEmpty() || qt_helper(o))
            continue;
        // Names are compared lower-cased; a name is listed once, when its second copy appears,
        // however many follow.
        if (++seen[o->objectName().toLower()] == 2)
            twice << o->objectName();
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
    // Every caption the window shows has a name, so a language file can reach it.
    QStringList unnamed;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() || qt_helper(w))
            continue;
        const auto caption = Read_Lang_Property(w, "Caption");
        // Only captions with a Latin letter count; an unnamed widget showing just digits or
        // symbols is allowed.
        if (caption && caption->contains(QRegularExpression("[A-Za-z]")))
            unnamed << *caption;
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(" | ").toStdString();
    // Checks this label's caption at construction, before any language file is applied.
    EXPECT_EQ(form.findChild<QLabel*>("lab_Break_the_Line_after")->text(), "Break the Line after");
}
