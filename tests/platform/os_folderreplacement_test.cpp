#include "platform/os/folderreplacement.h"

#include "platform/os/replacementrecord.h"
#include "platform/os/stagingfolder.h"
#include "support/failuresweeps.h"
#include "support/limiteddisk.h"
#include "support/readonlypath.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

using rova::os::FolderReplacement;
using namespace Qt::StringLiterals;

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

/// New versions of a.db and b.db (the old one spelt B.DB), a new e.db, c.dat to go.
void stage(FolderReplacement& replacement)
{
    write(QDir(replacement.stagingFolder()).filePath("a.db"), "new a");
    write(QDir(replacement.stagingFolder()).filePath("b.db"), "new b");
    write(QDir(replacement.stagingFolder()).filePath("e.db"), "new e");
    replacement.dropOnCommit("C.DAT");
}

/// The visible files of `folder` (the staging folders left out).
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files = entriesOf(folder);
    for (auto it = files.begin(); it != files.end();)
        it = it->first.startsWith(".~") ? files.erase(it) : std::next(it);
    return files;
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

    const std::map<QString, QByteArray> replaced{
        {"a.db", "new a"}, {"b.db", "new b"}, {"e.db", "new e"}, {"user.txt", "the user's"}};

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
    EXPECT_EQ(entriesOf(dir.path()), replaced) << "no staging folder or old spelling is left";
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
    EXPECT_EQ(filesOf(dir.path()), before);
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

// A replacement a killed run left half done in a folder this user may only read cannot be
// undone there: a table of the folder is refused, naming the folder, rather than read half
// replaced; the next opening by a user who may write puts the old files back.
TEST_F(FolderReplacementTest, AHalfReplacementInAFolderThisUserMayOnlyReadIsRefused)
{
    const auto before = entriesOf(dir.path());
    const QString killed = dir.file(".~rova-Kill01");
    ASSERT_TRUE(QDir().mkpath(killed));
    write(killed + "/a.db", "new a");
    write(killed + "/b.db", "new b");
    ASSERT_EQ(
        rova::os::ReplacementRecord::write(killed, {{"a.db", "a.db", "1"}, {"b.db", "B.DB", "2"}}),
        0);
    ASSERT_EQ(::link(QFile::encodeName(dir.file("a.db")).constData(),
                  QFile::encodeName(killed + "/.old/1").constData()),
        0);
    ASSERT_EQ(::rename(QFile::encodeName(killed + "/a.db").constData(),
                  QFile::encodeName(dir.file("a.db")).constData()),
        0); // killed here
    {
        const rova::test::ReadOnlyPath readOnly(dir.path());
        if (readOnly.writable())
            GTEST_SKIP() << "no read-only folder to be had here";
        try {
            rova::os::StagingFolder::undoLeftReplacements(dir.path());
            ADD_FAILURE() << "a half replaced folder is read";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(dir.path())) << error.what();
        }
    }
    rova::os::StagingFolder::undoLeftReplacements(dir.path());
    EXPECT_EQ(entriesOf(dir.path()), before);
}

/// The environment variable that asks a child to replace the files and be killed at a step.
constexpr const char* kKillVariable = "ROVA_FOLDER_REPLACEMENT_KILL";

// Run by the next test in a child: replaces the files of the folder named and is killed at the
// change named.
TEST(FolderReplacementKillChild, ReplacesUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(u'|');
    if (request.size() != 2)
        GTEST_SKIP() << "run by FolderReplacementTest";
    FolderReplacement replacement(request[0]);
    stage(replacement);
    rova::test::LimitedDisk::countFolderChanges();
    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    replacement.commit();
}

// Killed at any change the commit makes, on this workstation or another sharing the folder, the
// replacement leaves the folder to the next one, which finds the old files or all the new ones
// and never throws away the old versions of a replacement half done.
TEST_F(FolderReplacementTest, AReplacementKilledAtAnyStepLeavesTheOldFilesOrTheNew)
{
    const auto before = entriesOf(dir.path());
    rova::test::copyFolderFiles(dir.path(), dir.file("pristine"));
    const int kills
        = rova::test::killAtEveryStepInCopies(u"FolderReplacementKillChild.ReplacesUntilKilled"_s,
            kKillVariable, dir.file("pristine"), [&](const QString& folder, bool finished) {
                {
                    FolderReplacement next(folder);
                }
                const auto found = entriesOf(folder);
                EXPECT_TRUE(found == before || found == replaced)
                    << (found.count("a.db") ? found.at("a.db").toStdString() : "no a.db") << ", "
                    << (found.count("e.db") ? "an e.db" : "no e.db") << ", " << found.size()
                    << " entries";
                if (finished) {
                    EXPECT_EQ(found, replaced);
                }
            });
    EXPECT_GT(kills, 8);
}

} // namespace
