#include "steppedprocess.h"

#include "waitbound.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

namespace rova::test {

namespace {

/// How long the process runs in one step: far less than any stage of work a test looks for.
constexpr unsigned long kStepMicroseconds = 500;

/// The state letter of a thread's stat file ("pid (name) S ..."); 'X' when it is gone.
char threadState(const QString& statFile)
{
    QFile stat(statFile);
    if (!stat.open(QIODevice::ReadOnly))
        return 'X';
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 || nameEnd + 2 >= line.size() ? 'X' : line.at(nameEnd + 2);
}

/// Every thread of the process has taken the stop, or the process has ended.
bool stoppedOrEnded(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        const char state = threadState(tasks.filePath(thread + QStringLiteral("/stat")));
        if (state != 'T' && state != 'Z' && state != 'X')
            return false;
    }
    return true;
}

/// Stops the process and waits until it has stopped; false when it ended or never stopped.
bool stop(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    const QDeadlineTimer deadline(kWaitBound);
    while (!stoppedOrEnded(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(50);
    }
    return threadState(QStringLiteral("/proc/%1/stat").arg(pid)) == 'T';
}

} // namespace

bool stepUntil(QProcess& process, const std::function<bool()>& reached)
{
    while (stop(process)) {
        if (reached())
            return true;
        ::kill(pid_t(process.processId()), SIGCONT);
        QThread::usleep(kStepMicroseconds);
    }
    return false;
}

} // namespace rova::test
