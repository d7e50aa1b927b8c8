#include "platform/os/savefile.h"

#include "platform/os/fileerror.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>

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

using rova::os::SaveFile;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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

// A save onto a pipe's name replaces the pipe as it replaces a file, without waiting: the
// replaced file is held open across the rename, and opening the pipe waited for a writer for
// ever.
TEST(SaveFile, APipeUnderTheNameIsReplacedWithoutWaiting)
{
    rova::test::TempDir dir;
    const QString pipe = dir.file("out.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::future<bool> saving
        = std::async(std::launch::async, [&] { return SaveFile::writeFile(pipe, "saved"); });
    if (saving.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "still waiting on the pipe";
        ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(saving.get());
    EXPECT_EQ(contentOf(pipe), "saved");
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
    struct rlimit saved { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool saved1 = SaveFile::writeFile(target, QByteArray(1024 * 1024, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved1);
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("ﾌｧｲﾙが大きすぎます"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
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
        {EROFS, "読み取り専用のため書き込めません"},
        {ENOENT, "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"},
        {EIO, "ディスクの読み書きに失敗しました"},
        {ENXIO, "ﾌｧｲﾙではありません"},
        {ELOOP, "ﾘﾝｸがたどれません"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {EMFILE, "開いているﾌｧｲﾙが多すぎます"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rova::os::fileErrorCause(c.error), QString::fromUtf8(c.cause)) << c.error;
    EXPECT_EQ(rova::os::fileErrorCause(ETXTBSY), QString::fromLocal8Bit(std::strerror(ETXTBSY)))
        << "any other cause in the system's words";
    EXPECT_EQ(rova::os::fileErrorText("/data/work", EROFS),
        QStringLiteral("/data/work: 読み取り専用のため書き込めません"));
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
