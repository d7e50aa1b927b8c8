#include "childtest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

#include <sys/resource.h>

namespace rova::test {

namespace {

/// How often a wait looks for its sign.
constexpr int kPollMs = 20;

/// Sets up `child` to run this test program's test `test` with `variable` set to `value`.
void prepareChildTest(
    QProcess& child, const QString& test, const char* variable, const QString& value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(environment);
    // Never the parent's current folder: a main window made by an earlier test moved it into
    // that test's installation, removed since, where the child could not start.
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=") + test});
}

} // namespace

std::unique_ptr<QProcess> startChildTest(
    const QString& test, const char* variable, const QString& value)
{
    auto child = std::make_unique<QProcess>();
    prepareChildTest(*child, test, variable, value);
    child->start();
    return child;
}

std::unique_ptr<QProcess> startChildTestOnSmallDisk(
    const QString& test, const char* variable, const QString& folder, int kilobytes)
{
    auto child = std::make_unique<QProcess>();
    prepareChildTest(*child, test, variable, folder);
    const QString mount = QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$0\" || exit %2; "
                                         "exec \"$@\"")
                              .arg(kilobytes)
                              .arg(kNoSmallDisk);
    child->setArguments(QStringList{QStringLiteral("-rm"), QStringLiteral("sh"),
                            QStringLiteral("-c"), mount, folder, child->program()}
        + child->arguments());
    child->setProgram(QStringLiteral("unshare"));
    child->start();
    return child;
}

bool BoundedChildRun::passed() const
{
    return ended && exitCode == 0 && output.contains(QStringLiteral("[  PASSED  ] 1 test."));
}

BoundedChildRun runChildTestWithin(const QString& test, const char* variable, const QString& value,
    std::chrono::seconds bound, qint64 memory)
{
    QProcess child;
    prepareChildTest(child, test, variable, value);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([memory] {
        const rlimit limit{rlim_t(memory), rlim_t(memory)};
        setrlimit(RLIMIT_DATA, &limit);
    });
    child.start();
    BoundedChildRun run;
    run.ended = child.waitForFinished(int(std::chrono::milliseconds(bound).count()));
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromUtf8(child.readAll());
    return run;
}

bool waitForChildSign(std::initializer_list<QProcess*> children, const std::function<bool()>& sign)
{
    const QDeadlineTimer deadline(kChildSignBound);
    while (!sign()) {
        // Waiting a moment on each child is the pause; only a child seen to finish has ended
        // (one still starting has not).
        const bool childEnded = std::any_of(children.begin(), children.end(), [](QProcess* child) {
            return child->waitForFinished(int(kPollMs)) || child->state() == QProcess::NotRunning;
        });
        if (childEnded || deadline.hasExpired())
            return sign();
    }
    return true;
}

bool waitForEnd(QProcess& child)
{
    return child.waitForFinished(int(std::chrono::milliseconds(kChildSignBound).count()));
}

bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(kChildSignBound);
    while (!condition() && !deadline.hasExpired())
        QThread::msleep(kPollMs);
    return condition();
}

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace rova::test
