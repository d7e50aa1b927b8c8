#pragma once

#include <QProcess>
#include <QString>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>

namespace rova::test {

/// How long a test waits for a sign between it and its child: generous, since a loaded
/// machine of two cores may take long to start the child; a child that ends without its sign
/// ends the wait at once.
constexpr std::chrono::minutes kChildSignBound{5};

/// How long a child test of work that a fault would make endless may run before it is killed:
/// the work ends in seconds, but on a loaded machine of two cores the child's start and its
/// fixture alone may take a good part of a minute.
constexpr std::chrono::minutes kChildWorkBound{3};

/// This test program started again as a child that runs only the test `test` (a gtest name),
/// with the environment variable `variable` set to `value`; the child test skips itself when
/// the variable is not set, so the normal run passes over it. The child starts in the test
/// program's own folder, whatever folder earlier tests left current, and makes a home of its
/// own as every test program does.
std::unique_ptr<QProcess> startChildTest(
    const QString& test, const char* variable, const QString& value);

/// startChildTest, the child's folder `folder` on a file system of `kilobytes` of its own (a
/// tmpfs in a mount namespace of the child's, which a user without privileges may make where
/// the system allows it): a disk that runs out of room for every file the child writes there.
/// The child ends with kNoSmallDisk where no such file system can be made.
std::unique_ptr<QProcess> startChildTestOnSmallDisk(
    const QString& test, const char* variable, const QString& folder, int kilobytes);
/// The exit code of a child that could not have its small disk.
constexpr int kNoSmallDisk = 99;

/// What a child test run within a bound did.
struct BoundedChildRun {
    bool ended = false; ///< it ended before the bound (else it was killed there)
    int exitCode = -1;
    QString output; ///< its standard and error output

    /// It ended before the bound having run its one test, which passed.
    bool passed() const;
};

/// Runs the child test `test` as startChildTest does and waits up to `bound` for it to end,
/// killing it there: for a test of work that must end, which on a fault would go on for ever.
/// The child's data segment is limited to `memory` bytes, so such work fails there instead of
/// filling the machine's memory.
BoundedChildRun runChildTestWithin(const QString& test, const char* variable, const QString& value,
    std::chrono::seconds bound, qint64 memory);

/// Waits in the parent for the sign `sign` of the children: true once it came; false when a
/// child ended without giving it, or after kChildSignBound.
bool waitForChildSign(std::initializer_list<QProcess*> children, const std::function<bool()>& sign);

/// Waits up to kChildSignBound for the child to end; whether it ended.
bool waitForEnd(QProcess& child);

/// Waits in a child for its parent's sign `condition`, up to kChildSignBound; whether it came.
bool waitFor(const std::function<bool()>& condition);

/// Makes the empty file `path` (a sign between a test and its child).
void touch(const QString& path);

} // namespace rova::test
