// The main window's cross-reference in the browser: offered after a run of the selected file,
// written into the work-data folder, opened with the desktop's browser, and where no browser can
// be started the message says where the site is.
#include "window/form1.h"

#include "platform/open_document.h"
#include "png_dump.h"
#include "temp_dir.h"
#include "widgets/speed_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

using namespace parvex;
using parvex::test::TempDir;
namespace fs = std::filesystem;

TEST(Form1Site, OffersTheListedSourceInTheBrowser) {
    TempDir prog, src;
    const auto file = src.write("unit1.pas", "unit Unit1;\nprocedure P;\nbegin\nend;\nend.\n");
    TDlgs dialog;
    TForm1 form(prog.dir(), &dialog);
    dialog.setMainWindow(&form);
    dialog.setModalHook([](TDlgs& d) { d.xdlg_btn_OK->click(); });
    form.show();
    QApplication::processEvents();
    std::vector<QUrl> opened;
    bool browser = true;
    Set_Document_Opener([&](const QUrl& url) {
        opened.push_back(url);
        return browser;
    });
    form.ui.fne_SRC->setText(QString::fromStdString(file.string()));
    EXPECT_FALSE(form.ui.btn_XRef->isEnabled()); // nothing listed yet
    form.ui.btn_Work->click();
    ASSERT_TRUE(form.ui.btn_XRef->isEnabled());
    test::save_png(form, "form1-site-button");
    form.ui.btn_XRef->click();
    const fs::path page = fs::path(form.session().data_dir()) / "Cross-Reference/s/unit1.pas.html";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_TRUE(fs::exists(page));
    EXPECT_TRUE(fs::exists(page.parent_path().parent_path() / "index.html"));
    // No browser: the message names the page, and the site stays.
    browser = false;
    form.ui.btn_XRef->click();
    EXPECT_EQ(dialog.xdlg_ed_Copy->text().toStdString(), page.string());
    EXPECT_NE(dialog.messageText().toStdString().find("No Browser could be started"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(page));
    // The opener starts but finds no browser: told as well, once it has ended.
    Set_Document_Opener({});
    Set_Opener_Command({"sh", "-c", "echo 'xdg-open: no method available' >&2; exit 3", "x"});
    std::vector<QString> told;
    dialog.setModalHook([&](TDlgs& d) {
        told.push_back(d.messageText() + "|" + d.xdlg_ed_Copy->text());
        d.xdlg_btn_break_OK->click();
    });
    form.ui.btn_XRef->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains("No Browser could be started")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("The Cross-Reference is in")) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("|" + QString::fromStdString(page.string())));
    Set_Opener_Command({});
    test::save_png(dialog, "form1-site-no-browser");
    // Another file: offered again only after its run.
    const auto other = src.write("unit2.pas", "unit Unit2;\nend.\n");
    form.ui.fne_SRC->setText(QString::fromStdString(other.string()));
    EXPECT_FALSE(form.ui.btn_XRef->isEnabled());
    Set_Document_Opener({});
    dialog.setModalHook({});
    form.close();
}

TEST(Form1Site, TheBrowserShowsTheProjectAndEscapeStopsIt) {
    TempDir prog, proj;
    proj.write(".git/HEAD", "ref: refs/heads/main\n");
    const auto main = proj.write("main.pas", "program Main;\nuses Tools;\nbegin\nend.\n");
    proj.write("lib/tools.pas", "unit Tools;\ninterface\nimplementation\nend.\n");
    TDlgs dialog;
    TForm1 form(prog.dir(), &dialog);
    dialog.setMainWindow(&form);
    dialog.setModalHook([](TDlgs& d) { d.xdlg_btn_OK->click(); });
    form.show();
    QApplication::processEvents();
    std::vector<QUrl> opened;
    Set_Document_Opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    form.ui.fne_SRC->setText(QString::fromStdString(main.string()));
    form.ui.btn_Work->click();
    ASSERT_TRUE(form.ui.btn_XRef->isEnabled());
    const fs::path site = fs::path(form.session().data_dir()) / "Cross-Reference";

    // Escape while the pages are written: nothing written, nothing opened.
    QTimer::singleShot(0, &form, [&] { QTest::keyClick(&form, Qt::Key_Escape); });
    form.ui.btn_XRef->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(site));
    EXPECT_FALSE(dialog.isVisible()); // the progress is taken down

    form.ui.btn_XRef->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              QUrl::fromLocalFile(QString::fromStdString((site / "s/main.pas.html").string())));
    EXPECT_TRUE(fs::exists(site / "s/lib/tools.pas.html")); // the rest of the project too
    Set_Document_Opener({});
    dialog.setModalHook({});
    form.close();
}
