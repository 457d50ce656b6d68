// One program per settings folder: a second start hands its files to the running one.
#include "platform/single_instance.h"

#include "temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace parvex;
using parvex::test::TempDir;

namespace {

using Hand_Over = Single_Instance::Hand_Over;

// A later start, as another process would be: its own thread, blocking calls.
Hand_Over second_start(const QString& folder, const QStringList& files, int timeout_ms = 3000) {
    std::atomic<bool> done{false};
    Hand_Over taken = Hand_Over::Nobody;
    std::thread t([&] {
        Single_Instance later(folder);
        taken = later.hand_over(files, timeout_ms);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    return taken;
}

} // namespace

TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningProgram) {
    TempDir settings, other;
    Single_Instance running(QString::fromStdString(settings.dir()));
    std::vector<QStringList> received;
    running.deliver_to([&](const QStringList& f) { received.push_back(f); });
    ASSERT_TRUE(running.listen());

    const QStringList files{"/src/a.pas", "/src/ü b.pas"};
    EXPECT_EQ(second_start(QString::fromStdString(settings.dir()), files), Hand_Over::Taken);
    // The same folder spelt another way is the same program; no files only asks to be shown.
    EXPECT_EQ(second_start(QString::fromStdString(settings.path().string() + "/./"), {}),
              Hand_Over::Taken);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], files);
    EXPECT_TRUE(received[1].isEmpty());
    // Another settings folder is another program: nobody takes its files.
    EXPECT_EQ(second_start(QString::fromStdString(other.dir()), files), Hand_Over::Nobody);
    EXPECT_EQ(received.size(), 2u);
}

TEST(SingleInstance, FilesHandedOverBeforeTheWindowIsReadyAreHeldForIt) {
    TempDir settings;
    const QString folder = QString::fromStdString(settings.dir());
    // The program listens from its first moment; its window comes seconds later.
    Single_Instance running(folder);
    ASSERT_TRUE(running.listen());
    EXPECT_EQ(second_start(folder, {"/src/one.pas"}), Hand_Over::Taken);
    EXPECT_EQ(second_start(folder, {"/src/two.pp", "/src/three.pas"}), Hand_Over::Taken);

    std::vector<QStringList> received;
    running.deliver_to([&](const QStringList& f) { received.push_back(f); });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], QStringList{"/src/one.pas"});
    EXPECT_EQ(received[1], (QStringList{"/src/two.pp", "/src/three.pas"}));
    // Later ones go straight through.
    EXPECT_EQ(second_start(folder, {"/src/four.inc"}), Hand_Over::Taken);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2], QStringList{"/src/four.inc"});
}

TEST(SingleInstance, AProgramThatDoesNotAnswerKeepsItsNameAndTheLaterStartKnows) {
    TempDir settings;
    const QString folder = QString::fromStdString(settings.dir());
    // Something listens on the name but never answers (a program stuck in its work).
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(Single_Instance::Server_Name(folder)));
    EXPECT_EQ(second_start(folder, {"/src/a.pas"}, 300), Hand_Over::Unanswered);
    // A start that cannot hand over must not take the name from the running program.
    Single_Instance later(folder);
    EXPECT_FALSE(later.listen());
}

TEST(SingleInstance, ASocketLeftByAnEndedProgramIsTakenOver) {
    TempDir settings;
    const QString folder = QString::fromStdString(settings.dir());
    // What a killed program leaves: a socket file that nobody listens on.
    const QString left = QDir::tempPath() + "/" + Single_Instance::Server_Name(folder);
    {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Single_Instance running(folder);
    ASSERT_TRUE(running.listen());
    int received = 0;
    running.deliver_to([&](const QStringList&) { ++received; });
    EXPECT_EQ(second_start(folder, {"/x.pas"}), Hand_Over::Taken);
    EXPECT_EQ(received, 1);
}
