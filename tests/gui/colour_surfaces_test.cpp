// Every shipped colour scheme keeps the text of every work pane readable (4.5 : 1 at least), and
// a dark scheme makes the pages and all the panes dark, not only its panels and grids.
#include "all_pages.h"
#include "colors/contrast.h"
#include "language/language_pages.h"
#include "news/news_page.h"
#include "png_dump.h"
#include "tables/table_procs.h"
#include "temp_dir.h"
#include "widgets/gradient_panel.h"
#include "widgets/sgx.h"
#include "widgets/shadow_label.h"
#include "widgets/speed_button.h"
#include "window/form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>

using namespace parvex;
using parvex::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Only red, green and blue are handed on, so alpha plays no part in any contrast check.
Rgb rgb(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

// A colour counts as dark when its relative luminance is below 0.18. The dark-scheme checks apply
// this to page backgrounds and pane bases.
bool dark(const QColor& c) {
    return Relative_Luminance(rgb(c)) < 0.18;
}

// Gives a failure message such as "#000000 on #ffffff", from QColor::name.
QString describe(const QColor& text, const QColor& base) {
    return text.name() + " on " + base.name();
}

// The panes the user reads: lists, memos and fields (grids draw their own cells, the
// information pages are documents with their own colours, a colour field shows its colour).
bool is_pane(const QWidget* w) {
    // These exclusions are tested first, so such widgets stay out even if they would also pass the
    // type test below.
    if (qobject_cast<const TSGX*>(w) || qobject_cast<const QTextBrowser*>(w) ||
        w->property("colorValue").isValid())
        return false;
    // A line edit whose parent is a combo box is left out, so the editor inside an editable combo
    // box is not measured.
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parent()));
}

// What the pane's text is drawn on: its viewport for a scroll area.
QPalette pane_palette(QWidget* w) {
    // A scroll area paints its text on the viewport, so the viewport's palette holds the Base and
    // Text colours to compare.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport()->palette();
    return w->palette();
}

// A label drawn straight on its page (no panel under it): its text against the page.
bool on_page(const QWidget* label, const QWidget* page) {
    // Any gradient panel or self-filling widget between the label and the page paints its own
    // background, so that label is not judged against the page. Running out of parents also ends
    // the walk and counts as on the page.
    for (const QWidget* p = label->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const GradientPanel*>(p) || p->autoFillBackground())
            return false;
    return true;
}

// setCurrentIndex alone does not emit activated, so the signal is emitted by hand to load the
// scheme. processEvents then lets the palette changes settle.
void load_preset(TForm1& f, const QString& name) {
    const int i = f.fb_cb_Predef->findText(name);
    // A fatal assertion here only leaves this helper. The calling test goes on, with the old
    // scheme.
    ASSERT_GE(i, 0) << name.toStdString();
    f.fb_cb_Predef->setCurrentIndex(i);
    f.fb_cb_Predef->activated(i);
    QApplication::processEvents();
}

} // namespace

// Two languages times four schemes. After a listing run fills the panes, every visible and enabled
// pane on every page must reach Normal_Text_Contrast, and so must a label drawn straight on a
// page. Under Dark, page backgrounds and pane bases must also be dark.
TEST(ColourSurfaces, EveryPaneIsReadableAndADarkSchemeDarkensEverySurface) {
    TempDir prog;
    // The shipped data files are copied into a temporary program folder, so the form loads the
    // real schemes, languages and news.
    for (const char* f : {"GUI/Data/Sounds.dat", "GUI/Data/SpS.dat", "GUI/Data/Language.dat",
                          "GUI/Data/Predef.dat", "GUI/Data/HP-News.dat", "GUI/Lang/German.Lng"})
        prog.write(f, test::read_bytes(fs::path(PARVEX_DATA_DIR) / f));
    prog.write("Dont/Tokens-Personal.dat", "WriteLn\r\nBEGIN\r\n");
    // No news check at the start: it would ask the network.
    prog.write("parvex_gui_tests.INI", "[TForm1]\r\nfb_chk_www_Checked=False\r\n");
    const auto src = prog.write("Unit1.pas", "unit Unit1;\n{ a remark }\nprocedure P;\nbegin\n"
                                             "  writeln('text', 42);\nend;\nend.\n");
    TDlgs dialog;
    TForm1 form(prog.dir(), &dialog);
    dialog.setMainWindow(&form);
    // Every message or question raised during the runs presses its centred OK if shown, or else
    // OK, so nothing blocks the loop.
    dialog.setModalHook([](TDlgs& d) {
        (d.xdlg_btn_break_OK->isVisible() ? d.xdlg_btn_break_OK : d.xdlg_btn_OK)->click();
    });
    new News_Page(form);
    new Language_Pages(form);
    form.show();
    QApplication::processEvents();
    // Gives btn_Work a file to list, so the panes hold text.
    form.ui.fne_SRC->setText(QString::fromStdString(src.string()));

    for (const char* language : {"US English", "German"}) {
        SCOPED_TRACE(language);
        Table_Grid& languages = form.fb_sg_Lang->Grid();
        // The language row must be found before L01 applies it. The current-language label then
        // confirms the switch.
        ASSERT_TRUE(Find_Row(languages, 0, language));
        form.fb_btn_L01->click();
        ASSERT_EQ(form.fb_labX_cLang->text().toStdString(), language);
        for (const char* scheme : {"Classic", "Light", "Dark", "High Contrast"}) {
            SCOPED_TRACE(scheme);
            load_preset(form, scheme);
            form.ui.btn_Work->click(); // the panes hold text to look at
            // Only "Dark" is held to the darkness checks. The other schemes are checked for
            // contrast alone.
            const bool dark_scheme = QString(scheme) == "Dark";
            int panes = 0;
            for (QWidget* page : test::all_pages(&form)) {
                form.Show_Page(page);
                QApplication::processEvents();
                const QString where = page->objectName();
                if (dark_scheme) {
                    EXPECT_TRUE(dark(page->palette().color(QPalette::Window)))
                        << where.toStdString() << ": page background "
                        << page->palette().color(QPalette::Window).name().toStdString();
                }
                for (QWidget* w : page->findChildren<QWidget*>()) {
                    // isVisibleTo is judged against the form, so a widget counts as soon as its
                    // page is shown.
                    if (!w->isVisibleTo(&form) || !w->isEnabled())
                        continue;
                    if (is_pane(w)) {
                        ++panes;
                        const QPalette pal = pane_palette(w);
                        const QColor base = pal.color(QPalette::Base);
                        const QColor text = pal.color(QPalette::Text);
                        EXPECT_GE(Contrast_Ratio(rgb(text), rgb(base)), Normal_Text_Contrast)
                            << w->objectName().toStdString() << " on " << where.toStdString()
                            << ": " << describe(text, base).toStdString();
                        if (dark_scheme) {
                            EXPECT_TRUE(dark(base))
                                << w->objectName().toStdString() << " on " << where.toStdString()
                                << ": " << base.name().toStdString();
                        }
                    }
                    auto* label = qobject_cast<ShadowLabel*>(w);
                    // Labels are checked apart from panes, against their parent's Window colour,
                    // once on_page has found no own background between them and the page.
                    if (label && !label->text().isEmpty() && on_page(label, page)) {
                        const QColor back =
                            label->parentWidget()->palette().color(QPalette::Window);
                        EXPECT_GE(Contrast_Ratio(rgb(label->fontColor()), rgb(back)),
                                  Normal_Text_Contrast)
                            << label->objectName().toStdString() << " \""
                            << label->text().toStdString() << "\" on " << where.toStdString()
                            << ": " << describe(label->fontColor(), back).toStdString();
                    }
                }
            }
            // More than ten panes must have been measured, so a run that hides the panes cannot
            // pass with nothing checked.
            EXPECT_GT(panes, 10);
            // The picture name, e.g. "High_Contrast_de" for High Contrast in German.
            const QString name =
                QString(scheme).replace(' ', '_') +
                (QString(language) == "German" ? QStringLiteral("_de") : QString());
            for (QWidget* page : {static_cast<QWidget*>(form.ui.pcw_Work), form.ui.pcw_Const,
                                  form.fb_pc_upgrade, form.fb_pcGUI}) {
                form.Show_Page(page);
                // Saves one picture per page, such as "surfaces_Dark_de_" followed by the page's
                // object name.
                test::save_png(form,
                               QStringLiteral("surfaces_%1_%2").arg(name, page->objectName()));
            }
        }
    }
    // The hook is cleared before the form closes, so the auto-answering hook does not outlast the
    // test.
    dialog.setModalHook({});
    form.close();
}
