/*
 * Runs the form's two language pages: a table from which a language file is chosen, created or
 * applied, and a translation grid where the current language's texts are edited against the
 * built-in ones. The constructor wires each button and grid signal to a handler and installs
 * fb_Lang_Startup as the form's start-up hook. Start-up rebuilds the built-in file when its
 * version differs from Program_Version, creates and chooses the reference language on a first
 * start, marks which listed files exist and applies the current language. startup_depth_ counts
 * nested start-up runs; together with a null sender it separates calls the program makes from
 * button clicks. On the translation page, Save works only after Load for the same language, which
 * loaded_language_ records.
 */
#include "language/language_pages.h"

#include "frame/form_base.h"
#include "frame/frame_caption.h"
#include "frame/ini_file.h"
#include "language/lang_codec.h"
#include "tables/subs.h"
#include "tables/table_format.h"
#include "tables/table_procs.h"
#include "widgets/sgx.h"
#include "widgets/sgx_text.h"
#include "widgets/speed_button.h"

#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

namespace parvex {

namespace {

// Colour index passed to Grid_Color for the rows mark_rows picks out.
constexpr int Data_Group_1 = 6; // grid colour "Data-Group 1"
const QString Title = QStringLiteral("Language");

// The explicit length is needed because a string_view need not end in a null byte.
QString to_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string to_bytes(const QString& s) {
    return s.toUtf8().toStdString();
}

// Rows of `grid` whose cell in `col` equals `value` get the colour "Data-Group 1".
void mark_rows(TSGX& grid, int col_marked, std::string_view value) {
    // value is copied into the lambda as a std::string, since the view could dangle once mark_rows
    // returns. For example, mark_rows(*fb_sg_Lang, 2, "Yes") colours every row whose column 2
    // reads "Yes".
    grid.Set_Format_Cell_Handler([col_marked, value = std::string(value)](TSGX& g, int col, int row,
                                                                          Cell_Format& format,
                                                                          unsigned state) {
        // The normal formatting comes first; the group colour then overrides it.
        Format_Cell(g.Grid(), col, row, format, state);
        // Row 0 is the header and is never marked; rows past the end are skipped.
        if (row >= 1 && row < g.Grid().Row_Count() && g.Grid().Cell(col_marked, row) == value)
            Set_Cell_Color(g.Grid(), col, row, Grid_Color(Data_Group_1), format);
    });
}

} // namespace

// Puts the file name into the message mark-up. A name that holds a caret would end a "^F:" field
// early, so it goes on its own line instead. Example: codes "^C:", file "a.Lng" and text "x" give
// "^C:^F:a.Lng^x".
QString File_Message(const QString& codes, const std::string& file, const QString& text) {
    const QString name = to_qt(file);
    if (name.contains(QLatin1Char('^')))
        return codes + name + QStringLiteral("\r\n") + text;
    return codes + QStringLiteral("^F:") + name + QStringLiteral("^") + text;
}

// As a child QObject of the form, this object is destroyed with the form, so form_ stays valid for
// its whole life.
Language_Pages::Language_Pages(TFormBase& form) : QObject(&form), form_(form), lang_(&form) {
    setObjectName(QStringLiteral("fb_Language"));
    connect_pages();
    form_.hooks().lang_startup = [this] { fb_Lang_Startup(); };
}

void Language_Pages::connect_pages() {
    // sender() passes on the clicked button so Reset_Btn_Status can restore its look; program-made
    // calls pass nullptr instead.
    connect(form_.fb_btn_create_ORG_Langfile, &SpeedButton::clicked, this,
            [this] { fb_btn_create_ORG_LangfileClick(sender()); });
    connect(form_.fb_btn_L01, &SpeedButton::clicked, this, [this] { fb_btn_useLang(sender()); });
    connect(form_.fb_btn_createLang, &SpeedButton::clicked, this,
            [this] { fb_btn_createLangClick(sender()); });
    // The table is chosen from, not typed into: a double-click does nothing.
    form_.fb_sg_Lang->Set_Editing(false);
    // A click on the language table only records the current row; the buttons act on that row.
    connect(form_.fb_sg_Lang, &TSGX::cellClicked, this,
            [this] { Note_Current_Row(form_.fb_sg_Lang->Grid()); });
    // Column 2 holds the "Yes"/"No" flags set in start-up step 6.
    mark_rows(*form_.fb_sg_Lang, 2, "Yes");

    connect(form_.fb_Load_Lang, &SpeedButton::clicked, this,
            [this] { fb_Load_LangClick(sender()); });
    connect(form_.fb_Save_Lang, &SpeedButton::clicked, this,
            [this] { fb_Save_LangClick(sender()); });
    connect(form_.fb_Lang_Replace, &SpeedButton::clicked, this,
            [this] { fb_Lang_ReplaceClick(sender()); });
    connect(form_.fb_Lang_Rep_ALL, &SpeedButton::clicked, this,
            [this] { fb_Lang_Rep_ALLClick(sender()); });
    TSGX* trans = form_.fb_SG_Trans;
    trans->Set_Editing(false);
    // cellClicked supplies the column and row that fb_SG_TransClick hands to the editor.
    connect(trans, &TSGX::cellClicked, this, &Language_Pages::fb_SG_TransClick);
    connect(trans, &TSGX::cellDoubleClicked, this, [this] { fb_SG_TransDblClick(); });
    // Moving away from the edited cell with the keyboard drops the edit as a click would, so
    // only the pending Text cell can ever be typed into.
    connect(trans->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, trans](const QModelIndex& current) {
                // A pending row of 0 means no cell is waiting to be edited.
                const int pending = editor_.Pending_Row(trans->Grid());
                if (pending == 0 || !current.isValid())
                    return;
                // The grid's row numbers are one higher than the model's.
                const int row = current.row() + 1;
                // Any cell other than the pending Text cell is treated as a click there, which
                // ends the edit.
                if (current.column() != trans_col::Text || row != pending)
                    fb_SG_TransClick(current.column(), row);
            });
    // Rows whose Org column reads "True" are coloured.
    mark_rows(*trans, trans_col::Org, "True");
}

// ---------------------------------------------------------------------------------------------
// Files and names

std::string Language_Pages::lang_dir() const {
    return GUI_Lang_Dir(form_.program_dir());
}

std::string Language_Pages::Lang_File_Path(const QString& language) const {
    return parvex::Lang_File_Path(lang_dir(), to_bytes(language));
}

std::string Language_Pages::builtin_file() const {
    return parvex::Lang_File_Path(lang_dir(), Builtin_Lang_Name);
}

QString Language_Pages::current_language() const {
    return form_.fb_labX_cLang->text();
}

QString Language_Pages::selected_language() const {
    const Table_Grid& g = form_.fb_sg_Lang->Grid();
    // The header row, or a current row past the end, yields an empty name.
    if (In_Header_Row(g) || g.Current_Row() >= g.Row_Count())
        return {};
    return Bytes_To_Text(g.Cell(0, g.Current_Row()));
}

// tell decides whether the user sees the error; start-up checks names silently.
bool Language_Pages::language_name_ok(const QString& language, bool tell) {
    if (Lang_Name_Ok(to_bytes(language)))
        return true;
    if (tell)
        form_.facade().M_Error(Title, QStringLiteral("^C:The Language-Name \"") + language +
                                          QStringLiteral("\"\r\ncannot name a Language-File !"));
    return false;
}

void Language_Pages::apply_file(const std::string& file) {
    // A failed load is only reported; nothing else here changes.
    if (FileResult r = lang_.LoadLanguage(file); !r)
        form_.facade().M_Error(Title, QStringLiteral("^C:") + to_qt(r.error));
}

// ---------------------------------------------------------------------------------------------
// Start-up and "basic setting"

FileResult Language_Pages::write_builtin_file(const std::string& file) {
    // A failed write returns its result at once, and the settings are then left untouched.
    if (FileResult r = lang_.Write_Language_File(file); !r)
        return r;
    // The settings may name another file for this window; by default it is the one just made.
    const std::string window = to_bytes(form_.objectName());
    IniFile settings;
    const bool readable = static_cast<bool>(IniFile::load(form_.settings_file(), settings));
    // The file just written is the default, so named equals file when the settings have no entry
    // or could not be read.
    const std::string named = settings.read("Language", window, file);
    if (File_Exists(named)) {
        apply_file(named);
        // The settings are rewritten only when they were read, the entry differs and the set
        // succeeded, so a missing settings file is never created here. The result of the save is
        // discarded.
        if (readable && settings.value("Language", window) != named &&
            settings.set("Language", window, named))
            (void)settings.save(form_.settings_file()); // the frame reports its file at close
    }
    return FileResult::success();
}

void Language_Pages::fb_Lang_Startup() {
    // A current language read from a damaged settings file must not name a file elsewhere.
    if (current_language() != to_qt(No_Language) && !language_name_ok(current_language(), false))
        form_.fb_labX_cLang->setText(to_qt(No_Language));
    // No path returns early, so the decrement at the end always balances this increment.
    ++startup_depth_;
    const std::string builtin = builtin_file();
    Table_Grid& table = form_.fb_sg_Lang->Grid();

    // 1.-3. The built-in file belongs to this program version.
    const std::string version = INI_Get_Version(builtin, Version_Section, "Version");
    // Without a current language the file is made afresh, once per start: a start-up run again
    // from inside (a language just created on a first start) keeps the one it has just written.
    if (version != Program_Version ||
        (current_language() == to_qt(No_Language) && startup_depth_ == 1))
        (void)Delete_File(builtin);
    // Whether the file was just deleted or never existed, it is rewritten through the button
    // handler with a null sender, which also stamps the version.
    if (!File_Exists(builtin))
        fb_btn_create_ORG_LangfileClick(nullptr);

    // 4.-5. The reference language is created and chosen on a first start. Without the built-in
    // file nothing can be created from it: its failure was just told.
    if (File_Exists(builtin)) {
        // A reference row under another name never gives "US_English.Lng": it is made once.
        if (!File_Exists(parvex::Lang_File_Path(lang_dir(), "US English")) && startup_depth_ == 1 &&
            Find_Row(table, 1, Reference_Lang_Code))
            fb_btn_createLangClick(nullptr);
        // Called with a null sender while startup_depth_ is above 0, fb_btn_useLang logs its note
        // instead of holding up the start with a message.
        if (current_language() == to_qt(No_Language) && Find_Row(table, 1, Reference_Lang_Code))
            fb_btn_useLang(nullptr);
    }

    // 6. Which files exist.
    for (int r = 1; r < table.Row_Count(); ++r) {
        // Column 0 holds the language name; a row with no name and no other content is left as it
        // is.
        const std::string& name = table.Cell(0, r);
        if (name.empty() && Row_Is_Empty(table, r, table.Col_Count(), -1))
            continue;
        // Thanks to the short-circuit, a name that cannot name a file is marked "No" without a
        // disk check.
        const bool exists =
            Lang_Name_Ok(name) && File_Exists(parvex::Lang_File_Path(lang_dir(), name));
        // These flags drive the colouring mark_rows set up on column 2.
        table.Set_Cell(2, r, exists ? "Yes" : "No");
    }
    // A repaint lets the new flags show their colours at once.
    table.Repaint();

    // 7. The current language is shown.
    if (language_name_ok(current_language(), false)) {
        // If the file is missing, the texts now on screen stay.
        const std::string file = Lang_File_Path(current_language());
        if (File_Exists(file))
            apply_file(file);
    }
    --startup_depth_;
}

// sender is null when start-up calls this.
void Language_Pages::fb_btn_create_ORG_LangfileClick(QObject* sender) {
    MessageFacade& f = form_.facade();
    f.Reset_Btn_Status(sender);
    const std::string file = builtin_file();
    // With a time of 0 the message stays open while the file is written; the untitled Mess below
    // closes it.
    f.Mess(Title,
           File_Message(QStringLiteral("^C:"), file,
                        QStringLiteral("RE-Create the\r\nOriginal-Languagefile")),
           0);
    // The version is stamped only after a successful write, so r holds the first failure.
    FileResult r = write_builtin_file(file);
    if (r)
        r = INI_Set_Version(file, Version_Section, Program_Version);
    f.Mess(QString(), QString(), 0);
    // The error appears only after the open message has been closed.
    if (!r) {
        f.M_Error(Title, File_Message(QStringLiteral("^C:"), file,
                                      QStringLiteral("The Original-Languagefile\r\ncould not be "
                                                     "created !\r\n")) +
                             to_qt(r.error));
        return;
    }
    // The walk showed the built-in texts; the chosen language comes back (not while starting:
    // the start-up applies it as its last step).
    if (startup_depth_ == 0 && current_language() != to_qt(No_Language) &&
        language_name_ok(current_language(), false)) {
        const std::string current = Lang_File_Path(current_language());
        if (File_Exists(current))
            apply_file(current);
    }
}

void Language_Pages::fb_btn_useLang(QObject* sender) {
    MessageFacade& f = form_.facade();
    f.Reset_Btn_Status(sender);
    const QString language = selected_language();
    // With tell set to true, the user sees why a name was refused.
    if (In_Header_Row(form_.fb_sg_Lang->Grid()) || !language_name_ok(language, true))
        return;
    const std::string file = Lang_File_Path(language);
    if (!File_Exists(file)) {
        f.M_Error(Title, File_Message(QStringLiteral("^C:"), file,
                                      QStringLiteral("Language-File\r\ndoes not exist !")));
        return;
    }
    // The label changes only after a successful load, so it never names a language whose file
    // failed to load.
    if (FileResult r = lang_.LoadLanguage(file); !r) {
        f.M_Error(Title, QStringLiteral("^C:") + to_qt(r.error));
        return;
    }
    form_.fb_labX_cLang->setText(language);
    // On a first start the program chose the language itself: the log says so, no message
    // holds up the start.
    const QString note =
        File_Message(QStringLiteral("^C:"), file, QStringLiteral("is the current Languagefile !"));
    // A click always gets a visible message; only program-made calls during start-up go to the
    // log.
    if (startup_depth_ > 0 && !sender)
        f.Log_Only(Title, note);
    else
        f.M_Mess(Title, note);
}

void Language_Pages::fb_btn_createLangClick(QObject* sender) {
    MessageFacade& f = form_.facade();
    f.Reset_Btn_Status(sender);
    const QString language = selected_language();
    if (In_Header_Row(form_.fb_sg_Lang->Grid()) || !language_name_ok(language, true))
        return;
    const std::string file = Lang_File_Path(language);
    // Warning answers false without a dialog, so an existing file is then never overwritten.
    if (File_Exists(file) &&
        !f.Warning(QStringLiteral("Language-File"),
                   File_Message(QString(), file,
                                QStringLiteral("This Language-File already exists !\r\nDo you "
                                               "want to overwrite this File ?"))))
        return;
    // A new language starts as a copy of the built-in file.
    if (FileResult r = Copy_Lang_File(builtin_file(), file); !r) {
        f.M_Error(Title, File_Message(QStringLiteral("^C:"), file,
                                      QStringLiteral("Languagefile could not be created !\r\n")) +
                             to_qt(r.error));
        return;
    }
    const QString note =
        File_Message(QStringLiteral("^C:"), file, QStringLiteral("Languagefile created !"));
    if (startup_depth_ > 0 && !sender)
        f.Log_Only(Title, note);
    else
        f.M_Mess(Title, note);
    // Start-up runs again so column 2 shows the new file. Called from start-up, this nests at
    // depth 2, which skips the first-start steps.
    fb_Lang_Startup();
}

// ---------------------------------------------------------------------------------------------
// "Translate"

void Language_Pages::show_editor_labels() {
    form_.fb_lab_62->setText(to_qt(editor_.Builtin_Version()));
    form_.fb_lab_64->setText(to_qt(editor_.Saved_Version()) + QStringLiteral(" ") +
                             loaded_language_);
    form_.fb_lab_SRC->setText(Bytes_To_Text(editor_.Source_Text()));
}

void Language_Pages::fb_Load_LangClick(QObject* sender) {
    MessageFacade& f = form_.facade();
    f.Reset_Btn_Status(sender);
    TSGX* grid = form_.fb_SG_Trans;
    // Editing is switched off and the grid hidden while the editor refills it.
    grid->Set_Editing(false);
    grid->hide();
    const QString language = current_language();
    TextList current, builtin;
    FileResult r = FileResult::success();
    // A bad or absent current language leaves current empty, but the built-in lines are still
    // read.
    if (language_name_ok(language, false))
        r = Load_Lang_Lines(Lang_File_Path(language), current);
    // The lines from the file named "language" are read only if the current file loaded.
    if (r)
        r = Load_Lang_Lines(parvex::Lang_File_Path(lang_dir(), "language"), builtin);
    // Load runs even after a failure, with whatever lines were read.
    editor_.Load(grid->Grid(), current, builtin);
    // Remembers which language the table belongs to; Save checks this.
    loaded_language_ = language;
    show_editor_labels();
    grid->show();
    // An untitled Mess with 0 seconds closes any open message.
    f.Mess(QString(), QString(), 0);
    if (!r)
        f.M_Error(Title, QStringLiteral("^C:") + to_qt(r.error));
}

void Language_Pages::fb_Save_LangClick(QObject* sender) {
    MessageFacade& f = form_.facade();
    f.Reset_Btn_Status(sender);
    const QString language = current_language();
    if (language == to_qt(No_Language) || !language_name_ok(language, false)) {
        f.M_Error(Title, QStringLiteral("^C:No current Language is chosen:\r\nnothing to save !"));
        return;
    }
    // Writing the table of one language into another's file would lose that file.
    if (!editor_.Loaded() || loaded_language_ != language) {
        f.M_Error(Title, QStringLiteral("^C:Please use \"Load Language\" first !"));
        return;
    }
    TSGX* grid = form_.fb_SG_Trans;
    grid->Set_Editing(false);
    const std::string file = Lang_File_Path(language);
    // The lines are taken from the grid before the source label is cleared.
    const TextList lines = editor_.Save_Lines(grid->Grid());
    form_.fb_lab_SRC->clear();
    if (FileResult r = Save_Lang_Lines(file, lines); !r) {
        f.M_Error(Title, File_Message(QStringLiteral("^C:"), file,
                                      QStringLiteral("Language-File\r\ncould not be saved !\r\n")) +
                             to_qt(r.error));
        return;
    }
    // Loading the saved file right away shows the new texts in the program.
    apply_file(file);
}

namespace {

// An in-place edit still open in the grid is taken into its cell before a button acts (the
// buttons take no focus, so the editor would not close by itself).
void commit_open_editor(TSGX* grid) {
    if (!grid->Editor_Open())
        return;
    QAbstractItemDelegate* delegate = grid->itemDelegate();
    // FindDirectChildrenOnly restricts the search to editors placed directly on the viewport.
    for (QLineEdit* editor :
         grid->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        // commitData must come before closeEditor, or the typed text would be lost as the editor
        // closes.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace

void Language_Pages::fb_Lang_ReplaceClick(QObject* sender) {
    form_.facade().Reset_Btn_Status(sender);
    commit_open_editor(form_.fb_SG_Trans);
    // Editing is switched off after the replacement, so no cell stays open.
    editor_.Replace(form_.fb_SG_Trans->Grid());
    form_.fb_SG_Trans->Set_Editing(false);
}

void Language_Pages::fb_Lang_Rep_ALLClick(QObject* sender) {
    form_.facade().Reset_Btn_Status(sender);
    commit_open_editor(form_.fb_SG_Trans);
    editor_.Replace_All(form_.fb_SG_Trans->Grid());
    form_.fb_SG_Trans->Set_Editing(false);
}

void Language_Pages::fb_SG_TransClick(int col, int row) {
    TSGX* grid = form_.fb_SG_Trans;
    // The editor decides from the clicked cell whether it becomes editable. The source label shows
    // the editor's source text for the new state.
    const bool editing = editor_.Click(grid->Grid(), col, row);
    form_.fb_lab_SRC->setText(Bytes_To_Text(editor_.Source_Text()));
    grid->Set_Editing(editing);
}

void Language_Pages::fb_SG_TransDblClick() {
    // Repainting refreshes the colouring after the toggled value changes.
    Toggle_Logical(form_.fb_SG_Trans->Grid());
    form_.fb_SG_Trans->Grid().Repaint();
}

} // namespace parvex
