#include "platform/os/savefile.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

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
