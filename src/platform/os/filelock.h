#pragma once

#include <QString>

#include <chrono>

namespace rova::os {

/// An advisory lock on a lock file, held from the moment it is taken until the object goes.
///
/// The lock is the kernel's lock of an open file (an "open file description" lock on the whole
/// file): it conflicts between processes and between two locks of one process alike, it goes
/// when its holder ends however it ends, and file systems that hand byte-range locks to their
/// server (NFS with its lock service, SMB) make it hold across workstations. The lock file
/// itself is never removed: a new file under the old name would let a later holder lock it
/// while an earlier one still holds the old one.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };
    /// Held; Busy: another holder has a lock that conflicts; Unavailable: the file cannot be
    /// locked here (it cannot be made or opened, or the file system keeps no locks).
    enum class Outcome { Held, Busy, Unavailable };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Locks `path` (made when missing) in `mode`, waiting up to `wait` while a conflicting lock
    /// is held. A `path` that is a symbolic link is not followed: Unavailable with ELOOP. An
    /// exclusive lock needs a lock file this user may write; where there is none, the outcome says
    /// only whether another holder has the file locked (Busy) or not (Unavailable).
    static FileLock acquire(const QString& path, Mode mode,
        std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    Outcome outcome() const { return outcome_; }
    bool isHeld() const { return outcome_ == Outcome::Held; }
    /// The system's error behind Unavailable (0 when there is none to tell).
    int error() const { return error_; }

private:
    FileLock(int fd, Outcome outcome, int error);
    void release();

    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    int error_ = 0;
};

} // namespace rova::os
