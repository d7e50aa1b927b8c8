#pragma once

#include <QString>

namespace rova::os {

/// Marks one running instance of the program: a lock file in the user's runtime
/// folder held with an advisory file lock for as long as the object lives.
///
/// The operating system drops the lock when the holding process ends, however it
/// ends, so a run that crashed never leaves a lock that blocks the next start. The
/// file itself stays in place after release: removing it would let a later start
/// lock a new file while an earlier one still holds the old, unlinked one.
class SingleInstanceLock {
public:
    /// Name of the program's instance lock.
    static constexpr const char* defaultName = "rova6.0";

    /// A lock called `name` inside `folder`; an empty folder means defaultFolder().
    explicit SingleInstanceLock(const QString& name = defaultName, const QString& folder = {});
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    /// Takes the lock without waiting. False when another holder (another process or
    /// another lock object on the same file) has it, or when the file cannot be made;
    /// errorString() tells which.
    bool tryAcquire();
    /// Gives the lock up; does nothing when it is not held.
    void release();
    bool isHeld() const { return fd_ >= 0; }

    /// Full path of the lock file.
    QString fileName() const { return fileName_; }
    QString errorString() const { return error_; }

    /// The user's runtime folder, or the temporary folder when the system names none.
    static QString defaultFolder();

private:
    bool openLockFile();
    void writeOwnerId();

    QString fileName_;
    QString error_;
    int fd_ = -1;
};

} // namespace rova::os
