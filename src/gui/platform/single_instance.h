#pragma once
// One running program per settings folder. The first start listens on a local socket named
// after its settings folder; a later start with the same folder hands its file names to it and
// ends, and the running program brings its window to the front and takes the files in. Two
// programs with one settings folder would overwrite each other's settings and log.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLocalServer;

namespace parvex {

class Single_Instance : public QObject {
    Q_OBJECT
public:
    explicit Single_Instance(const QString& settings_folder, QObject* parent = nullptr);

    // The socket name for a settings folder (the same for every spelling of one folder).
    static QString Server_Name(const QString& settings_folder);

    enum class Hand_Over {
        Taken,     // a program running with this folder took the files (also none)
        Nobody,    // no program runs with this folder: this start is the first
        Unanswered // one runs but did not take them (busy, hung, or not this program)
    };
    // A later start hands its files to the running program.
    Hand_Over hand_over(const QStringList& files, int timeout_ms = 10000);
    // The first start: listens from now on. A socket left behind by a program that ended
    // without cleaning up is replaced, one that a running program answers on never is; false
    // when listening failed (the program runs anyway).
    bool listen();

    // Where handed files go. Files that arrive before the receiver is set are held and given
    // to it in their order once it is: the program listens long before its window exists.
    void deliver_to(std::function<void(const QStringList&)> receiver);

private:
    void received(const QStringList& files);

    QString name_;
    QLocalServer* server_ = nullptr;
    std::function<void(const QStringList&)> receiver_;
    std::vector<QStringList> held_;
};

} // namespace parvex
