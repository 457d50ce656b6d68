// What the program keeps off standard error: platform and sound-server chatter, nothing else.
#include "platform/platform_chatter.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <vector>

using namespace parvex;

namespace {

// A static list, so the plain function record() can reach it.
std::vector<QString>& passed() {
    static std::vector<QString> texts;
    return texts;
}

// Stores the text of each message handed to it, whatever its type.
void record(QtMsgType, const QMessageLogContext&, const QString& text) {
    passed().push_back(text);
}

} // namespace

// Only the known texts themselves are chatter: a longer text that only starts like one, other
// platform messages and empty text are not.
TEST(PlatformChatter, OnlyWhatThePlatformLacksIsKeptQuiet) {
    struct Case {
        const char* text;
        bool chatter;
    } cases[] = {
        {"This plugin does not support raise()", true},
        {"This plugin does not support requestActivate()", true},
        {"PulseAudioService: pa_context_connect() failed", true},
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-u'", true},
        {"This plugin does not support propagateSizeHints()", true},
        {"This plugin does not support raise() and also: disk full", false},
        {"QFile::open: No such file or directory", false},
        {"qt.qpa.xcb: could not connect to display :9", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Is_Platform_Chatter(QString::fromLatin1(c.text)), c.chatter) << c.text;
}

TEST(PlatformChatter, TheHandlerDropsChatterAndPassesTheRestOn) {
    // record() is installed first, so what Quiet_Platform_Chatter passes on reaches it; the old
    // handler is put back afterwards.
    QtMessageHandler before = qInstallMessageHandler(record);
    passed().clear();
    Quiet_Platform_Chatter();
    qWarning("This plugin does not support raise()");
    qWarning("PulseAudioService: pa_context_connect() failed");
    qWarning("a real problem");
    qCritical("This plugin does not support raise()"); // said as an error, it is one
    qInstallMessageHandler(before);
    // Both chatter warnings are dropped; the real problem and the critical message pass, in order.
    EXPECT_EQ(passed(),
              (std::vector<QString>{"a real problem", "This plugin does not support raise()"}));
}
