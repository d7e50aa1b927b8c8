#include "childtest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

namespace rova::test {

namespace {

/// How often a wait looks for its sign.
constexpr int kPollMs = 20;

} // namespace

std::unique_ptr<QProcess> startChildTest(
    const QString& test, const char* variable, const QString& value)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child->setProcessEnvironment(environment);
    // Never the parent's current folder: a main window made by an earlier test moved it into
    // that test's installation, removed since, where the child could not start.
    child->setWorkingDirectory(QCoreApplication::applicationDirPath());
    child->start(
        QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    return child;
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
