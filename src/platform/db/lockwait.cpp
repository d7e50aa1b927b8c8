#include "platform/db/lockwait.h"

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace rova::db {

namespace {

LockWait::Hook& theHook()
{
    static LockWait::Hook hook;
    return hook;
}

/// The thread that set the hook: only its waits are told (a worker's connection, as the
/// automatic backup's, waits unseen, its thread touching no window).
std::atomic<std::thread::id>& hookThread()
{
    static std::atomic<std::thread::id> thread;
    return thread;
}

/// How long one try waits: short at first, as most locks are held for a moment.
int pauseOf(int tries)
{
    return tries < 10 ? 2 : 20;
}

} // namespace

void LockWait::setHook(Hook hook)
{
    hookThread() = hook ? std::this_thread::get_id() : std::thread::id();
    theHook() = std::move(hook);
}

void LockWait::install(sqlite3* db)
{
    sqlite3_busy_handler(db, &LockWait::waited, this);
}

int LockWait::waited(void* self, int tries)
{
    auto* wait = static_cast<LockWait*>(self);
    if (tries == 0) {
        wait->started_ = std::chrono::steady_clock::now();
        if (hookThread().load() == std::this_thread::get_id() && theHook())
            theHook()(wait->file_);
    }
    if (std::chrono::steady_clock::now() - wait->started_ >= kBound)
        return 0;
    sqlite3_sleep(pauseOf(tries));
    return 1;
}

} // namespace rova::db
