/*
 * Downloads a news table from a configurable address, checks it, writes it to a fresh file, and
 * replaces the stored table (keeping a backup) only when the bytes differ; then the grid is
 * reloaded and sorted. Selecting a news row copies its six fields into a details grid and its
 * what's-up text into a memo. Double-clicking a label switches an edit mode in which the details
 * and memo are written back to the row and the table saved. Outside edit mode, double-clicking the
 * memo or details carries out the row's action. Flags shared by these paths are downloading_,
 * closing_, user_cancelled_, news_received_ and edit_mode_.
 */
#include "news/news_page.h"

#include "dialogs/tdlgs.h"
#include "frame/form_base.h"
#include "frame/ini_file.h"
#include "info/open_address.h"
#include "news/news_download.h"
#include "news/news_rules.h"
#include "tables/subs.h"
#include "tables/table_format.h"
#include "tables/table_procs.h"
#include "widgets/sgx.h"
#include "widgets/sgx_text.h"
#include "widgets/speed_button.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

namespace parvex {

namespace {

constexpr int Version_Col = 2;
constexpr int Whats_Up_Col = 6;
// Detail row r shows column r of the selected news row, so table columns 0 to 5 are the six fields
// named in Detail_Labels.
constexpr int Detail_Rows = 6;
constexpr int Action_Row = 3; // rows of the details grid: Nr., Program, Version, Action, from, to
constexpr int To_Row = 5;
constexpr const char* Detail_Labels[Detail_Rows] = {"Nr.",    "Program", "Version",
                                                    "Action", "from",    "to"};

QString to_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QString Title = QStringLiteral("get NEWS");

} // namespace

News_Page::News_Page(TFormBase& form) : QObject(&form), form_(form) {
    download_ = new News_Download(this);
    // Every date the page reads, for the check label and the due test, goes through today_.
    today_ = [] { return QDate::currentDate(); };

    connect(form.fb_btn_News, &SpeedButton::clicked, this,
            [this] { fb_btn_NewsClick(form_.fb_btn_News); });
    // A single click already fills the details, so the double-click connection only repeats it.
    connect(form.fb_SG_News, &TSGX::cellClicked, this, [this] { fb_SG_NewsDblClick(); });
    connect(form.fb_SG_News, &TSGX::cellDoubleClicked, this, [this] { fb_SG_NewsDblClick(); });
    connect(form.fb_sg_VE, &TSGX::cellDoubleClicked, this, [this] { fb_memDblClick(); });
    // Double-clicks on both labels and on the memo, and the window's Close, all reach eventFilter.
    form.fb_lab_07->installEventFilter(this);
    form.fb_lab_13->installEventFilter(this);
    form.fb_mem->viewport()->installEventFilter(this);
    form.installEventFilter(this);

    // While the action cell is neither empty nor DONE in upper case, rows Action to To are
    // coloured with grid colour 7. For example, "goto hp" becomes "GOTO HP", so rows 3 to 5 are
    // marked.
    form.fb_sg_VE->Set_Format_Cell_Handler([](TSGX& grid, int col, int row, Cell_Format& format,
                                              unsigned state) {
        Table_Grid& g = grid.Grid();
        Format_Cell(g, col, row, format, state);
        const std::string action = Upper_Ascii(g.Cell(1, Action_Row));
        if (col == 1 && row >= Action_Row && row <= To_Row && !action.empty() && action != "DONE")
            Set_Cell_Color(g, -1, row, Grid_Color(7), format);
    });
    // The details stay read-only until set_edit_mode turns editing on.
    form.fb_sg_VE->Set_Editing(false);

    connect(form.fb_ed_NewsURL, &QLineEdit::editingFinished, this, &News_Page::fb_ed_NewsURLExit);
    // The address is shown first, then the current row, and only then may the due check start a
    // download.
    form.hooks().news_check = [this] {
        address_in_use_ = news_address();
        form_.fb_ed_NewsURL->setText(address_in_use_);
        fb_SG_NewsDblClick();
        startup_check();
    };
}

News_Page::~News_Page() = default;

// The address in use wins; otherwise the settings file is read, and a missing key or unreadable
// file gives Default_News_Address.
QString News_Page::news_address() const {
    if (!address_in_use_.isEmpty())
        return address_in_use_;
    IniFile ini;
    (void)IniFile::load(form_.settings_file(), ini); // an unreadable file gives the default
    return to_qt(ini.read("News", "Address", Default_News_Address));
}

void News_Page::fb_ed_NewsURLExit() {
    QLineEdit* field = form_.fb_ed_NewsURL;
    QString text = field->text().trimmed();
    if (text.isEmpty())
        text = to_qt(Default_News_Address); // an emptied field means the program's own address
    if (text == address_in_use_) {
        field->setText(text);
        return;
    }
    if (const QString problem = News_Address_Problem(QUrl(text, QUrl::StrictMode));
        !problem.isEmpty()) {
        // A rejected address puts the one in use back into the field.
        field->setText(address_in_use_);
        form_.facade().M_Error(Title, QStringLiteral("^C:") + problem +
                                          QStringLiteral("\r\nThe news address is not changed."));
        return;
    }
    field->setText(text);
    address_in_use_ = text;
    // Here the new address holds only for this run.
    if (form_.settings_kept_in_memory())
        return;
    IniFile ini;
    FileResult r = IniFile::load(form_.settings_file(), ini);
    // The file is written only when it loaded and the key was set; only a load or save failure is
    // reported. The address is already adopted either way.
    if (r && ini.set("News", "Address", text.toStdString()))
        r = ini.save(form_.settings_file());
    if (!r)
        form_.facade().S_Error(QStringLiteral("Settings"), QStringLiteral("^C:") + to_qt(r.error));
}

void News_Page::cancel_download() {
    if (!downloading_)
        return;
    // This marks the cancel as the user's, so the cancelled reply is reported, unlike an abort
    // from closing.
    user_cancelled_ = true;
    download_->abort();
}

std::string News_Page::news_file() const {
    return form_.data_dir() + std::string(News_File_Name);
}

std::string News_Page::fresh_file() const {
    return form_.data_dir() + std::string(Fresh_News_File_Name);
}

bool News_Page::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        if (event->type() == QEvent::Close) {
            // Closing the window ends a download that is still waiting.
            closing_ = true;
            download_->abort();
        }
        // Returning false lets the window close as usual.
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == form_.fb_lab_07 || watched == form_.fb_lab_13) {
            fb_lab_07DblClick();
            // Both labels switch the edit mode; true keeps the label from seeing the double-click.
            return true;
        }
        // While the memo is being edited, a double-click selects a word as in any editor.
        if (watched == form_.fb_mem->viewport() && !edit_mode_) {
            fb_memDblClick();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Download and take-over

void News_Page::fb_btn_NewsClick(QObject* sender) {
    if (downloading_)
        return; // one download at a time; the button is disabled meanwhile anyway
    form_.facade().Reset_Btn_Status(sender);
    // news_received_ is set by fb_HGetDoneFile and cleared by fb_HGetError; the take-over below
    // needs it.
    news_received_ = false;
    user_cancelled_ = false;
    const QUrl url(news_address());
    // get() returns only when the download ends, and the timer and Escape action act only while it
    // waits, so the button may vanish meanwhile; QPointer then reads null.
    QPointer<QWidget> button = form_.fb_btn_News;
    downloading_ = true;
    button->setEnabled(false);
    // A sign of life while the server is silent: the address and the seconds so far; Escape
    // stops the download.
    const QString checking = QStringLiteral("^C:checking ") + url.toString() +
                             QStringLiteral(" …\r\n%1 s\r\n( Escape cancels )");
    form_.facade().Progress(Title, checking.arg(0));
    QElapsedTimer elapsed;
    elapsed.start();
    // Looked at five times a second: a timer of a whole second may fire a little early (Qt lets
    // coarse timers do so) and would show the same second twice.
    QTimer seconds;
    qint64 shown_seconds = 0;
    // The lambda reads these locals by reference; it runs only while get() waits, before they end.
    // For example, at 2.4 s now is 2, which differs from the 1 shown, so "2 s" appears.
    connect(&seconds, &QTimer::timeout, this, [&] {
        const qint64 now = elapsed.elapsed() / 1000;
        if (now == shown_seconds)
            return;
        shown_seconds = now;
        // The user may have closed the progress dialog; then nothing is updated.
        if (TDlgs* d = form_.dialog(); d && d->isVisible())
            d->Replace_Text(checking.arg(now));
    });
    seconds.start(200);
    // Escape cancels only during this call; the empty action afterwards removes it.
    form_.set_escape_action([this] { cancel_download(); });
    News_Reply reply = download_->get(url, News_Timeout_Ms, static_cast<qint64>(News_Max_Bytes));
    form_.set_escape_action({});
    seconds.stop();
    downloading_ = false;
    if (button)
        button->setEnabled(true);
    // closing_ is set by eventFilter when the window closes.
    if (closing_)
        return; // the window is closing: nothing to tell and nothing to take over
    form_.facade().Mess(QString(), QString(), 0);
    if (reply.cancelled) {
        // A cancel that Escape did not start passes silently.
        if (user_cancelled_)
            form_.facade().S_Mess(Title, QStringLiteral("^C:The download was cancelled."));
        return;
    }
    if (!reply.ok) {
        fb_HGetError(reply.error);
        return;
    }
    // The body is copied with its exact size, so bytes after a zero byte are kept.
    const std::string body(reply.body.constData(), static_cast<std::size_t>(reply.body.size()));
    // The table is checked before anything is written, so a bad reply leaves every file as it was.
    if (FileResult table = Check_News_Table(body); !table) {
        fb_HGetError(to_qt(table.error));
        return;
    }
    const std::string fresh = fresh_file();
    if (FileResult saved = Write_File_Atomic(fresh, body); !saved) {
        fb_HGetError(to_qt(saved.error));
        return;
    }
    fb_HGetDoneFile(to_qt(fresh), static_cast<qint64>(body.size()));
    if (!news_received_)
        return;

    const std::string table = news_file();
    std::string old;
    // A missing table leaves old empty, so any checked body counts as news.
    if (File_Exists(table)) {
        if (FileResult r = Read_File(table, old); !r) {
            fb_HGetError(to_qt(r.error));
            return;
        }
    }
    // Same bytes: nothing changes, but the check date is still recorded for the due test.
    if (old == body) {
        form_.facade().S_Mess(Title, QStringLiteral("^C:NO NEWS !"));
        checked_today();
        return;
    }
    // The old table stays beside the new one, and the new one replaces it whole.
    if (File_Exists(table)) {
        if (FileResult r =
                Write_File_Atomic(form_.data_dir() + std::string(News_Backup_File_Name), old);
            !r) {
            fb_HGetError(to_qt(r.error));
            return;
        }
    }
    if (FileResult r = Write_File_Atomic(table, body); !r) {
        fb_HGetError(to_qt(r.error));
        return;
    }
    // The replaced table is shown, loaded, sorted, and its date recorded.
    form_.Show_Page(form_.fb_pc_upgrade);
    reload_table();
    form_.facade().S_Mess(Title, QStringLiteral("^C:real NEWS ..."));
    checked_today();
}

// Both arguments are ignored; only the flag and the message matter.
void News_Page::fb_HGetDoneFile(const QString&, qint64) {
    form_.facade().S_Mess(
        Title, QStringLiteral("^C:File found\r\n... converting ...\r\n... displaying !"));
    news_received_ = true;
}

void News_Page::fb_HGetError(const QString& why) {
    // Clearing the flag stops the take-over in fb_btn_NewsClick.
    news_received_ = false;
    QString text = QStringLiteral("not able to download the Datafile\r\nplease contact the Author");
    if (!why.isEmpty())
        text += QStringLiteral("\r\n( ") + why + QStringLiteral(" )");
    form_.facade().L_Error(Title, text);
}

void News_Page::reload_table() {
    Table_Grid& g = form_.fb_SG_News->Grid();
    if (FileResult r = Load_Table(g); !r)
        form_.facade().S_Error(QStringLiteral("Load Table"), to_qt(r.error));
    // Purge and sort also run after a failed load, on whatever the grid holds.
    Purge_Table(g);
    Sort_Descending(g, Version_Col, form_.news_sort_options());
    // After the descending sort, row 1 holds the highest version; selecting it and refreshing
    // shows its details.
    g.Set_Current(Version_Col, 1);
    fb_SG_NewsDblClick();
}

void News_Page::checked_today() {
    const QDate d = today_();
    // The label holds the last check date; startup_check reads it back as text for the due test.
    form_.fb_lab_19->setText(to_qt(Format_Check_Date({d.year(), d.month(), d.day()})));
}

void News_Page::startup_check() {
    // Without the automatic-check box nothing is downloaded at start.
    if (!form_.fb_chk_www->isChecked())
        return;
    const QDate d = today_();
    // A download is started when News_Check_Due finds that the label's date lies the spin box's
    // number of days back. The null sender marks the start as not coming from the button.
    if (News_Check_Due(form_.fb_lab_19->text().toStdString(), {d.year(), d.month(), d.day()},
                       form_.fb_se_Days->value()))
        fb_btn_NewsClick(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Details and edit mode

void News_Page::fb_SG_NewsDblClick() {
    Table_Grid& news = form_.fb_SG_News->Grid();
    // The header row and a current row past the end show nothing.
    if (In_Header_Row(news) || news.Current_Row() >= news.Row_Count())
        return;
    // In edit mode a click in column 0 appends a row; the details still show the current row.
    if (edit_mode_ && news.Current_Col() == 0)
        Append_Row(news);
    Table_Grid& ve = form_.fb_sg_VE->Grid();
    // The details grid grows to at least six rows and two columns, label and value.
    if (ve.Row_Count() < Detail_Rows)
        ve.Set_Row_Count(Detail_Rows);
    if (ve.Col_Count() < 2)
        ve.Set_Col_Count(2);
    const int row = news.Current_Row();
    for (int r = 0; r < Detail_Rows; ++r) {
        ve.Set_Cell(0, r, Detail_Labels[r]);
        ve.Set_Cell(1, r, news.Cell(r, row));
    }
    Apply_Widths(ve);
    form_.fb_mem->clear();
    form_.fb_mem->setPlainText(Bytes_To_Text(Whats_Up_Memo_Text(news.Cell(Whats_Up_Col, row))));
    form_.fb_sg_VE->viewport()->update();
}

// The second label, the details grid and the memo all follow this one flag.
void News_Page::set_edit_mode(bool on) {
    edit_mode_ = on;
    form_.fb_lab_13->setVisible(on);
    form_.fb_sg_VE->Set_Editing(on);
    form_.fb_mem->setReadOnly(!on);
}

void News_Page::fb_lab_07DblClick() {
    Table_Grid& news = form_.fb_SG_News->Grid();
    // Outside edit mode the double-click only enters it, and only on a data row.
    if (!edit_mode_) {
        if (In_Data_Row(news))
            set_edit_mode(true);
        return;
    }
    if (!In_Data_Row(news)) {
        // Leaving on a non-data row writes nothing back.
        set_edit_mode(false);
        return;
    }
    const int row = news.Current_Row();
    // An unchanged memo keeps the stored text as it is; a changed one is stored only when it
    // reads back the same, else the edit mode stays on so that nothing typed is lost.
    const std::string stored = news.Cell(Whats_Up_Col, row);
    const std::string shown = Whats_Up_Memo_Text(stored);
    // Text_To_Bytes gets the shown text as reference, so the comparison is made in the table's
    // bytes.
    const std::string memo = Text_To_Bytes(form_.fb_mem->toPlainText(), shown);
    const std::optional<std::string> whats_up =
        memo == shown ? std::optional<std::string>(stored) : Whats_Up_From_Memo(memo);
    // A refused memo keeps the edit mode on, with the error shown.
    if (!whats_up) {
        form_.facade().S_Error(QStringLiteral("what's up"),
                               QStringLiteral("^C:") + to_qt(Whats_Up_Refusal_Text));
        return;
    }
    set_edit_mode(false);
    const Table_Grid& ve = form_.fb_sg_VE->Grid();
    // Details rows 0 to 5 go back into columns 0 to 5, then the what's-up text into column 6.
    for (int r = 0; r < Detail_Rows; ++r)
        news.Set_Cell(r, row, ve.Cell(1, r));
    news.Set_Cell(Whats_Up_Col, row, *whats_up);
    // Purging drops the rows an edit round left empty, so the file does not grow by one each time.
    if (FileResult r = Save_Table(news); !r)
        form_.facade().S_Error(QStringLiteral("Save Table"), to_qt(r.error));
    // The save comes before the sort, so the file keeps the grid's order at saving time.
    Sort_Descending(news, Version_Col, form_.news_sort_options());
}

void News_Page::fb_memDblClick() {
    // In edit mode the double-click belongs to the editor, not to the action.
    if (edit_mode_)
        return;
    const Table_Grid& ve = form_.fb_sg_VE->Grid();
    const std::string action = Upper_Ascii(ve.Cell(1, Action_Row));
    if (action == "GOTO HP") {
        // GOTO HP opens the To row as an address; any action other than GOTO HP and DONE does
        // nothing.
        if (Open_Result opened = Open_Address(Bytes_To_Text(ve.Cell(1, To_Row))); !opened) {
            form_.facade().S_Error(QStringLiteral("Start the Internet-Browser"), opened.error);
            return;
        }
        form_.facade().M_Mess(QStringLiteral("Start the Internet-Browser"),
                              QStringLiteral("^C:... this may take a while\r\n"
                                             "( depending on your system )"));
    } else if (action == "DONE") {
        form_.facade().M_Mess(QStringLiteral("DONE !"), QStringLiteral("^C:no action provided"));
    }
}

} // namespace parvex
