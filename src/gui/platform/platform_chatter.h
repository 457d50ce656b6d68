#pragma once
// Qt's platform and sound plugins say things on standard error that are no fault of the user's
// and need no action: an offscreen platform that cannot raise a window, no sound server (the
// program then plays its sounds silently), an unset runtime folder. The program keeps quiet
// about them and passes every other message on.

#include <QString>

namespace parvex {

// True for a message that says only that the platform lacks something the program copes with.
bool Is_Platform_Chatter(const QString& text);

// Installs a message handler that drops platform chatter and hands the rest to the handler
// that was installed before.
void Quiet_Platform_Chatter();

} // namespace parvex
