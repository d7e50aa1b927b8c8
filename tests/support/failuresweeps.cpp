/*
 * Drives code through failures it must survive. `sweepFreeRoom` retries an attempt under a growing
 * FreeBytesLimit until one goes through. `killAtEveryStep` starts a child test once per step,
 * letting each be killed at that step, until a child ends by itself; `check` looks at what each
 * child left. `killAtEveryStepInCopies` gives each child its own copy of a pristine folder, made
 * by `copyFolderFiles`. Results go through gtest's failure reporting, and each attempt is labelled
 * with SCOPED_TRACE.
 */
#include "failuresweeps.h"

#include "childtest.h"
#include "limiteddisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rova::test {

namespace {

// With a step of 4096 bytes the sweep makes at most 2048 attempts (0, 4096, … up to 8 MiB less one
// step).
constexpr qint64 kMostRoom = 8 * 1024 * 1024;
// Caps the children at 1999, steps 1 to 1999.
constexpr int kMostSteps = 2000;

} // namespace

int sweepFreeRoom(qint64 step, const std::function<bool()>& attempt)
{
    int refused = 0;
    // Without this, a failure the test already had would stop the sweep after its first attempt.
    const bool failedBefore = ::testing::Test::HasFailure();
    for (qint64 room = 0; room < kMostRoom; room += step) {
        SCOPED_TRACE(QStringLiteral("%1 bytes free").arg(room).toStdString());
        bool wentThrough = false;
        {
            // The limit lives only for the attempt, so it is lifted before the next room is set
            // and before the caller looks at the result.
            const FreeBytesLimit limit(room);
            wentThrough = attempt();
        }
        if (wentThrough)
            return refused;
        ++refused;
        // Stops at the first attempt that adds a failure, so one fault is not repeated for every
        // later room.
        if (!failedBefore && ::testing::Test::HasFailure())
            return refused;
    }
    ADD_FAILURE() << "no attempt went through";
    return refused;
}

int killAtEveryStep(const QString& test, const char* variable,
    const std::function<QString(int step)>& request, const std::function<void(bool finished)>& check)
{
    int kills = 0;
    for (int step = 1; step < kMostSteps; ++step) {
        SCOPED_TRACE(QStringLiteral("killed at step %1").arg(step).toStdString());
        const auto child = startChildTest(test, variable, request(step));
        // A child that does not end stops the whole run with one failure.
        if (!waitForEnd(*child)) {
            ADD_FAILURE() << "the child did not end";
            return kills;
        }
        // A child killed by a signal ends with QProcess::CrashExit, so only a child that returned
        // counts as finished; every other end counts as a kill.
        const bool finished = child->exitStatus() == QProcess::NormalExit;
        if (finished)
            EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
        else
            ++kills;
        // `check` runs for killed and finished children alike, before the loop stops on a finished
        // one.
        check(finished);
        if (finished)
            return kills;
    }
    ADD_FAILURE() << "the child never ended by itself";
    return kills;
}

int killAtEveryStepInCopies(const QString& test, const char* variable, const QString& pristine,
    const std::function<void(const QString& copy, bool finished)>& check)
{
    QString copy;
    return killAtEveryStep(
        test, variable,
        [&](int step) {
            // `copy` is captured by reference, so `check` sees this step's folder: pristine
            // "/tmp/p" at step 3 gives "/tmp/p-kill-3", sent as "/tmp/p-kill-3|3".
            copy = pristine + QStringLiteral("-kill-%1").arg(step);
            copyFolderFiles(pristine, copy);
            // Only one level of subfolders is copied; deeper folders are not.
            for (const QString& folder :
                QDir(pristine).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                copyFolderFiles(QDir(pristine).filePath(folder), QDir(copy).filePath(folder));
            return copy + u'|' + QString::number(step);
        },
        [&](bool finished) { check(copy, finished); });
}

void copyFolderFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        const QString target = QDir(to).filePath(name);
        // QFile::copy refuses an existing target, so a file left by an earlier try is removed
        // first; a failed ASSERT_TRUE returns from this function at once.
        ASSERT_TRUE(!QFile::exists(target) || QFile::remove(target)) << target.toStdString();
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), target)) << target.toStdString();
    }
}

} // namespace rova::test
