#include "platform/platform_chatter.h"

#include <QtGlobal>

namespace parvex {

namespace {

QtMessageHandler& Next_Handler() {
    static QtMessageHandler next = nullptr;
    return next;
}

void Drop_Chatter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && type != QtCriticalMsg && Is_Platform_Chatter(text))
        return;
    if (QtMessageHandler next = Next_Handler())
        next(type, context, text);
}

} // namespace

bool Is_Platform_Chatter(const QString& text) {
    // The offscreen platform (and others without a window stack) cannot raise a window, give it
    // the focus or pass on its size hints; the window works without.
    if (text.startsWith(QLatin1String("This plugin does not support ")) &&
        text.endsWith(QLatin1String("()")))
        return true;
    // No sound server: the sounds then play silently, which the sound settings already allow.
    if (text.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed")))
        return true;
    // Qt falls back to a folder of its own; nothing of the program's lives there.
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return true;
    return false;
}

void Quiet_Platform_Chatter() {
    QtMessageHandler previous = qInstallMessageHandler(Drop_Chatter);
    if (previous != Drop_Chatter)
        Next_Handler() = previous;
}

} // namespace parvex
