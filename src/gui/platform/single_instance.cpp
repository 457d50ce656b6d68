#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace parvex {

Single_Instance::Single_Instance(const QString& settings_folder, QObject* parent)
    : QObject(parent), name_(Server_Name(settings_folder)) {}

QString Single_Instance::Server_Name(const QString& settings_folder) {
    QFileInfo info(settings_folder);
    QString folder = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(settings_folder);
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("parvex-") + QString::fromLatin1(hash);
}

Single_Instance::Hand_Over Single_Instance::hand_over(const QStringList& files, int timeout_ms) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeout_ms))
        return Hand_Over::Nobody;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeout_ms))
        return Hand_Over::Unanswered;
    // The running program answers once it holds the files: only then may this start end.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeout_ms))
            return Hand_Over::Unanswered;
    return socket.read(1) == "1" ? Hand_Over::Taken : Hand_Over::Unanswered;
}

void Single_Instance::deliver_to(std::function<void(const QStringList&)> receiver) {
    receiver_ = std::move(receiver);
    std::vector<QStringList> held;
    held.swap(held_);
    for (const QStringList& files : held)
        received(files);
}

void Single_Instance::received(const QStringList& files) {
    if (receiver_)
        receiver_(files);
    else
        held_.push_back(files);
}

bool Single_Instance::listen() {
    // A program that answers on the name is running (busy, perhaps): its name stays its own.
    // This is asked first because listening with access options renames the new socket over
    // an existing one, live or not.
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(1000))
            return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Nobody answers on the name (a program that ended without cleaning up): take it over.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, s, [this, s] {
                QDataStream in(s);
                in.startTransaction();
                QStringList files;
                in >> files;
                if (!in.commitTransaction())
                    return; // the rest is still on its way
                s->write("1");
                s->flush();
                received(files);
            });
        }
    });
    return true;
}

} // namespace parvex
