/*
 * Turns a path into a URL by its classified kind and hands the URL to the opener. That is either a
 * function set through Set_Document_Opener or start_opener, which runs a command (xdg-open unless
 * Set_Opener_Command gave another). start_opener leaves the process running, and it reports an
 * early non-zero exit, crash or failed start through on_failure. Both replacements live in
 * function-local statics and are read at every call.
 */
#include "platform/open_document.h"

#include "tables/file_routines.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

namespace parvex {

namespace {

// Empty means start_opener is used.
std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> instance;
    return instance;
}

// Empty means xdg-open; otherwise the first entry is the program and the rest are arguments placed
// before the address.
QStringList& opener_command() {
    static QStringList command;
    return command;
}

// At most 4000 bytes are read. An unreadable file gives an empty text, and the caller then uses
// the exit status.
QString opener_text(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.read(4000)).trimmed();
}

// Starts the opener and watches it. Its output goes to files, not pipes: a browser that the
// opener runs in the foreground outlives this program and must not die writing to a closed
// pipe. The process object is left alive while the opener runs, so the end of this program
// never kills a browser the user is reading.
bool start_opener(const QUrl& url, const Open_Failure& on_failure) {
    // Copied because takeFirst removes the program name. For example, {"opener", "-n"} runs opener
    // with "-n" and then the address.
    QStringList command =
        opener_command().isEmpty() ? QStringList{QStringLiteral("xdg-open")} : opener_command();
    const QString program = QStandardPaths::findExecutable(command.takeFirst());
    if (program.isEmpty())
        return QDesktopServices::openUrl(url); // no xdg-open: Qt's own way, unwatched
    // Shared with the finished handler, so the error file exists until the process ends; closing
    // it keeps the name reserved for the child.
    auto err = std::make_shared<QTemporaryFile>(QDir::tempPath() + "/parvex-opener-XXXXXX");
    if (!err->open())
        return QDesktopServices::openUrl(url);
    err->close();
    auto* process = new QProcess;
    process->setProgram(program);
    // Local files are passed as paths, other addresses as URL text.
    process->setArguments(command << (url.isLocalFile() ? url.toLocalFile() : url.toString()));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(err->fileName());
    auto started = std::make_shared<QElapsedTimer>();
    // A failure 3 s after start is reported; one after 12 s is dropped, the window being 10000 ms.
    auto report = [on_failure, started](const QString& reason) {
        if (on_failure && started->elapsed() < Opener_Failure_Window_Ms)
            on_failure(reason);
    };
    QObject::connect(
        process, &QProcess::finished, process,
        [process, err, report](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0) {
                QString said = opener_text(err->fileName());
                if (said.isEmpty())
                    said = status == QProcess::NormalExit
                               ? QStringLiteral("the opener ended with status %1").arg(code)
                               : QStringLiteral("the opener ended abnormally");
                report(said);
            }
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError e) {
                         // Only a failed start is handled here; that emits no finished, so the
                         // object is freed here.
                         if (e != QProcess::FailedToStart)
                             return;
                         report(process->errorString());
                         process->deleteLater();
                     });
    started->start();
    process->start();
    // True means only that the start was attempted; a later failure reaches on_failure.
    return true;
}

} // namespace

void Set_Document_Opener(std::function<bool(const QUrl&)> fn) {
    opener() = std::move(fn);
}

void Set_Opener_Command(const QStringList& command) {
    opener_command() = command;
}

Open_Result Open_Document(const QString& path, Open_Failure on_failure) {
    const Document_Target t = Classify_Document(path.toStdString());
    QUrl url;
    switch (t.kind) {
    case Document_Kind::Nothing:
        return {};
    case Document_Kind::Refused:
        return {false, QStringLiteral("\"%1\" is not opened: %2.")
                           .arg(path, QString::fromStdString(t.reason))};
    case Document_Kind::Web_Address:
    case Document_Kind::Mail_Address:
        // StrictMode makes a malformed address invalid, so it is refused instead of guessed.
        url = QUrl(QString::fromStdString(t.target), QUrl::StrictMode);
        if (!url.isValid())
            return {false, QStringLiteral("\"%1\" is not a valid address.").arg(path)};
        break;
    case Document_Kind::Local_File:
        url = QUrl::fromLocalFile(QString::fromStdString(t.target));
        break;
    }
    // A set opener replaces start_opener entirely, and on_failure is then never called.
    const bool opened = opener() ? opener()(url) : start_opener(url, on_failure);
    if (!opened)
        return {false, QStringLiteral("\"%1\" could not be opened.").arg(path)};
    return {};
}

} // namespace parvex
