#include "frame/scheme_surfaces.h"

#include "colors/contrast.h"

#include <QColor>
#include <QPalette>
#include <QTextBrowser>
#include <QWidget>

#include <initializer_list>

namespace parvex {

namespace {

Rgb rgb(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

double contrast(const QColor& a, const QColor& b) {
    return Contrast_Ratio(rgb(a), rgb(b));
}

// The first of the candidates readable on every background, else the last.
QColor readable(std::initializer_list<QColor> candidates,
                std::initializer_list<QColor> backgrounds) {
    QColor chosen;
    for (const QColor& c : candidates) {
        chosen = c;
        bool ok = true;
        for (const QColor& b : backgrounds)
            ok = ok && contrast(c, b) >= Normal_Text_Contrast + 0.5; // a margin for rounding
        if (ok)
            break;
    }
    return chosen;
}

void both_states(QPalette& pal, QPalette::ColorRole role, const QColor& c) {
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
}

} // namespace

bool Is_Dark_Surface(const QColor& panel) {
    return Relative_Luminance(rgb(panel)) < 0.18;
}

void Apply_Scheme_Surfaces(QWidget* window, const QColor& panel, const QColor& deep,
                           const QColor& button) {
    // The information pages are documents with colours of their own (dark text on paper):
    // they keep their paper in every scheme.
    for (QTextBrowser* page : window->findChildren<QTextBrowser*>()) {
        QPalette paper = page->palette();
        both_states(paper, QPalette::Base, Qt::white);
        both_states(paper, QPalette::Text, Qt::black);
        page->setPalette(paper);
    }
    if (!Is_Dark_Surface(panel)) {
        window->setPalette(QPalette()); // the desktop's light look, as at the start
        return;
    }
    // Panes a little deeper than the pages, so a list stands out from its page.
    const QColor page = panel;
    const QColor pane = Is_Dark_Surface(deep) && deep != page ? deep : page.darker(140);
    const QColor face = Is_Dark_Surface(button) ? button : page.lighter(150);
    const QColor text = readable({QColor(0xE8, 0xE8, 0xE8), Qt::white}, {page, pane, face});
    QPalette pal;
    both_states(pal, QPalette::Window, page);
    both_states(pal, QPalette::WindowText, text);
    both_states(pal, QPalette::Base, pane);
    both_states(pal, QPalette::AlternateBase, pane.lighter(130));
    both_states(pal, QPalette::Text, text);
    both_states(pal, QPalette::Button, face);
    both_states(pal, QPalette::ButtonText, text);
    both_states(pal, QPalette::BrightText, Qt::white);
    both_states(pal, QPalette::PlaceholderText,
                readable({QColor(0xA0, 0xA0, 0xA0), QColor(0xC0, 0xC0, 0xC0)}, {pane}));
    both_states(pal, QPalette::Light, page.lighter(180));
    both_states(pal, QPalette::Midlight, page.lighter(140));
    both_states(pal, QPalette::Mid, page.lighter(120));
    both_states(pal, QPalette::Dark, page.darker(160));
    both_states(pal, QPalette::Shadow, Qt::black);
    both_states(pal, QPalette::Link, QColor(0x80, 0xC0, 0xFF));
    both_states(pal, QPalette::LinkVisited, QColor(0xC0, 0xA0, 0xFF));
    // Disabled controls are grey on the dark surfaces as they are on light ones.
    const QColor grey(0x8A, 0x8A, 0x8A);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, grey);
    pal.setColor(QPalette::Disabled, QPalette::Window, page);
    pal.setColor(QPalette::Disabled, QPalette::Base, page);
    pal.setColor(QPalette::Disabled, QPalette::Button, face);
    window->setPalette(pal);
}

} // namespace parvex
