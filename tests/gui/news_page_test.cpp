// "News / Upgrade" against a small HTTP server on 127.0.0.1 that the test runs itself: take-over,
// refusals, the start-up check, the details, the edit mode and the actions.
#include "frame_stand_in.h"

#include "frame/ini_file.h"
#include "news/news_download.h"
#include "news/news_page.h"
#include "news/news_rules.h"
#include "platform/open_document.h"
#include "png_dump.h"
#include "tables/table_format.h"
#include "tables/table_procs.h"
#include "temp_dir.h"
#include "widgets/sgx.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using namespace parvex;
using parvex::test::StandInForm;
namespace fs = std::filesystem;

namespace {

// The local table the program folder starts with, in its stored form: a header row, then rows
// ended by CRLF with "|" between the columns. In the "what's up" column "~~" ends each line of
// text, so the test at the start expects "second~~more~~" to show as the two lines "second" and
// "more".
const std::string Table_1 = "Nr.|Program|Version|Action|from|to|what's up|m4D\r\n"
                            "1|Parvex|01.00|DONE|team|installed|first~~|False\r\n"
                            "2|Parvex|02.00|GOTO HP|team|https://www.parvex.example.org/|"
                            "second~~more~~|False\r\n";
// Table_1 with one more row, version 03.00, so a download that delivers it differs from the local
// table and its entry sorts to the top.
const std::string Table_2 = Table_1 + "3|Parvex|03.00|GOTO HP|team|https://www.parvex.example.org/"
                                      "|third~~|False\r\n";

// Answers every request on its connection with the status and body it holds at that moment.
class Local_Http : public QObject {
public:
    // Port 0 lets the system pick a free port, and url() reads it back, so tests do not clash over
    // a fixed port.
    Local_Http() {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several pending connections, so they are
            // taken in a loop until none is left.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Each connection gets its own buffer, shared with the lambda so it lasts across
                // calls and can gather a request that arrives in pieces.
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    // A request counts as complete once the blank line after the headers is in; no
                    // body is read, which is enough for the GET the page sends.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // Recorded before any answer so tests can check the request line and headers;
                    // the buffer is cleared so a further request on the same connection starts
                    // empty.
                    requests.push_back(*buffer);
                    buffer->clear();
                    // Runs while the client still waits for the answer, so a test can look at the
                    // page in mid-download, click again, close the form or press Escape.
                    if (on_request)
                        on_request();
                    // With answer off, the connection stays open and silent, which is how the
                    // time-limit and cancel tests get a server that never replies.
                    if (!answer)
                        return;
                    // Status line and headers are built from the fields as they are at this
                    // request, so a test can change them between two clicks.
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                                      "\r\nContent-Type: " + content_type + "\r\n";
                    // Without Content-Length the client learns the size only as the bytes arrive,
                    // which is how the streamed oversize case is made.
                    if (send_length)
                        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                    // Each exchange ends after one answer: the header says so and the server side
                    // disconnects once the data is written.
                    s->write(head + "Connection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                // The socket is deleted once the client has gone, so sockets do not pile up over
                // many requests.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/news.dat").arg(server.serverPort());
    }

    QTcpServer server;
    // Fields a test sets before a click to shape the next answer; they are read anew at each
    // request.
    int status = 200;
    QByteArray reason = "OK";
    QByteArray content_type = "text/plain";
    QByteArray body;
    bool send_length = true;
    bool answer = true;
    std::function<void()> on_request;
    // The head of each complete request, in the order they arrived.
    std::vector<QByteArray> requests;
};

struct NewsTest : ::testing::Test {
    test::TempDir prog;
    TDlgs dlg;
    Local_Http http;
    // Filled side by side, one title and one text per modal dialog, so shown() can pair them by
    // index.
    std::vector<QString> titles, texts;
    // The addresses the page asked to open, caught here instead of starting a browser.
    std::vector<QUrl> opened;
    std::unique_ptr<StandInForm> form;
    News_Page* page = nullptr;

    NewsTest() {
        // Records the dialog, then clicks its break-OK button if that one is visible and OK
        // otherwise, so no modal dialog blocks a test.
        dlg.setModalHook([this](TDlgs& d) {
            titles.push_back(d.titleText());
            texts.push_back(d.messageText());
            (d.xdlg_btn_break_OK->isVisible() ? d.xdlg_btn_break_OK : d.xdlg_btn_OK)->click();
        });
        // Reports each address as opened, so the actions can be checked without a browser.
        Set_Document_Opener([this](const QUrl& u) {
            opened.push_back(u);
            return true;
        });
        // Default start: Table_1 as the local table, the start-up check off and the address of the
        // local server; tests change these before start() so the form reads their values.
        prog.write("GUI/Data/HP-News.dat", Table_1);
        settings("fb_chk_www_Checked", "False");
        news_setting(http.url().toStdString());
    }
    // The opener and the modal hook capture this fixture, so both are cleared before it is
    // destroyed.
    ~NewsTest() override {
        Set_Document_Opener({});
        dlg.setModalHook({});
        dlg.hide();
    }
    std::string ini_name() const { return prog.dir() + "parvex_gui_tests.INI"; }
    // Writes one key of section TForm1 into the settings file; any failure to load, set or save
    // stops the test.
    void settings(const std::string& key, const std::string& value) {
        IniFile ini;
        ASSERT_TRUE(IniFile::load(ini_name(), ini));
        ASSERT_TRUE(ini.set("TForm1", key, value));
        ASSERT_TRUE(ini.save(ini_name()));
    }
    void news_setting(const std::string& address) {
        IniFile ini;
        ASSERT_TRUE(IniFile::load(ini_name(), ini));
        ASSERT_TRUE(ini.set("News", "Address", address));
        ASSERT_TRUE(ini.save(ini_name()));
    }
    // The form reads the settings when it is built, so all settings must be written before this.
    // Today is fixed at 2026-12-10 so the date of the last check is known; pending events run
    // before the test looks at the page.
    void start() {
        form = std::make_unique<StandInForm>(prog.dir(), &dlg);
        page = new News_Page(*form);
        page->setToday([] { return QDate(2026, 12, 10); });
        form->show();
        QCoreApplication::processEvents();
    }
    // The raw bytes of the local table, so tests compare line ends and separators exactly.
    std::string table_file() const { return prog.read("GUI/Data/HP-News.dat"); }
    Table_Grid& news() { return form->fb_SG_News->Grid(); }
    Table_Grid& details() { return form->fb_sg_VE->Grid(); }
    // True when some recorded dialog has exactly this title and a text that contains the given
    // part.
    bool shown(const QString& title, const QString& text) const {
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == title && texts[i].contains(text))
                return true;
        return false;
    }
};

} // namespace

TEST_F(NewsTest, StartShowsTheNewestEntryAndItsDetails) {
    start();
    // Table_1 lists 01.00 first, so 02.00 in the first data row shows the sorting.
    EXPECT_EQ(news().Cell(2, 1), "02.00"); // sorted by Version, descending
    EXPECT_EQ(news().Current_Row(), 1);
    // The details grid holds the field names in column 0 and the current entry's values in column
    // 1, one row per table column: row 2 Version, row 3 Action, row 5 "to".
    EXPECT_EQ(details().Cell(0, 3), "Action");
    EXPECT_EQ(details().Cell(1, 3), "GOTO HP");
    EXPECT_EQ(details().Cell(1, 5), "https://www.parvex.example.org/");
    EXPECT_EQ(form->fb_mem->toPlainText(), "second\nmore"); // no empty line after the last
    EXPECT_FALSE(page->edit_mode());
    // fb_lab_13 is shown only in edit mode.
    EXPECT_TRUE(form->fb_lab_13->isHidden());
    EXPECT_TRUE(http.requests.empty()); // the start-up check is off
    // A click on another entry shows its details.
    news().Set_Current(2, 2);
    // The current cell is set and then the click signal emitted, as a real click would do both.
    emit form->fb_SG_News->cellClicked(2, 2);
    EXPECT_EQ(details().Cell(1, 2), "01.00");
    EXPECT_EQ(form->fb_mem->toPlainText(), "first");
    news().Set_Current(2, 1);
    emit form->fb_SG_News->cellDoubleClicked(2, 1);
    EXPECT_EQ(details().Cell(1, 2), "02.00");
    // The picture is for a person to look at; the test only checks that save_png returned a
    // non-empty result.
    form->Show_Page(form->fb_pc_upgrade);
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::save_png(*form, "news_page").isEmpty());
}

TEST_F(NewsTest, ChangedFileIsTakenOverWithABackup) {
    start();
    http.body = QByteArray::fromStdString(Table_2);
    // The About page is shown at the click, so the check below proves that a take-over switches to
    // the upgrade page.
    form->Show_Page(form->fb_pcAbout);
    // The download runs to its end before this returns, so all checks below see the finished
    // state.
    page->fb_btn_NewsClick();
    ASSERT_EQ(http.requests.size(), 1u);
    const QByteArray& request = http.requests[0];
    EXPECT_TRUE(request.startsWith("GET /news.dat HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("User-Agent: UtilMind HTTPGet\r\n"));
    EXPECT_TRUE(request.contains("Accept: */*\r\n"));
    EXPECT_TRUE(request.contains("Cache-Control: no-cache\r\n"));

    // Take-over: the download replaces the local table byte for byte, the old table goes to
    // "-SAVED" and the download is also kept as news.dat.
    EXPECT_EQ(table_file(), Table_2);
    EXPECT_EQ(prog.read("GUI/Data/HP-News.dat-SAVED"), Table_1);
    EXPECT_EQ(prog.read("GUI/Data/news.dat"), Table_2);
    EXPECT_TRUE(shown("get NEWS", "File found"));
    EXPECT_TRUE(shown("get NEWS", "real NEWS ..."));
    // The date of the last check becomes the fixed today, written as year-month-day.
    EXPECT_EQ(form->fb_lab_19->text(), "2026-12-10");
    EXPECT_EQ(news().Cell(2, 1), "03.00");
    EXPECT_EQ(details().Cell(1, 2), "03.00");
    EXPECT_EQ(form->fb_PC_GUI->currentWidget(), form->fb_pc_upgrade);
    EXPECT_TRUE(form->fb_btn_News->isEnabled());
    EXPECT_TRUE(page->news_received());
}

TEST_F(NewsTest, TheLogKeepsTheAnswerOfACheckNotItsProgress) {
    start();
    // The log is opened before the check so it receives what the check writes.
    dlg.log().LogFile_Name = prog.dir() + "Check-Log.txt";
    dlg.log().Log_Enabled = true;
    dlg.Open_Log();
    http.body = QByteArray::fromStdString(Table_1);
    page->fb_btn_NewsClick();
    ASSERT_TRUE(shown("get NEWS", "NO NEWS !"));
    const std::string log = prog.read("Check-Log.txt");
    EXPECT_NE(log.find("NO NEWS !"), std::string::npos) << log;
    // The progress texts shown while waiting ("checking", "Escape cancels") must stay out of the
    // log.
    EXPECT_EQ(log.find("checking"), std::string::npos) << log;
    EXPECT_EQ(log.find("Escape cancels"), std::string::npos) << log;
}

TEST_F(NewsTest, IdenticalFileIsNotTakenOverButSameSizeDifferentBytesIs) {
    start();
    http.body = QByteArray::fromStdString(Table_1);
    page->fb_btn_NewsClick();
    EXPECT_TRUE(shown("get NEWS", "NO NEWS !"));
    // An identical download is not taken over, so no backup is made.
    EXPECT_FALSE(fs::exists(prog.path() / "GUI/Data/HP-News.dat-SAVED"));
    EXPECT_EQ(form->fb_lab_19->text(), "2026-12-10"); // a successful check all the same

    // Replacing "first" by "FIRST" keeps the size, so the page must compare the bytes and not just
    // the length.
    std::string same_size = Table_1;
    same_size.replace(same_size.find("first"), 5, "FIRST");
    ASSERT_EQ(same_size.size(), Table_1.size());
    http.body = QByteArray::fromStdString(same_size);
    // Cleared so shown() sees only the second check.
    titles.clear();
    texts.clear();
    page->fb_btn_NewsClick();
    EXPECT_TRUE(shown("get NEWS", "real NEWS ..."));
    EXPECT_EQ(table_file(), same_size);
    EXPECT_EQ(prog.read("GUI/Data/HP-News.dat-SAVED"), Table_1);
}

TEST_F(NewsTest, FailuresKeepTableAndDate) {
    // "why" is a part the failure message must contain, in any case; "dead" points the address at
    // a port nobody listens on.
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool send_length;
        bool dead;
        const char* why;
    } cases[] = {
        {"404 page", 404, "<html><body>404 Not Found</body></html>", true, false, "404"},
        {"error page with 200", 200, "<html><body>moved</body></html>", true, false, "columns"},
        {"oversized, announced", 200, QByteArray(int(News_Max_Bytes) + 1, 'x'), true, false,
         "larger"},
        {"oversized, streamed", 200, QByteArray(int(News_Max_Bytes) + 4096, 'x'), false, false,
         "larger"},
        {"dead server", 200, {}, true, true, "refused"},
    };
    // The dead case comes last, because the address it sets stays in place for later clicks.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        titles.clear();
        texts.clear();
        http.status = c.status;
        http.reason = c.status == 200 ? "OK" : "Not Found";
        http.content_type = "text/html";
        http.body = c.body;
        http.send_length = c.send_length;
        if (c.dead) {
            // A port taken and closed again has nobody listening, so the connection is refused.
            QTcpServer gone;
            ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
            const quint16 port = gone.serverPort();
            gone.close();
            // The address as the user gives it: in the page's field.
            form->fb_ed_NewsURL->setText(QStringLiteral("http://127.0.0.1:%1/news.dat").arg(port));
            // editingFinished is the signal the page takes the typed address on.
            emit form->fb_ed_NewsURL->editingFinished();
        }
        page->fb_btn_NewsClick();
        // Each failure gives exactly one dialog.
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0], "get NEWS");
        EXPECT_TRUE(texts[0].contains("not able to download the Datafile"))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(c.why, Qt::CaseInsensitive)) << texts[0].toStdString();
        // A failed check changes nothing: the table stays, no news.dat is written and the
        // last-check date keeps its start value.
        EXPECT_EQ(table_file(), Table_1);
        EXPECT_FALSE(fs::exists(prog.path() / "GUI/Data/news.dat"));
        EXPECT_EQ(form->fb_lab_19->text(), "01.01.1980");
        EXPECT_FALSE(page->news_received());
        EXPECT_TRUE(form->fb_btn_News->isEnabled());
    }
}

TEST_F(NewsTest, OnlyWebAddressesAreFetched) {
    // Set before start() so the page reads it from the settings.
    news_setting("file:///etc/hostname");
    start();
    page->fb_btn_NewsClick();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_TRUE(texts[0].contains("not an http or https address"));
    EXPECT_EQ(table_file(), Table_1);
}

TEST_F(NewsTest, SecondClickDuringADownloadDoesNothingAndClosingAborts) {
    start();
    // With the server silent the download stays running while on_request checks the page.
    http.answer = false;
    bool checked = false;
    http.on_request = [&] {
        EXPECT_TRUE(page->downloading());
        EXPECT_FALSE(form->fb_btn_News->isEnabled());
        page->fb_btn_NewsClick(); // returns at once
        checked = true;
        // Closing the form during the download aborts it, so the outer click returns.
        form->close();
    };
    page->fb_btn_NewsClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_FALSE(page->downloading());
    EXPECT_TRUE(titles.empty()); // a download ended by closing says nothing
    EXPECT_EQ(table_file(), Table_1);
}

TEST_F(NewsTest, StartUpCheckRunsWhenDue) {
    // With today 2026-12-10 and 7 days: 2026-12-03 is 7 days back and due, 2026-12-04 is 6 days
    // back and not due; a date after today, the start value 01.01.1980 and an unreadable date all
    // run the check.
    struct Case {
        const char* last;
        int days;
        bool runs;
    } cases[] = {
        {"01.01.1980", 7, true}, {"2026-12-03", 7, true}, {"2026-12-04", 7, false},
        {"2027-01-01", 7, true}, {"garbage", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        settings("fb_chk_www_Checked", "True");
        settings("fb_lab_19_Caption", c.last);
        settings("fb_se_Days_Value", std::to_string(c.days));
        http.requests.clear();
        http.body = QByteArray::fromStdString(Table_1);
        start();
        EXPECT_EQ(http.requests.size(), c.runs ? 1u : 0u);
        // A check that ran sets the date to today; otherwise the stored date stays.
        EXPECT_EQ(form->fb_lab_19->text().toStdString(), c.runs ? "2026-12-10" : c.last);
        // Closed and reset so the next case builds a fresh form from the new settings.
        form->close();
        form.reset();
    }
}

TEST_F(NewsTest, EditRoundsStoreTheMemoAndAddNoEmptyRows) {
    start();
    // A double-click on fb_lab_07 turns edit mode on: fb_lab_13 shows and the memo becomes
    // writable.
    QTest::mouseDClick(form->fb_lab_07, Qt::LeftButton);
    ASSERT_TRUE(page->edit_mode());
    EXPECT_FALSE(form->fb_lab_13->isHidden());
    EXPECT_FALSE(form->fb_mem->isReadOnly());
    form->fb_mem->setPlainText("one\ntwo");
    // A double-click on fb_lab_13 leaves edit mode too and stores the memo, "one\ntwo" as
    // "one~~two~~".
    QTest::mouseDClick(form->fb_lab_13, Qt::LeftButton);
    EXPECT_FALSE(page->edit_mode());
    EXPECT_TRUE(form->fb_lab_13->isHidden());
    EXPECT_NE(table_file().find("|one~~two~~|"), std::string::npos);

    // Edit rounds that start a new row and leave it empty.
    const std::size_t size = table_file().size();
    for (int round = 0; round < 3; ++round) {
        page->fb_lab_07DblClick();
        ASSERT_TRUE(page->edit_mode());
        news().Set_Current(0, 1);
        page->fb_SG_NewsDblClick(); // Nr. column in edit mode: a new row at the end
        EXPECT_EQ(news().Current_Row(), news().Last_Row_Index());
        // Leaving edit mode with the new row still empty must not change the file.
        page->fb_lab_07DblClick();
        EXPECT_EQ(table_file().size(), size) << "round " << round;
    }
    // Showing the stored text again and leaving changes nothing either.
    news().Set_Current(2, 1);
    page->fb_SG_NewsDblClick();
    page->fb_lab_07DblClick();
    page->fb_lab_07DblClick();
    EXPECT_EQ(table_file().size(), size);
}

TEST_F(NewsTest, ActionsAndTheirColour) {
    start();
    // Fill of the value cell (column 1) in the given details row; Grid_Color(7) marks the cells
    // that stand out.
    auto brush = [&](int row) { return form->fb_sg_VE->Run_Format_Cell(1, row, 0).brush; };
    // "GOTO HP": the Action, from and to cells stand out; a double-click opens the address.
    EXPECT_EQ(brush(3), Grid_Color(7));
    EXPECT_EQ(brush(5), Grid_Color(7));
    EXPECT_NE(brush(2), Grid_Color(7));
    // A double-click on the memo runs the entry's action: for "GOTO HP" a notice dialog, then the
    // "to" address is opened.
    page->fb_memDblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://www.parvex.example.org/"));
    EXPECT_TRUE(shown("Start the Internet-Browser", "this may take a while"));

    // "DONE" (any case): nothing to open, nothing stands out.
    news().Set_Current(2, 2);
    page->fb_SG_NewsDblClick();
    // Lowercase "done" counts as DONE as well.
    details().Set_Cell(1, 3, "done");
    EXPECT_NE(brush(3), Grid_Color(7));
    page->fb_memDblClick();
    EXPECT_TRUE(shown("DONE !", "no action provided"));
    EXPECT_EQ(opened.size(), 1u);

    // Only web and mail addresses are opened.
    details().Set_Cell(1, 3, "GOTO HP");
    // A file address is refused with a dialog and not opened.
    details().Set_Cell(1, 5, "file:///etc/hostname");
    titles.clear();
    texts.clear();
    page->fb_memDblClick();
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Start the Internet-Browser");
    EXPECT_TRUE(texts[0].contains("not opened"));
}

// Whatever the memo held when the edit mode was left shows again exactly, and rounds that
// change nothing leave the stored text as it is; a text the table cannot keep is not stored, and
// the edit mode stays on with what was typed.
TEST_F(NewsTest, TheMemoRoundTripsExactlyThroughTheEditor) {
    start();
    // Memos with "~" next to a line end or with empty lines, which the stored form must keep apart
    // from the "~~" that ends a line.
    for (const QString memo : {QStringLiteral("x~"), QStringLiteral("one\n\n"),
                               QStringLiteral("a~\nb"), QStringLiteral("~\n")}) {
        // Two double-clicks on fb_lab_07 enter edit mode and leave it, storing the memo.
        page->fb_lab_07DblClick();
        ASSERT_TRUE(page->edit_mode());
        form->fb_mem->setPlainText(memo);
        page->fb_lab_07DblClick();
        ASSERT_FALSE(page->edit_mode()) << memo.toStdString();
        const std::string stored = table_file();
        for (int round = 0; round < 3; ++round) {
            // Shows the current entry again, reading the memo back from the table.
            page->fb_SG_NewsDblClick();
            EXPECT_EQ(form->fb_mem->toPlainText(), memo) << round;
            page->fb_lab_07DblClick();
            page->fb_lab_07DblClick();
            EXPECT_EQ(table_file(), stored) << memo.toStdString() << " round " << round;
        }
    }
    // The raw stored form of the last memo, "~\n".
    EXPECT_NE(table_file().find("|~~~~~|"), std::string::npos) << table_file();

    const std::string stored = table_file();
    page->fb_lab_07DblClick();
    // "a~~b" cannot be kept, since "~~" ends a line in the table: the page shows a "what's up"
    // dialog, stays in edit mode with the typed text, and leaves the file as it was.
    form->fb_mem->setPlainText("a~~b");
    page->fb_lab_07DblClick();
    EXPECT_TRUE(page->edit_mode());
    EXPECT_TRUE(shown("what's up", "\"~~\"")) << (texts.empty() ? "" : texts.back().toStdString());
    EXPECT_EQ(form->fb_mem->toPlainText(), "a~~b");
    EXPECT_EQ(table_file(), stored);
    // A single "~" is kept as it is.
    form->fb_mem->setPlainText("a~b");
    page->fb_lab_07DblClick();
    EXPECT_FALSE(page->edit_mode());
    EXPECT_NE(table_file().find("|a~b~~|"), std::string::npos);
}

TEST_F(NewsTest, FirstTableIsTakenOverWithoutABackup) {
    // No local table: the download is taken over without a backup.
    fs::remove(prog.path() / "GUI/Data/HP-News.dat");
    start();
    http.body = QByteArray::fromStdString(Table_2);
    page->fb_btn_NewsClick();
    EXPECT_TRUE(shown("get NEWS", "real NEWS ..."));
    EXPECT_EQ(table_file(), Table_2);
    EXPECT_FALSE(fs::exists(prog.path() / "GUI/Data/HP-News.dat-SAVED"));
    EXPECT_EQ(news().Cell(2, 1), "03.00");
}

// The time limit, shortened: a server that takes the request and never answers.
TEST_F(NewsTest, DownloadGivesUpAtItsTimeLimit) {
    http.answer = false;
    // News_Download is used on its own here, with a short time limit in place of the page's own.
    News_Download download;
    News_Reply reply = download.get(QUrl(http.url()), 200, 1024);
    EXPECT_FALSE(reply.ok);
    EXPECT_FALSE(reply.cancelled);
    EXPECT_TRUE(reply.error.contains("no answer within")) << reply.error.toStdString();
    EXPECT_EQ(http.requests.size(), 1u);
    // Not running once get() has returned.
    EXPECT_FALSE(download.running());
}

TEST_F(NewsTest, ASilentServerShowsTheAddressAndTheSecondsAndEscapeStopsIt) {
    start();
    http.answer = false; // takes the request, says nothing
    QString shown_at_start, shown_later;
    QElapsedTimer t;
    // Polls the message every 50 ms and presses Escape once it shows "1 s", or after 8 s so a
    // failing test still ends.
    http.on_request = [&] {
        shown_at_start = dlg.messageText();
        // Escape once the seconds have moved on (or after a generous while, for the failure).
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, form.get(), [&, poll] {
            shown_later = dlg.messageText();
            if (shown_later.contains("1 s") || t.elapsed() > 8000) {
                poll->stop();
                poll->deleteLater();
                QTest::keyClick(form.get(), Qt::Key_Escape);
            }
        });
        poll->start(50);
    };
    t.start();
    page->fb_btn_NewsClick();
    EXPECT_LT(t.elapsed(), 10000); // not the 30 s time limit
    // At the request the message already shows the address and "0 s".
    EXPECT_TRUE(shown_at_start.contains("checking " + http.url())) << shown_at_start.toStdString();
    EXPECT_TRUE(shown_at_start.contains("0 s")) << shown_at_start.toStdString();
    EXPECT_TRUE(shown_later.contains("1 s")) << shown_later.toStdString();
    // Escape counts as a cancel by the user, with its own message and not the failure message.
    EXPECT_TRUE(page->cancelled_by_user());
    EXPECT_FALSE(page->downloading());
    EXPECT_TRUE(shown("get NEWS", "cancelled"));
    EXPECT_FALSE(shown("get NEWS", "not able to download"));
    EXPECT_TRUE(form->fb_btn_News->isEnabled());
    EXPECT_EQ(table_file(), Table_1);
}

TEST_F(NewsTest, TheNewsAddressFieldTakesWebAddressesOnly) {
    start();
    QLineEdit* field = form->fb_ed_NewsURL;
    EXPECT_EQ(field->text(), http.url()); // from the settings file
    // A refused address leaves the field, the page and the settings file with the address kept
    // before.
    struct Case {
        QString typed;
        QString kept; // what the field and the download use afterwards
        bool refused;
    } cases[] = {
        {"ftp://example.org/news.dat", http.url(), true},
        {"file:///etc/hostname", http.url(), true},
        {"no address at all", http.url(), true},
        {"https://example.org/parvex/news.dat", "https://example.org/parvex/news.dat", false},
        {"", "https://www.parvex.example.org/news.dat", false}, // the program's own address
        {http.url(), http.url(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        titles.clear();
        texts.clear();
        field->setText(c.typed);
        emit field->editingFinished();
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(page->news_address(), c.kept);
        EXPECT_EQ(titles.size(), c.refused ? 1u : 0u);
        if (c.refused)
            EXPECT_TRUE(texts[0].contains("not an http or https address"));
        // The settings file holds the kept address after each case.
        IniFile ini;
        ASSERT_TRUE(IniFile::load(ini_name(), ini));
        EXPECT_EQ(ini.read("News", "Address", ""), c.kept.toStdString());
    }
    // The download goes to the address the field took.
    http.body = QByteArray::fromStdString(Table_2);
    // The last case set the local server's address back, so the download reaches it.
    page->fb_btn_NewsClick();
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(table_file(), Table_2);
}
