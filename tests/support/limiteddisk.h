#pragma once

#include <QtGlobal>

namespace rova::test {

/// A disk for SQLite that runs out of room, or a process killed in the middle of its writes,
/// without a file system of their own (which needs root to mount). `LimitedDisk::install()`
/// puts a file layer in front of SQLite's default one for every connection the process opens
/// afterwards; it passes everything through until a test sets a limit:
/// - `setFreeBytes(n)`: the table files, journals and their kin may grow by `n` bytes more; a
///   write beyond that writes what fits and fails as a full disk does (SQLITE_FULL, the result
///   SQLite's own layer gives for ENOSPC), so the program's real disk-full path runs. Shrinking
///   or deleting a file gives its room back.
/// - `killAtStep(n)`: the process is killed (SIGKILL) as it is about to make its n-th change
///   to a file (a write, a sync, a truncation or a deletion, counted from this call), leaving
///   the files exactly as a kill at that moment leaves them.
/// Only SQLite's files are limited; other files the program writes are not. Only SQLite's
/// changes count as steps, unless `countFolderChanges` asks for the program's own changes to
/// folders too.
class LimitedDisk {
public:
    /// Registers the layer as SQLite's default (once per process; later calls do nothing).
    static void install();
    static void setFreeBytes(qint64 bytes);
    static void removeLimit();
    /// Whether a write was refused for want of room since the limit was set.
    static bool ranOutOfRoom();
    static void killAtStep(qint64 step);
    /// From now on the process's changes to folders and their files beyond SQLite's count as
    /// steps too (folderchanges.cpp stands in front of the system's calls): a rename, a link,
    /// an unlink, a folder made or removed and a flush to disk, of any file. SQLite's own
    /// deletions and flushes may then count twice, which only adds steps.
    static void countFolderChanges();
    /// The changes to files made since the process started or `resetSteps` was called.
    static qint64 steps();
    static void resetSteps();
};

/// Sets a limit for its lifetime and removes it at its end.
class FreeBytesLimit {
public:
    explicit FreeBytesLimit(qint64 bytes) { LimitedDisk::setFreeBytes(bytes); }
    ~FreeBytesLimit() { LimitedDisk::removeLimit(); }
    FreeBytesLimit(const FreeBytesLimit&) = delete;
    FreeBytesLimit& operator=(const FreeBytesLimit&) = delete;
};

} // namespace rova::test
