/*
 * Tests SingleInstanceLock within one process and across two. For the cross-process cases the test
 * program starts itself again, filtered to the child test, and passes the lock folder through an
 * environment variable. The child tries the lock, prints whether it got it, and then keeps holding
 * it until it is killed. The parent reads those printed markers through LockProcess, and kills the
 * child to stand in for a crash.
 */
#include "platform/os/singleinstancelock.h"
#include "support/childtest.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

using rova::os::SingleInstanceLock;

namespace {

// Set only in the child's environment; its presence is what makes the child test run instead of
// skipping.
constexpr char helperVariable[] = "ROVA_LOCK_HELPER_DIR";
constexpr char heldMarker[] = "LOCK:held";
constexpr char refusedMarker[] = "LOCK:refused";

/// This test program started again as a second process that tries the lock in
/// `folder` and, when it gets it, holds it until it is killed.
class LockProcess {
public:
    explicit LockProcess(const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(helperVariable, folder);
        process_.setProcessEnvironment(environment);
        // The filter makes the restarted program run the child test alone.
        process_.start(
            QCoreApplication::applicationFilePath(), {"--gtest_filter=SingleInstanceLockChild.*"});
    }
    // Killing in the destructor keeps a child that still holds the lock from outliving the test.
    ~LockProcess() { crash(); }

    /// heldMarker or refusedMarker as the child reports it; empty when it says nothing.
    QByteArray outcome()
    {
        QByteArray output;
        // kChildSignBound is a chrono duration; waitForReadyRead needs plain milliseconds as an
        // int.
        const int bound = int(std::chrono::milliseconds(rova::test::kChildSignBound).count());
        // Output is accumulated because a marker may arrive split over two reads. The loop goes on
        // while new data arrives or buffered bytes remain, and returns empty once the child falls
        // silent for a whole bound.
        while (process_.waitForReadyRead(bound) || process_.bytesAvailable() > 0) {
            output += process_.readAllStandardOutput();
            for (const char* marker : {heldMarker, refusedMarker}) {
                if (output.contains(marker))
                    return marker;
            }
        }
        return {};
    }

    /// Ends the child the hard way, as a crash would.
    void crash()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        // Waits up to ten seconds so the child has really exited, and the system has let go of its
        // lock, before the caller goes on.
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

} // namespace

// The child side of the cross-process tests; skipped in a normal run.
TEST(SingleInstanceLockChild, TriesAndHoldsTheLock)
{
    const QString folder = qEnvironmentVariable(helperVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the second process of the lock tests";
    SingleInstanceLock lock(SingleInstanceLock::defaultName, folder);
    const bool held = lock.tryAcquire();
    std::printf("%s\n", held ? heldMarker : refusedMarker);
    std::fflush(stdout);
    // While it holds the lock, the child blocks reading standard input; the parent never writes or
    // closes it, so the child ends only when it is killed.
    while (held && std::getchar() != EOF) { }
}

TEST(SingleInstanceLock, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    rova::test::TempDir dir;
    SingleInstanceLock lock(SingleInstanceLock::defaultName, dir.path());
    ASSERT_TRUE(lock.tryAcquire()) << lock.errorString().toStdString();

    LockProcess second(dir.path());
    EXPECT_EQ(second.outcome(), refusedMarker);
}

TEST(SingleInstanceLock, LockOfACrashedProcessIsRecovered)
{
    rova::test::TempDir dir;
    LockProcess first(dir.path());
    ASSERT_EQ(first.outcome(), heldMarker);

    SingleInstanceLock lock(SingleInstanceLock::defaultName, dir.path());
    // While the child holds the lock, this process is refused too.
    EXPECT_FALSE(lock.tryAcquire());

    first.crash();
    // The lock file is still present after the kill, yet tryAcquire must succeed, so whether the
    // lock is held is not judged by the file existing.
    EXPECT_TRUE(QFileInfo::exists(lock.fileName())) << "the crash leaves the file behind";
    EXPECT_TRUE(lock.tryAcquire()) << lock.errorString().toStdString();
}

TEST(SingleInstanceLock, SecondHolderInTheSameProcessWaitsForRelease)
{
    rova::test::TempDir dir;
    SingleInstanceLock first(SingleInstanceLock::defaultName, dir.path());
    SingleInstanceLock second(SingleInstanceLock::defaultName, dir.path());
    ASSERT_TRUE(first.tryAcquire());
    // Two objects in the same process on the same file exclude each other just as two processes
    // do, until the first one releases.
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceLock, FileNamedAfterTheLockInTheRuntimeFolder)
{
    const SingleInstanceLock lock;
    EXPECT_FALSE(SingleInstanceLock::defaultFolder().isEmpty());
    // The default lock name gives the file rova6.0.lock directly inside defaultFolder.
    EXPECT_EQ(lock.fileName(), SingleInstanceLock::defaultFolder() + "/rova6.0.lock");
}

TEST(SingleInstanceLock, UnusableFolderIsReportedNotHeld)
{
    rova::test::TempDir dir;
    // The folder is not created on demand; the lock is refused with a message instead.
    SingleInstanceLock lock(SingleInstanceLock::defaultName, dir.file("missing/folder"));
    EXPECT_FALSE(lock.tryAcquire());
    EXPECT_FALSE(lock.errorString().isEmpty());
}
