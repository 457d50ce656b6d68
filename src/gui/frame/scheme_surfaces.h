#pragma once
// The page backgrounds and the work panes (lists, memos, fields) follow the colour scheme: a
// scheme whose lower panels are dark makes them dark with light text; a light one leaves them
// the desktop's own light look. Text stays readable on every pane (4.5 : 1 at least).

class QColor;
class QWidget;

namespace parvex {

// True when panels of this colour call for dark pages and panes.
bool Is_Dark_Surface(const QColor& panel);

// Gives `window` and everything under it (as far as they keep no colours of their own) the
// page and pane colours of a scheme with these lower-panel colours.
void Apply_Scheme_Surfaces(QWidget* window, const QColor& panel, const QColor& deep,
                           const QColor& button);

} // namespace parvex
