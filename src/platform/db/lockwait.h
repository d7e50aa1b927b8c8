#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <utility>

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
    /// Sets the hook told of each wait (an empty one: none), on the thread that sets it, while
    /// the wait holds its event loop; waits on other threads are not told. The hook must not use
    /// the data layer: the waiting connection is in the middle of a call.
    static void setHook(Hook hook);

    static constexpr std::chrono::milliseconds kBound{10000};

    /// While it lives, the waits of `wait` name `file` (a file attached to the connection whose
    /// lock a statement takes) in place of the connection's own.
    class Naming {
    public:
        Naming(LockWait& wait, QString file)
            : wait_(wait)
            , before_(std::exchange(wait.file_, std::move(file)))
        {
        }
        ~Naming() { wait_.file_ = std::move(before_); }
        Naming(const Naming&) = delete;
        Naming& operator=(const Naming&) = delete;

    private:
        LockWait& wait_;
        QString before_;
    };

private:
    static int waited(void* self, int tries);

    QString file_;
    std::chrono::steady_clock::time_point started_;
};

} // namespace rova::db
