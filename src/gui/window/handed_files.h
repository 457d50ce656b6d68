#pragma once
// Files a later start handed over: they wait until the main window is through its start-up,
// then the window comes to the front and takes them in as a drop.

#include <QStringList>

namespace parvex {

class TForm1;

// Takes `files` into `form` now if its start-up is through, else as soon as it is. No files
// only brings the window to the front.
void Take_Handed_Files(TForm1& form, const QStringList& files);

} // namespace parvex
