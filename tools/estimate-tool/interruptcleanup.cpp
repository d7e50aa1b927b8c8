#include "interruptcleanup.h"

#include <QDir>

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

/// The folder guarded now, shared by the tool's thread and the signal thread.
struct GuardedFolder {
    std::mutex mutex;
    QString path;
};

GuardedFolder& guardedFolder()
{
    static GuardedFolder folder;
    return folder;
}

sigset_t interruptSignals()
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signal);
    return interrupts;
}

[[noreturn]] void removeAndEnd(int signal)
{
    // Held until the process ends: the tool's thread, at guard() or finish(), waits here
    // instead of ending the process while the folder is removed.
    GuardedFolder& folder = guardedFolder();
    folder.mutex.lock();
    // The tool goes on working meanwhile: moved aside first, the folder gets no new files
    // while it is removed. What an end in between leaves, the next run removes as stale.
    const QString aside = folder.path + QStringLiteral("-interrupted");
    if (!folder.path.isEmpty())
        QDir(QDir().rename(folder.path, aside) ? aside : folder.path).removeRecursively();
    // End by the same signal, so the caller sees how the tool ended.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    kill(getpid(), signal);
    _exit(128 + signal);
}

} // namespace

void InterruptCleanup::install()
{
    const sigset_t interrupts = interruptSignals();
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
    std::thread([interrupts] {
        int signal = 0;
        while (sigwait(&interrupts, &signal) != 0) { }
        removeAndEnd(signal);
    }).detach();
}

void InterruptCleanup::guard(const QString& folder)
{
    GuardedFolder& guarded = guardedFolder();
    const std::lock_guard lock(guarded.mutex);
    guarded.path = folder;
}

void InterruptCleanup::finish()
{
    GuardedFolder& guarded = guardedFolder();
    const std::lock_guard lock(guarded.mutex);
}
