/*
 * Builds the frame's main window and runs its life cycle. The constructor builds a caption bar, a
 * hidden page control holding the About, to-do, credits and settings pages, two timers and the
 * signal wiring. On the first show, the settings are restored, then the start-up runs: tables
 * load, hooks run, and the four frame pages either move into a host page control or the frame's
 * own control becomes the central widget. fb_After_INIT then marks the start-up complete, which
 * the colour applier waits for. closeEvent puts off closing while a run, a modal message or the
 * start-up is under way, and ends the frame and saves its settings only once.
 */
#include "frame/form_base.h"

#include "dialogs/tdlgs.h"
#include "frame/app_folders.h"
#include "frame/color_state.h"
#include "frame/directory_edit.h"
#include "frame/frame_dirs.h"
#include "frame/frame_settings.h"
#include "frame/frame_tables.h"
#include "frame/log_view.h"
#include "frame/scheme_surfaces.h"
#include "frame/settings_store.h"
#include "frame/setup_log.h"
#include "frame/stored_binding.h"
#include "media/frame_sounds.h"
#include "platform/window_system.h"
#include "tables/subs.h"
#include "tables/table_frame_defs.h"
#include "tables/table_procs.h"
#include "widgets/gradient_caption.h"
#include "widgets/gradient_panel.h"
#include "widgets/sgx.h"
#include "widgets/sgx_text.h"
#include "widgets/speed_button.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace parvex {

namespace {

// Text colour of the current tab on light surfaces; fb_Mark_Tabs uses a lighter red on dark ones.
const QColor Active_Tab_Color(0xC0, 0x00, 0x00);

// Converts by pointer and length, so a view that is not zero-terminated is taken whole, read as
// UTF-8.
QString to_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The page control that holds `page` as one of its pages, or nullptr.
QTabWidget* owning_tab_widget(QWidget* page) {
    if (!page || !page->parentWidget())
        return nullptr;
    // Qt places a tab page inside the tab widget's internal stack, so the tab widget is two levels
    // up; indexOf then confirms that the widget really is one of its pages.
    auto* pc = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    return pc && pc->indexOf(page) >= 0 ? pc : nullptr;
}

// The tab sheet on which `w` lies, or nullptr when it lies on none.
QWidget* enclosing_page(QWidget* w) {
    // Starts at the parent, so `w` itself is never returned; the nearest ancestor that is a page
    // wins.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (owning_tab_widget(p))
            return p;
    return nullptr;
}

} // namespace

// program_dir_ gets its trailing separator before any folder is derived from it.
TFormBase::TFormBase(std::string program_dir, TDlgs* dialog, QWidget* parent)
    : QMainWindow(parent), program_dir_(Add_Backslash(program_dir)), dialog_(dialog),
      facade_(dialog, this) {
    now_ms_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // The façade asks the frame, through working(), whether a run is in progress.
    facade_.setWorkInProgress([this] { return working(); });
    // Order matters: the pages must exist before they are wired, and fb_Create_INIT sets a
    // property on a control built with them.
    build_frame();
    connect_frame();
    connect_colors();
    fb_Create_INIT();
    sounds_ = new Frame_Sounds(*this);
    // The window sees every key before its controls (Escape, F1).
    qApp->installEventFilter(this);
    // The window manager's close button also while a message blocks the window.
    close_watch_ = std::make_unique<Close_Request_Watch>(this);
    // A close asked for while a message was up (close_after_message_) is retried on a zero-delay
    // timer, so it runs after the dialog's signal has returned rather than from inside it.
    if (dialog_)
        connect(dialog_, &TDlgs::modalEnded, this, [this] {
            if (close_after_message_)
                QTimer::singleShot(0, this, [this] { close(); });
        });
    // on_about_to_block runs each time the event loop is about to wait; it is only connected if a
    // dispatcher already exists here.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TFormBase::on_about_to_block);
}

// The application-wide filter goes first, so no event reaches a window being torn down; the flag
// set next is what the speed buttons' hover handlers check through their guarded pointer to the
// colour state.
TFormBase::~TFormBase() {
    qApp->removeEventFilter(this);
    color_state_->form_gone = true; // no colour handler may run once the frame's members are gone
}

void TFormBase::build_frame() {
    // The window promises 640 x 480: narrower, the title would run into the drop label.
    setMinimumSize(Form_Width, Form_Height);
    // Starting at the minimum size shows exactly the promised 640 x 480.
    resize(Form_Width, Form_Height);
    setMouseTracking(true);

    // A seven-part caption bar whose texts come from caption_; as menu widget it sits above the
    // central area.
    fb_CC = new GradientCaption(7, this);
    fb_CC->setObjectName("fb_CC");
    fb_CC->setFixedHeight(24);
    for (int i = 0; i < 7; ++i)
        fb_CC->setPartText(i, to_qt(caption_.items[static_cast<std::size_t>(i)]));
    QFont bold = fb_CC->font();
    bold.setBold(true);
    fb_CC->setPartFont(Caption_Items::Title, bold);
    fb_CC->setPartColor(Caption_Items::Version, QColor(0xFF, 0xFF, 0x80));
    fb_CC->setPartColor(Caption_Items::Status, QColor(0xFF, 0xFF, 0x00));
    setMenuWidget(fb_CC);

    fb_PC = new QTabWidget(this);
    fb_PC->setObjectName("fb_PC");
    // Stays hidden until fb_Show_INIT moves its pages into a host or makes it the central widget.
    fb_PC->hide();
    fb_pcAbout = build_about_page();
    fb_PCtodo = build_todo_page();
    fb_pcCredits = build_credits_page();
    fb_pcGUI = build_gui_page();
    fb_PC->addTab(fb_pcAbout, QStringLiteral("About ..."));
    fb_PC->addTab(fb_PCtodo, QStringLiteral("to DO ..."));
    fb_PC->addTab(fb_pcCredits, QStringLiteral("Credits ..."));
    fb_PC->addTab(fb_pcGUI, QStringLiteral("G. U. I."));

    // Both timers tick once a second, but they are only created here; nothing in this file starts
    // them.
    fb_Work_Timer = new QTimer(this);
    fb_Work_Timer->setObjectName("fb_Work_Timer");
    fb_Work_Timer->setInterval(1000);
    fb_Timer_Idle = new QTimer(this);
    fb_Timer_Idle->setObjectName("fb_Timer_Idle");
    fb_Timer_Idle->setInterval(1000);

    // The window before any settings file: every persisted property at its default.
    for (const Stored_Property& p : Frame_Stored_Properties)
        (void)Write_Stored(*this, p, to_qt(p.default_value));
    // The active frame page starts as the default of the persisted page property; restore_settings
    // may replace it only with the name of one of the four frame pages.
    frame_page_ =
        to_qt(Find_Stored_Property(Frame_Stored_Properties, "fb_PC_ActivePage")->default_value);
}

QWidget* TFormBase::build_gui_page() {
    // A margin-free page that holds the nested control with the seven settings pages.
    auto* page = new QWidget;
    page->setObjectName("fb_pcGUI");
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    fb_PC_GUI = new QTabWidget;
    fb_PC_GUI->setObjectName("fb_PC_GUI");
    lay->addWidget(fb_PC_GUI);
    fb_pc_Sound = build_sound_page();
    fb_pc_Color = build_color_page();
    fb_pc_Language = build_language_page();
    fb_pc_Mess = build_mess_page();
    fb_pc_Log = build_log_page();
    fb_pc_upgrade = build_upgrade_page();
    fb_PC_oDetails = build_details_page();
    fb_PC_GUI->addTab(fb_pc_Sound, QStringLiteral("Sound"));
    fb_PC_GUI->addTab(fb_pc_Color, QStringLiteral("Color"));
    fb_PC_GUI->addTab(fb_pc_Language, QStringLiteral("Language"));
    fb_PC_GUI->addTab(fb_pc_Mess, QStringLiteral("Messages / Transparency"));
    fb_PC_GUI->addTab(fb_pc_Log, QStringLiteral("Logfile"));
    fb_PC_GUI->addTab(fb_pc_upgrade, QStringLiteral("News / Upgrade"));
    fb_PC_GUI->addTab(fb_PC_oDetails, QStringLiteral("other Details"));
    // Seven settings pages: a slightly smaller tab font keeps every tab in view at 640 pixels.
    QFont tab_font = fb_PC_GUI->tabBar()->font();
    tab_font.setPointSizeF(tab_font.pointSizeF() - 1);
    fb_PC_GUI->tabBar()->setFont(tab_font);
    return page;
}

void TFormBase::connect_frame() {
    // All four page controls report page changes to fb_PCChange, which plays the change sound and
    // re-marks every tab.
    for (QTabWidget* pc : {fb_PC, fb_PC_GUI, fb_PCC, fb_PCL})
        connect(pc, &QTabWidget::currentChanged, this, [this] { fb_PCChange(); });

    // Message settings feed the façade.
    auto times = [this] {
        // All three display times are passed together whenever any one of them changes.
        facade_.setDisplayTimes(fb_Mess_SHORT->value(), fb_Mess_MED->value(),
                                fb_Mess_LONG->value());
    };
    for (QSpinBox* s : {fb_Mess_SHORT, fb_Mess_MED, fb_Mess_LONG})
        connect(s, &QSpinBox::valueChanged, this, times);
    connect(fb_chk_12, &QCheckBox::toggled, this,
            [this](bool on) { facade_.settings().sound_at_start = on; });
    connect(fb_chk_13, &QCheckBox::toggled, this,
            [this](bool on) { facade_.settings().sound_at_end = on; });

    // Transparency.
    connect(fb_chk_14, &QCheckBox::toggled, this, [this] { fb_cnt_T03Change(); });
    // The switch and the three counters all lead to the same transparency handler.
    for (QSpinBox* s : {fb_cnt_T01, fb_cnt_T02, fb_cnt_T03})
        connect(s, &QSpinBox::valueChanged, this, [this] { fb_cnt_T03Change(); });
    connect(fb_Work_Timer, &QTimer::timeout, this, &TFormBase::fb_Work_TimerTimer);
    connect(fb_Timer_Idle, &QTimer::timeout, this, &TFormBase::fb_Timer_IdleTimer);

    // Log and detail pages.
    connect(fb_chk_logALL, &QCheckBox::toggled, this, &TFormBase::fb_chk_logALLChange);
    connect(se_LogLines, &QSpinBox::valueChanged, this, &TFormBase::se_LogLinesChange);
    connect(fb_loadLOG, &SpeedButton::clicked, this, &TFormBase::fb_loadLOGClick);
    connect(fb_chk_Speaker, &QCheckBox::toggled, this, &TFormBase::fb_chk_SpeakerChange);
    connect(fb_chk_www, &QCheckBox::toggled, this, &TFormBase::fb_chk_wwwChange);
    connect(RxSpeedButton1, &SpeedButton::clicked, this, &TFormBase::RxSpeedButton1Click);
    for (DirectoryEdit* edit : {fb_DE_GData, fb_DE_GHelp})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { fb_DE_Exit(edit); });
    // The window filters the log page's events as well as the application's.
    fb_pc_Log->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TFormBase::fb_Create_INIT() {
    // The caption starts with an empty title and status.
    fb_Set_Caption(QString(), QString());
    // One line for all folders that failed: they share one cause (a folder that cannot be
    // written), which the program reports to the user at start.
    std::string failed;
    // Create_Frame_Dirs yields the folders it could not create; they are joined with ", ", e.g.
    // "a, b".
    for (const std::string& dir : Create_Frame_Dirs(program_dir_))
        failed += (failed.empty() ? "" : ", ") + dir;
    if (!failed.empty())
        qWarning("cannot create the folders %s", failed.c_str());
    // Only the file name of the ini name is kept; Settings_File_Path places it under the program
    // folder.
    const std::string ini = Ini_File_Name(Exe_File_Name());
    settings_file_ =
        Settings_File_Path(program_dir_, std::filesystem::path(ini).filename().string());
    fb_fne_Sounds->setProperty("initialDir", to_qt(Sounds_Initial_Dir(program_dir_)));
}

void TFormBase::fb_Show_INIT(QTabWidget* pc) {
    fb_chk_logALLChange(); // the log is not open yet, so its "Changed SetUp" line is not written
    // The log keeps as many lines as "keep only the last" shows, also when the restored value
    // equals the default and so never fired the change handler.
    se_LogLinesChange();
    // The log file is named and handed to the dialog's log before it is opened; only then are
    // messages shown.
    LogFile_Name = Log_File_Name(program_dir_);
    if (dialog_) {
        dialog_->log().LogFile_Name = LogFile_Name;
        dialog_->Open_Log();
    }
    // restore_settings, which showEvent runs before FormShow, leaves an error text here when the
    // file could not be read.
    if (!settings_error_.isEmpty())
        facade_.S_Error(QStringLiteral("Settings"),
                        QStringLiteral("^C:The settings file could not be read, the defaults "
                                       "apply.\r\nIt is written anew when the program ends.\r\n") +
                            settings_error_);
    check_special_folders_at_start();
    facade_.Mess(QStringLiteral("I N I T"), QStringLiteral("^C:Startup - load Params ..."), 0);
    // The start-up size wins over the size restored from the settings file.
    resize(Form_Width, Form_Height);

    // Tables load before the hooks that fill the About page and the preset selector run.
    setup_tables();
    // ---- start-up hook: About, to-do and credits texts ----
    if (hooks_.load_info_pages)
        hooks_.load_info_pages();
    // ---- start-up hook: the splash's content moves onto the About page ----
    if (hooks_.splash_content)
        if (QWidget* content = hooks_.splash_content()) {
            // The splash's content is re-parented onto the About page's panel at its top-left
            // corner.
            content->setParent(fb_GP_SC2);
            content->move(0, 0);
            content->show();
        }
    // ---- start-up hook: preset selector ----
    if (hooks_.fill_predefs)
        hooks_.fill_predefs();
    // The colour applier acts only once the start-up is complete (fb_After_INIT).
    fb_Set_Caption(QString(), QStringLiteral(" "));
    // Runs once so that tab marks, the drop hook and the active page name match the pages before
    // the user changes any.
    fb_PCChange();
    // The work page and the predefined-settings page are hidden from their page controls.
    fb_PCL->setTabVisible(fb_PCL->indexOf(fb_pcl_work), false);
    fb_PCC->setTabVisible(fb_PCC->indexOf(fb_pcc_Predefs), false);
    // ---- start-up hook: language ----
    if (hooks_.lang_startup)
        hooks_.lang_startup();
    // ---- start-up hook: news check at start ----
    if (hooks_.news_check)
        hooks_.news_check();

    // A null argument, as FormShow passes, means the frame keeps its own page control.
    QTabWidget* target = pc ? pc : fb_PC;
    if (target != fb_PC) {
        // Each frame page moves with its tab text; removeTab does not delete the page, and addTab
        // re-parents it into the host.
        for (QWidget* page : {fb_pcAbout, fb_PCtodo, fb_pcCredits, fb_pcGUI}) {
            const int i = fb_PC->indexOf(page);
            const QString text = fb_PC->tabText(i);
            fb_PC->removeTab(i);
            target->addTab(page, text);
        }
        host_pc_ = target;
        // UniqueConnection keeps a repeated start-up from connecting the same handler twice.
        connect(target, &QTabWidget::currentChanged, this, &TFormBase::fb_PCChange,
                Qt::UniqueConnection);
    } else if (!centralWidget()) {
        // Only when no central widget is set yet; otherwise host_pc_ stays unset and the active
        // page is not tracked.
        setCentralWidget(fb_PC);
        fb_PC->show();
        host_pc_ = fb_PC;
    }
    // Page settings that failed during restore, because their page was not in place yet, are
    // written now that the pages sit in the host.
    for (const auto& [p, value] : pending_pages_)
        (void)Write_Stored(*this, p, value);
    pending_pages_.clear();
    fb_Mark_Tabs(target);
    fb_Play_Sound("PS");
}

void TFormBase::fb_After_INIT() {
    // Set before the colour hook, since the colour applier returns at once until the start-up is
    // complete.
    startup_complete_ = true;
    // ---- start-up hook: colour applier ----
    if (hooks_.apply_colors)
        hooks_.apply_colors();
    facade_.Mess(QString(), QString(), 0);
    Work_Check_Enabled(QStringLiteral("C"), false);
    // A close asked for during the start-up is carried out now, after the current event has been
    // handled.
    if (close_after_message_)
        QTimer::singleShot(0, this, [this] { close(); });
}

void TFormBase::fb_Close_END() {
    if (hooks_.wave_synchronous)
        hooks_.wave_synchronous(true);
    fb_Play_Sound("PE");
    // Each table saved at close is found by object name; a grid that is not there is skipped, and
    // each failed save is reported without stopping the loop.
    for (std::string_view name : Frame_Tables_Saved_At_Close) {
        auto* grid = findChild<TSGX*>(to_qt(name));
        if (!grid)
            continue;
        if (FileResult r = Save_Table(grid->Grid()); !r)
            facade_.Error(QStringLiteral("Save Table"), to_qt(r.error),
                          facade_.settings().short_secs);
    }
    // The closing log line is written after the end sound and the table saves.
    log_line(QStringLiteral("Proper END"), QStringLiteral("of Program"));
}

// The start-up and then its completion, always in this order.
void TFormBase::FormShow() {
    fb_Show_INIT(nullptr);
    fb_After_INIT();
}

void TFormBase::FormClose() {
    fb_Close_END();
}

void TFormBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show restores settings and starts up; later shows do nothing more. The
    // restore comes first, so fb_Show_INIT finds the settings error and any pending pages.
    if (settings_restored_)
        return;
    settings_restored_ = true;
    restore_settings();
    on_settings_restored();
    FormShow();
}

void TFormBase::closeEvent(QCloseEvent* event) {
    if (working() && !closed_) {
        // A run is in progress: closing is a stop request. Once confirmed, the window closes
        // after the run has ended and given the window its size back (Work_END).
        event->ignore();
        // fb_DO_Escape may leave esc_pressed_ unset, e.g. when the stop is not confirmed; then the
        // window simply stays open.
        if (!esc_pressed_)
            fb_DO_Escape(QStringLiteral("Close"));
        if (esc_pressed_)
            close_after_run_ = true;
        return;
    }
    // A visible modal dialog counts as a message that is up.
    const bool message_up = dialog_ && dialog_->isVisible() && dialog_->isModal();
    // Before the settings were restored the window was never shown: it closes at once, without
    // ending or saving anything.
    if (!closed_ && settings_restored_ && (message_up || !startup_complete_)) {
        // A message or question is up (its caller goes on once it ends), or the start-up is
        // still running: the window closes as soon as that is over.
        event->ignore();
        close_after_message_ = true;
        return;
    }
    if (!closed_ && settings_restored_) {
        // closed_ makes the end and the save run only once, even if close events repeat.
        closed_ = true;
        FormClose();
        // Settings held in memory are not written, and on_settings_saved runs only after a
        // successful save.
        if (!settings_in_memory_ && save_settings())
            on_settings_saved();
    }
    QMainWindow::closeEvent(event);
}

// The i-th grid of frame_tables is paired with the i-th entries of Frame_Tables and
// All_Frame_Tables, so the three must list the tables in the same order.
void TFormBase::setup_tables() {
    const std::string data = data_dir();
    const std::string gui_data = gui_data_dir();
    const std::vector<TSGX*> grids = frame_tables();
    for (std::size_t i = 0; i < grids.size(); ++i) {
        TSGX* grid = grids[i];
        const Frame_Table_Def& def = Frame_Tables[i];
        grid->SetSG_Record(Frame_Table_Rec(All_Frame_Tables[i], data, gui_data));
        Table_Grid& g = grid->Grid();
        FileResult loaded;
        switch (def.startup) {
        case Table_Startup::Load_Purge:
            loaded = Load_Table(g);
            Purge_Table(g);
            break;
        case Table_Startup::Clear_Six_Rows:
            Clear_Table(g);
            g.Set_Row_Count(6);
            break;
        case Table_Startup::Load_Purge_Sort_Desc:
            loaded = Load_Table(g);
            Purge_Table(g);
            // Sorted descending on the table's start-up column, after which the current cell is
            // set to that column, row 1.
            Sort_Descending(g, def.startup_col, sort_options_);
            g.Set_Current(def.startup_col, 1);
            break;
        case Table_Startup::Load_Sort_By_Type_Desc:
            loaded = Load_Table(g);
            Sort_By_Type(g, def.startup_col, false);
            break;
        case Table_Startup::Load_Only:
            loaded = Load_Table(g);
            break;
        }
        // A failed load is reported briefly and the next table is still set up.
        if (!loaded)
            facade_.Error(QStringLiteral("Load Table"), to_qt(loaded.error),
                          facade_.settings().short_secs);
    }
}

// The order here is the pairing order that setup_tables relies on.
std::vector<TSGX*> TFormBase::frame_tables() const {
    return {fb_SG_Predef, fb_SG_Sound, fb_sg_SpS,  fb_sg_VE,
            fb_SG_News,   fb_SG_Trans, fb_sg_Lang, fb_SG_test};
}

// ---------------------------------------------------------------------------------------------
// Caption, folders and pages

void TFormBase::fb_Set_Caption(const QString& title, const QString& status) {
    // caption_ is updated even when the bar does not exist yet; the guard covers calls made before
    // build_frame created it.
    Set_Caption(caption_, title.toStdString(), status.toStdString(), Application_Title);
    if (!fb_CC)
        return;
    for (std::size_t i = 0; i < caption_.items.size(); ++i)
        fb_CC->setPartText(static_cast<int>(i), to_qt(caption_.items[i]));
    // The window title combines the caption with the application's display name.
    setWindowTitle(window_title_text());
}

QString TFormBase::caption_text() const {
    return to_qt(Caption_Text(caption_));
}

QString TFormBase::window_title_text() const {
    return to_qt(Window_Title(caption_, QGuiApplication::applicationDisplayName().toStdString()));
}

std::string TFormBase::gui_data_dir() const {
    return GUI_Data_Dir(program_dir_);
}

std::string TFormBase::data_dir() const {
    // The data folder is resolved from the text of the folder edit fb_DE_GData.
    return special_dir(fb_DE_GData);
}

std::string TFormBase::fb_Special_Dir(const std::string& default_dir, const QLineEdit* dir_edit) {
    // A null edit counts as empty text, so Special_Dir decides from the default alone.
    return Special_Dir(default_dir, dir_edit ? dir_edit->text().toStdString() : std::string());
}

void TFormBase::fb_Mark_Tabs(QTabWidget* pc) {
    if (!pc)
        return;
    // On the dark pages of a dark scheme the dark red of the current page would not be read.
    const QColor active = Is_Dark_Surface(pc->palette().color(QPalette::Window))
                              ? QColor(0xFF, 0x9A, 0x9A)
                              : Active_Tab_Color;
    // Every other tab gets an invalid colour, which returns its text to the default colour.
    for (int i = 0; i < pc->count(); ++i)
        pc->tabBar()->setTabTextColor(i, i == pc->currentIndex() ? active : QColor());
}

// Example: for the Sound page, fb_PC_GUI selects it, enclosing_page then yields fb_pcGUI, and its
// host selects that; the loop ends once a page lies in no page control.
void TFormBase::Show_Page(QWidget* page) {
    // Brings a nested page to the front through every level of page controls.
    while (QTabWidget* pc = owning_tab_widget(page)) {
        pc->setCurrentWidget(page);
        fb_Mark_Tabs(pc);
        page = enclosing_page(pc);
    }
}

void TFormBase::fb_PCChange() {
    fb_Play_Sound("CP");
    for (QTabWidget* pc : findChildren<QTabWidget*>())
        fb_Mark_Tabs(pc);
    // ---- hook: file drops are taken only while "Sound" is the active settings page ----
    if (hooks_.sound_drop) {
        // File drops are turned off first and on again only while Sound is the current settings
        // page.
        hooks_.sound_drop(false);
        if (fb_PC_GUI->currentWidget() == fb_pc_Sound)
            hooks_.sound_drop(true);
    }
    // ---- hook: the grid colours are shown when "Grids" comes to the front ----
    if (fb_PCC->currentWidget() == fb_pcc_SG && hooks_.grid_colors)
        hooks_.grid_colors();
    // frame_page_ follows the host only while one of the four frame pages is current; the host's
    // other pages leave it unchanged.
    if (host_pc_) {
        QWidget* current = host_pc_->currentWidget();
        for (QWidget* page : {fb_pcAbout, fb_PCtodo, fb_pcCredits, fb_pcGUI})
            if (current == page)
                frame_page_ = page->objectName();
    }
}

QString TFormBase::frame_page_name() const {
    return frame_page_;
}

// ---------------------------------------------------------------------------------------------
// Settings

std::string TFormBase::settings_section() const {
    // The section is "T" followed by the object name, e.g. "Main" gives "TMain"; an unnamed window
    // uses "TFormBase".
    const QString name = objectName();
    return name.isEmpty() ? std::string("TFormBase") : "T" + name.toStdString();
}

void TFormBase::register_stored_properties(std::span<const Stored_Property> properties) {
    // Properties registered before the first show are restored; all registered ones are saved.
    own_properties_.insert(own_properties_.end(), properties.begin(), properties.end());
}

namespace {

std::vector<Stored_Property> all_properties(const std::vector<Stored_Property>& own) {
    // The frame's properties come first, then those registered by the window.
    std::vector<Stored_Property> all(Frame_Stored_Properties.begin(),
                                     Frame_Stored_Properties.end());
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

} // namespace

void TFormBase::restore_settings() {
    const std::vector<Stored_Property> all = all_properties(own_properties_);
    Settings_Read read = Load_Settings(settings_file_, settings_section(), all);
    // On a read error, the text is kept for the start-up report; any values that were read are
    // still applied.
    settings_error_ = read.status ? QString() : to_qt(read.status.error);
    for (const Stored_Property& p : all) {
        const auto it = read.values.find(std::string(p.key));
        if (it == read.values.end())
            continue;
        const QString value = to_qt(it->second);
        // The active page is matched by name: only one of the four frame pages is accepted,
        // otherwise the default stays.
        if (p.key == "fb_PC_ActivePage") {
            for (QWidget* page : {fb_pcAbout, fb_PCtodo, fb_pcCredits, fb_pcGUI})
                if (page->objectName() == value)
                    frame_page_ = value;
            continue;
        }
        // A value the control cannot take leaves its default in place. A page of the frame
        // is not in the main window's page control yet: it is set again after the merge.
        if (!Write_Stored(*this, p, value) && p.kind == Setting_Kind::Page)
            pending_pages_.emplace_back(p, value);
    }
    // The stored rectangle is left, top, right, bottom: {10, 20, 650, 500} gives a 640 x 480
    // window at 10, 20.
    if (read.placement.norm_pos) {
        const Placement_Pos& r = *read.placement.norm_pos;
        setGeometry(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    }
    // 3 means maximised, as save_settings writes it; a stored 2 or 1 leaves the window state as it
    // is.
    if (read.placement.show_cmd == 3)
        setWindowState(windowState() | Qt::WindowMaximized);
}

bool TFormBase::save_settings() {
    const std::vector<Stored_Property> all = all_properties(own_properties_);
    Setting_Values values;
    for (const Stored_Property& p : all) {
        // The active page is saved from its name; any other property with no readable value is
        // left out of the file.
        std::optional<QString> v = p.key == "fb_PC_ActivePage"
                                       ? std::optional<QString>(frame_page_name())
                                       : Read_Stored(*this, p);
        if (v)
            values[std::string(p.key)] = v->toStdString();
    }
    Window_Placement placement;
    // normalGeometry keeps the unmaximised rectangle, so a maximised window saves its normal size.
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.norm_pos =
        Placement_Pos{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    placement.show_cmd = isMaximized() ? 3 : isMinimized() ? 2 : 1;
    placement.visible = isVisible();
    placement.pixels_per_inch = logicalDpiY();
    FileResult r = Save_Settings(settings_file_, settings_section(), all, values, &placement);
    if (!r) {
        facade_.Error(QStringLiteral("Settings"),
                      QStringLiteral("^C:The settings could not be saved.\r\n") + to_qt(r.error),
                      facade_.settings().medium_secs);
        // False tells closeEvent to skip on_settings_saved.
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Log and detail pages

void TFormBase::log_line(const QString& kind, const QString& text) {
    // Without a dialog, nothing is logged.
    if (dialog_)
        dialog_->Log_Line(this, kind, text);
}

void TFormBase::fb_chk_logALLChange() {
    // The façade's logging follows the switch, and the change itself is logged.
    facade_.setLogEnabled(fb_chk_logALL->isChecked());
    log_line(to_qt(Changed_Setup_Title),
             to_qt(Setup_Switch_Text(Logged_Switch::Log_All, fb_chk_logALL->isChecked())));
}

void TFormBase::se_LogLinesChange() {
    if (dialog_)
        dialog_->log().Max_Log_Lines = se_LogLines->value();
}

void TFormBase::fb_loadLOGClick() {
    fb_tlb_Log->clear();
    // An unnamed or missing log file leaves the list empty.
    if (LogFile_Name.empty() || !File_Exists(LogFile_Name))
        return;
    TextList lines;
    if (FileResult r = Load_Lines(LogFile_Name, lines); !r) {
        fb_tlb_Log->addItem(to_qt(r.error));
        return;
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        items << Bytes_To_Text(Log_View_Line(line));
    fb_tlb_Log->addItems(items);
    // The last 15 lines fill the view from its top.
    const int first = std::max(0, fb_tlb_Log->count() - 15);
    if (fb_tlb_Log->count() > 0)
        fb_tlb_Log->scrollToItem(fb_tlb_Log->item(first), QAbstractItemView::PositionAtTop);
}

void TFormBase::fb_chk_SpeakerChange() {
    log_line(to_qt(Changed_Setup_Title),
             to_qt(Setup_Switch_Text(Logged_Switch::Speaker, fb_chk_Speaker->isChecked())));
}

void TFormBase::fb_chk_wwwChange() {
    log_line(to_qt(Changed_Setup_Title),
             to_qt(Setup_Switch_Text(Logged_Switch::News, fb_chk_www->isChecked())));
}

void TFormBase::RxSpeedButton1Click() {
    // Returns the window to its start-up size of 640 x 480.
    resize(Form_Width, Form_Height);
}

} // namespace parvex
