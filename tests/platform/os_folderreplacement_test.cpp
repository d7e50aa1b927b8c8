#include "platform/os/folderreplacement.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using rova::os::FolderReplacement;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Every entry of `folder` (files and folders, hidden ones too) with a file's content.
std::map<QString, QByteArray> entriesOf(const QString& folder)
{
    std::map<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QString& name :
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return entries;
}

class FolderReplacementTest : public ::testing::Test {
protected:
    FolderReplacementTest()
    {
        write(dir.file("a.db"), "old a");
        write(dir.file("B.DB"), "old b");
        write(dir.file("c.dat"), "old c");
        write(dir.file("user.txt"), "the user's");
    }

    /// New versions of a.db and b.db (the old one spelt B.DB), c.dat to go.
    void stage(FolderReplacement& replacement)
    {
        write(QDir(replacement.stagingFolder()).filePath("a.db"), "new a");
        write(QDir(replacement.stagingFolder()).filePath("b.db"), "new b");
        replacement.dropOnCommit("C.DAT");
    }

    rova::test::TempDir dir;
};

TEST_F(FolderReplacementTest, TheNewFilesTakeTheirPlacesOnlyAtCommit)
{
    {
        FolderReplacement replacement(dir.path());
        stage(replacement);
        EXPECT_EQ(entriesOf(dir.path()).at("a.db"), "old a");
        replacement.commit();
    }
    const std::map<QString, QByteArray> expected{
        {"a.db", "new a"}, {"b.db", "new b"}, {"user.txt", "the user's"}};
    EXPECT_EQ(entriesOf(dir.path()), expected) << "no staging folder or old spelling is left";
}

TEST_F(FolderReplacementTest, WithoutACommitTheFolderStaysAsItWas)
{
    const auto before = entriesOf(dir.path());
    {
        FolderReplacement replacement(dir.path());
        stage(replacement);
    }
    EXPECT_EQ(entriesOf(dir.path()), before);
}

// A file that cannot be replaced (a folder holds its name) undoes what the commit had done.
TEST_F(FolderReplacementTest, AFailingStepPutsTheOldFilesBack)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("d.db/inside"));
    const auto before = entriesOf(dir.path());
    FolderReplacement replacement(dir.path());
    stage(replacement);
    write(QDir(replacement.stagingFolder()).filePath("d.db"), "new d");
    EXPECT_THROW(replacement.commit(), std::runtime_error);
    EXPECT_EQ(entriesOf(dir.path()).size(), before.size() + 1) << "the staging folder is there";
    auto after = entriesOf(dir.path());
    for (auto it = after.begin(); it != after.end();)
        it = it->first.startsWith(".~") ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
}

// What a killed replacement left goes when the next one in the folder begins: a staging folder
// whose lock nobody holds (or, from an older run, that has none); one whose replacement still
// runs stays.
TEST_F(FolderReplacementTest, AKilledReplacementsStagingFolderGoesWhenTheNextBegins)
{
    const QString killed = dir.file(".~rova-Kill01");
    ASSERT_TRUE(QDir().mkpath(killed + "/.old"));
    write(killed + "/.lock", "");
    write(killed + "/a.db", "staged");
    write(killed + "/.old/1", "old a");
    const QString older = dir.file(".~rova-Old001");
    ASSERT_TRUE(QDir().mkpath(older));
    write(older + "/b.db", "staged");
    const auto before = entriesOf(dir.path());
    FolderReplacement running(dir.path());
    FolderReplacement next(dir.path());
    auto after = entriesOf(dir.path());
    EXPECT_EQ(after.erase(QFileInfo(running.stagingFolder()).fileName()), 1u) << "still running";
    EXPECT_EQ(after.erase(QFileInfo(next.stagingFolder()).fileName()), 1u);
    auto expected = before;
    expected.erase(".~rova-Kill01");
    expected.erase(".~rova-Old001");
    EXPECT_EQ(after, expected);
}

} // namespace
