#include "platform/os/savefile.h"

#include "platform/os/fileerror.h"

#include "support/childtest.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/waitbound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using rova::os::SaveFile;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using rova::test::FileSizeLimit;

} // namespace

TEST(SaveFile, TargetChangesOnlyAtCommit)
{
    rova::test::TempDir dir;
    const QString target = dir.file("estimate.qi6");
    ASSERT_TRUE(SaveFile::writeFile(target, "old"));

    SaveFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new content"));
    EXPECT_EQ(contentOf(target), "old");
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(contentOf(target), "new content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"estimate.qi6"});
}

TEST(SaveFile, AbandonedSaveLeavesTheOldFile)
{
    rova::test::TempDir dir;
    const QString target = dir.file("backup.qi6");
    ASSERT_TRUE(SaveFile::writeFile(target, "old"));
    {
        SaveFile file(target);
        ASSERT_TRUE(file.open());
        file.write("half");
    } // destroyed without commit
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(SaveFile, MissingFolderIsReported)
{
    rova::test::TempDir dir;
    QString error;
    EXPECT_FALSE(SaveFile::writeFile(dir.file("no/such/folder/x.qi6"), "x", &error));
    EXPECT_TRUE(error.contains("x.qi6"));
    EXPECT_TRUE(error.contains(QStringLiteral("見つかりません"))) << error.toStdString();
}

// A write the file system refuses halfway (here: past the process's file size limit, as a full
// disk refuses it) names the file and the cause; Qt's own text says "Unknown error".
TEST(SaveFile, AWriteRefusedHalfwayNamesTheFileAndTheCause)
{
    rova::test::TempDir dir;
    const QString target = dir.file("large.qi6");
    QString error;
    bool saved = false;
    {
        const FileSizeLimit limit(64 * 1024);
        saved = SaveFile::writeFile(target, QByteArray(1024 * 1024, 'x'), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("ﾌｧｲﾙが大きすぎます"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A writer that streams into the device and looks at no result (a PDF writer) never gets a
// shortened file put in place: the first failed write sticks and the commit fails.
TEST(SaveFile, AFailedWriteThroughTheDeviceFailsTheCommit)
{
    rova::test::TempDir dir;
    const QString target = dir.file("print.pdf");
    ASSERT_TRUE(SaveFile::writeFile(target, "old"));
    SaveFile file(target);
    ASSERT_TRUE(file.open());
    {
        const FileSizeLimit limit(64 * 1024);
        file.device().write(QByteArray(1024 * 1024, 'x'));
        file.device().write("more");
    }
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(file.errorString().contains(QStringLiteral("ﾌｧｲﾙが大きすぎます")))
        << file.errorString().toStdString();
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"print.pdf"});
}

/// Saves `bytes` as `fileName`, a link there handled as `link` says: the error, empty when saved.
QString saveAs(const QString& fileName, QByteArrayView bytes, SaveFile::LinkAtTarget link)
{
    SaveFile file(fileName, link);
    return file.open() && file.write(bytes) && file.commit() ? QString() : file.errorString();
}

// A link under a name the program makes up (a work file) is replaced by the new file, never
// written through, so nothing outside the folder named changes (a dangling link makes no file
// where it points either).
TEST(SaveFile, ALinkUnderAMadeUpNameIsReplacedNeverWrittenThrough)
{
    rova::test::TempDir dir;
    QDir().mkpath(dir.file("outside"));
    const QString outside = dir.file("outside/victim.txt");
    ASSERT_TRUE(SaveFile::writeFile(outside, "outside"));
    for (const QString& pointed : {outside, dir.file("outside/missing.txt")}) {
        const QString target = dir.file("~=out.qi6");
        QFile::remove(target);
        ASSERT_TRUE(QFile::link(pointed, target));
        EXPECT_EQ(saveAs(target, "new", SaveFile::LinkAtTarget::Replaced), QString());
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(contentOf(target), "new");
    }
    EXPECT_EQ(contentOf(outside), "outside");
    EXPECT_EQ(QDir(dir.file("outside")).entryList(QDir::Files), QStringList{"victim.txt"});
}

// A link under a name the user gave or keeps (an INI file kept in a dotfiles folder) leads the
// save to its file, which is replaced beside itself while the links stay as the user made
// them: one link or a chain of them, relative or not; a dangling one gets its file made.
TEST(SaveFile, ALinkUnderANameTheUserKeepsIsFollowed)
{
    rova::test::TempDir dir;
    QDir().mkpath(dir.file("dotfiles"));
    const QString kept = dir.file("dotfiles/rova6.ini");
    ASSERT_TRUE(SaveFile::writeFile(kept, "old"));
    ASSERT_EQ(chmod(QFile::encodeName(kept).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("dotfiles/rova6.ini", dir.file("relative.ini")));
    const struct {
        const char* what;
        QString pointed;
        QString file;
    } cases[] = {
        {"a link", kept, kept},
        {"a relative link to it", dir.file("relative.ini"), kept},
        {"a dangling link", dir.file("dotfiles/missing.ini"), dir.file("dotfiles/missing.ini")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = dir.file("rova6.ini");
        QFile::remove(target);
        ASSERT_TRUE(QFile::link(c.pointed, target));
        QString error;
        EXPECT_TRUE(SaveFile::writeFile(target, c.what, &error)) << error.toStdString();
        EXPECT_EQ(QFileInfo(target).symLinkTarget(), c.pointed);
        EXPECT_EQ(contentOf(c.file), c.what);
    }
    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(kept).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the linked file keeps its permissions";
    EXPECT_EQ(QDir(dir.file("dotfiles")).entryList(QDir::Files),
        (QStringList{"missing.ini", "rova6.ini"}));
}

/// The folder the child of ASaveKilledHalfwayLeavesNothingBehind saves into.
constexpr char kKilledSaveFolder[] = "ROVA_TEST_KILLED_SAVE_FOLDER";

// Runs as the child of ASaveKilledHalfwayLeavesNothingBehind: saves a megabyte over out.qi6
// and stops before the commit, until it is killed.
TEST(SaveFileChild, StopsBeforeTheCommitUntilKilled)
{
    const QString folder = qEnvironmentVariable(kKilledSaveFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of ASaveKilledHalfwayLeavesNothingBehind";
    SaveFile file(folder + "/out.qi6");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(QByteArray(1 << 20, 'x')));
    rova::test::touch(folder + "/writing");
    rova::test::waitFor([] { return false; });
}

// A save killed before it was complete (the program ended by the system or the user) leaves
// the file as it was and nothing beside it: no "out.qi6.XXXXXX" piles up in the user's
// folder, since the new content lies in a file without a name until it is put in place.
TEST(SaveFile, ASaveKilledHalfwayLeavesNothingBehind)
{
    rova::test::TempDir dir;
    const int unnamed
        = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed < 0)
        GTEST_SKIP() << "this file system makes no file without a name";
    ::close(unnamed);
    ASSERT_TRUE(SaveFile::writeFile(dir.file("out.qi6"), "old"));
    const auto child = rova::test::startChildTest(
        "SaveFileChild.StopsBeforeTheCommitUntilKilled", kKilledSaveFolder, dir.path());
    ASSERT_TRUE(rova::test::waitForChildSign({child.get()}, [&] {
        return QFile::exists(dir.file("writing"));
    })) << child->readAllStandardOutput().toStdString();
    child->kill();
    ASSERT_TRUE(rova::test::waitForEnd(*child));
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"out.qi6", "writing"}));
    EXPECT_EQ(contentOf(dir.file("out.qi6")), "old");
}

// A name that holds no file is refused at once, before anything is written, and stays as it
// was: a folder, a pipe (whose opening would wait for a reader), a link followed to a pipe,
// and a link that leads to itself.
TEST(SaveFile, WhatIsNoFileIsRefusedAtOnce)
{
    rova::test::TempDir dir;
    const QString pipe = dir.file("pipe.qi6");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir().mkpath(dir.file("folder.qi6"));
    ASSERT_TRUE(QFile::link(pipe, dir.file("to-pipe.qi6")));
    ASSERT_TRUE(QFile::link(dir.file("loop.qi6"), dir.file("loop.qi6")));
    const struct {
        QString target;
        const char* cause;
    } cases[] = {
        {pipe, "ﾌｧｲﾙではありません"},
        {dir.file("folder.qi6"), "同じ名前のﾌｫﾙﾀﾞがあります"},
        {dir.file("to-pipe.qi6"), "ﾌｧｲﾙではありません"},
        {dir.file("loop.qi6"), "ﾘﾝｸがたどれません"},
    };
    for (const auto& c : cases) {
        std::future<std::pair<bool, QString>> writing = std::async(std::launch::async, [&] {
            QString error;
            const bool written = SaveFile::writeFile(c.target, "x", &error);
            return std::pair(written, error);
        });
        if (writing.wait_for(rova::test::kWaitBound) != std::future_status::ready) {
            ADD_FAILURE() << c.target.toStdString() << ": waits for a reader";
            ::close(::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK));
        }
        const auto [written, error] = writing.get();
        EXPECT_FALSE(written);
        EXPECT_EQ(error,
            QStringLiteral("ﾌｧｲﾙ %1 の作成に失敗しました: %2")
                .arg(c.target, QString::fromUtf8(c.cause)));
    }
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(dir.file("folder.qi6")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"folder.qi6", "loop.qi6", "pipe.qi6", "to-pipe.qi6"}));
}

// The new file keeps the permissions of the one it replaces (a private file stays private); a
// new one gets those of any new file.
TEST(SaveFile, TheReplacedFilesPermissionsStay)
{
    rova::test::TempDir dir;
    const QString target = dir.file("private.ini");
    ASSERT_TRUE(SaveFile::writeFile(target, "old"));
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(SaveFile::writeFile(target, "new"));
    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(SaveFile::writeFile(dir.file("new.ini"), "new"));
    ASSERT_EQ(stat(QFile::encodeName(dir.file("new.ini")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask);
}

TEST(FileErrorCause, SaysWhatHappenedInTheProgramsWords)
{
    struct Case {
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {ENOSPC, "ディスクの空き領域が足りません"},
        {EDQUOT, "ディスクの空き領域が足りません"},
        {EACCES, "アクセスが許可されていません"},
        {EROFS, "読み取り専用のﾄﾞﾗｲﾌﾞにあります"},
        {ENOENT, "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"},
        {EIO, "ディスクの読み書きに失敗しました"},
        {ENXIO, "ﾌｧｲﾙではありません"},
        {ELOOP, "ﾘﾝｸがたどれません"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {EMFILE, "開いているﾌｧｲﾙが多すぎます"},
        {ENOLCK, "ﾌｧｲﾙをﾛｯｸできません"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rova::os::fileErrorCause(c.error), QString::fromUtf8(c.cause)) << c.error;
    EXPECT_EQ(rova::os::fileErrorCause(ETXTBSY), QString::fromLocal8Bit(std::strerror(ETXTBSY)))
        << "any other cause in the system's words";
    EXPECT_EQ(rova::os::fileErrorText("/data/work", EROFS),
        QStringLiteral("/data/work: 読み取り専用のﾄﾞﾗｲﾌﾞにあります"));
    EXPECT_EQ(rova::os::fileErrorText("/data/work", 0), QStringLiteral("/data/work"));
    // Reading says a folder given as the file as such, and a file too large with its bound.
    EXPECT_EQ(rova::os::readErrorCause(EISDIR), QStringLiteral("ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"));
    EXPECT_EQ(rova::os::readErrorCause(ELOOP), QStringLiteral("ﾘﾝｸがたどれません"));
    EXPECT_EQ(rova::os::fileTooLargeCause(20000000, QStringLiteral("設定ﾌｧｲﾙ"), 16777216),
        QStringLiteral("ﾌｧｲﾙが大きすぎます: 20000000 ﾊﾞｲﾄあります (設定ﾌｧｲﾙは 16777216 ﾊﾞｲﾄまで)"));
}

TEST(SaveFile, ALargeFileWrittenInChunksReplacesALargeOne)
{
    rova::test::TempDir dir;
    const QString target = dir.file("large.qi6");
    ASSERT_TRUE(SaveFile::writeFile(target, QByteArray(3 * 1024 * 1024, 'o')));

    QByteArray expected;
    SaveFile file(target);
    ASSERT_TRUE(file.open());
    for (int chunk = 0; chunk < 9; ++chunk) {
        const QByteArray bytes(300 * 1024 + chunk, char('a' + chunk));
        ASSERT_TRUE(file.write(bytes));
        expected += bytes;
    }
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(contentOf(target), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"large.qi6"});
}
