#pragma once
// Hands a web or mail address, or an existing local document, to the system's opener. Anything
// else (a command line, an unknown scheme, a program file) is refused with a reason.
//
// The opener (xdg-open) may start and then fail: no program for the kind of file ("no method
// available"), or a browser that ends at once with an error. Such a failure within the first
// seconds is told to the caller afterwards, with what the opener said.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace parvex {

struct [[nodiscard]] Open_Result {
    bool ok = true;
    QString error; // the message for the user when refused or when the system failed
    explicit operator bool() const { return ok; }
};

// Called (once, later, from the event loop) when the opener ended at once with an error; the
// text is what it said, or its exit status.
using Open_Failure = std::function<void(const QString& reason)>;

// An empty path does nothing and succeeds.
Open_Result Open_Document(const QString& path, Open_Failure on_failure = {});

// How long after its start an opener that ends with an error counts as failed: a browser the
// user closes later with an error is no failure to open.
inline constexpr int Opener_Failure_Window_Ms = 10000;

// Test hook: replaces the system's opener; pass {} to restore it.
void Set_Document_Opener(std::function<bool(const QUrl&)> opener);
// Test hook: the opener program and its first arguments (the address follows); {} restores
// "xdg-open".
void Set_Opener_Command(const QStringList& command);

} // namespace parvex
