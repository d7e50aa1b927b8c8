#pragma once

#include <QString>

#include <functional>

namespace rova::test {

/// Tries `attempt` with the room left on the limited disk (LimitedDisk) swept from none upward
/// in steps of `step` bytes, the limit set around each attempt, until one goes through
/// (`attempt` returns true). It stops early when the running test fails an attempt, and fails
/// the test when no attempt goes through within 8 MiB. The number of attempts refused.
int sweepFreeRoom(qint64 step, const std::function<bool()>& attempt);

/// Runs the child test `test` (startChildTest) once for each step from 1 on, its variable
/// `variable` set to `request(step)`, until a child ends by itself: the child kills itself at
/// that step (LimitedDisk::killAtStep). After each child `check(finished)` looks at what it
/// left; a child that ends must pass. The number of children killed.
int killAtEveryStep(const QString& test, const char* variable,
    const std::function<QString(int step)>& request, const std::function<void(bool finished)>& check);

/// killAtEveryStep with each child working in a fresh copy of the folder `pristine` (its files
/// and those of the folders in it): "<pristine>-kill-<step>", handed to the child as
/// "<copy>|<step>" in `variable`; `check(copy, finished)` looks at what the child left there.
int killAtEveryStepInCopies(const QString& test, const char* variable, const QString& pristine,
    const std::function<void(const QString& copy, bool finished)>& check);

/// Copies the files of folder `from` (hidden ones too: a journal belongs to its table) into
/// folder `to`, made where missing, in place of files of the same names there: the fresh state
/// of one try. Fails the test where one cannot be copied.
void copyFolderFiles(const QString& from, const QString& to);

} // namespace rova::test
