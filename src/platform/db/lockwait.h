#pragma once

#include <QString>

#include <chrono>
#include <functional>

struct sqlite3;

namespace rova::db {

/// How a connection of the program waits for a table file another program has locked: up to
/// 10 s, then the statement fails as busy. When a wait starts, the hook the UI layer set is
/// told which table file is waited for, so that the user sees the wait (a busy cursor, the
/// status line); the data layer itself shows nothing. One per connection, living as long as it.
class LockWait {
public:
    using Hook = std::function<void(const QString& file)>;

    explicit LockWait(QString file) : file_(std::move(file)) { }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    /// Makes `db` wait this way, naming this wait's file.
    void install(sqlite3* db);
    /// Sets the hook told of each wait (an empty one: none). The program has one thread: the
    /// hook is called on it, while the wait holds the event loop.
    static void setHook(Hook hook);

    static constexpr std::chrono::milliseconds kBound{10000};

private:
    static int waited(void* self, int tries);

    QString file_;
    std::chrono::steady_clock::time_point started_;
};

} // namespace rova::db
