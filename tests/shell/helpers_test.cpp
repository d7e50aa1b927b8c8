/*
 * Checks the shell's helpers outside any window: the tool bar layout value read from and written
 * back to little-endian 16-bit words, the file name check, the purge of old "~=" backups by their
 * modification time, and EstimateFileReplacement moving a work file into the target's name. The
 * words helper builds layout values, and the fixture gives each replacement test its own temporary
 * folder, the target 見積.qi6 and a replacement made with the save messages.
 */
#include "documents/backuppurge.h"
#include "documents/estimatefilereplacement.h"
#include "documents/isvalidfilename.h"
#include "shell/toolbarlayout.h"
#include "support/filebytes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace rova;
using namespace rova::documents;
using namespace rova::shell;
using rova::test::readFile;
using rova::test::writeFile;

namespace {

// Appends each value as two bytes, low byte first; for example 10010 is 0x271A, giving 0x1A then
// 0x27. Only the low 16 bits are kept.
QByteArray words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
    }
    return bytes;
}

} // namespace

TEST(ToolBarLayout, DecodesDigitsAndBandWords)
{
    // Captions on; bands 1 and 4 start rows; band 2 hidden; band 0 holds tool bar 2 at 172 px,
    // band 1 names no tool bar.
    const auto info
        = ToolBarLayout::decode(words({1, 10010, 11011, 20172, 172, 30190, 50197, 40788}));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->showCaptions);
    const ToolBand expected[] = {{2, 172, false, true}, {0, 172, true, true},
        {3, 190, false, false}, {5, 197, false, true}, {4, 788, true, true}};
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i)
        EXPECT_EQ(info->bands[i], expected[i]) << i;
    // Encoding the decoded layout must give back the same sixteen bytes, so the round trip loses
    // nothing.
    EXPECT_EQ(info->encode(), words({1, 10010, 11011, 20172, 172, 30190, 50197, 40788}));
}

TEST(ToolBarLayout, EmptyShortAndOversizedValues)
{
    EXPECT_FALSE(ToolBarLayout::decode({}));
    // Seventeen bytes, one more than the eight words of a full value, are refused.
    EXPECT_FALSE(ToolBarLayout::decode(QByteArray(17, '\1')));
    // Four words fill only band 0; bands the value does not reach come back all zero and false.
    const auto shortValue = ToolBarLayout::decode(words({0, 0, 1, 10100}));
    ASSERT_TRUE(shortValue);
    EXPECT_EQ(shortValue->bands[0], (ToolBand{1, 100, false, true}));
    EXPECT_EQ(shortValue->bands[1], (ToolBand{0, 0, false, false}));
}

TEST(IsValidFileName, RefusesTheReservedCharacters)
{
    for (const char* good : {"見積001", "abc.qi6", "工事 (改)", "ﾃｽﾄ_1"})
        EXPECT_TRUE(IsValidFileName(QString::fromUtf8(good))) << good;
    // Each of the ten refused characters is tried alone in a name; full-width text, half-width
    // kana, spaces and parentheses pass.
    for (const char* bad : {"a\\b", "a/b", "a:b", "a,b", "a;b", "a*", "a?", "\"a\"", "<a>", "a|b"})
        EXPECT_FALSE(IsValidFileName(QString::fromUtf8(bad))) << bad;
}

TEST(PurgeOldBackups, DeletesCopiesOlderThanTenDays)
{
    test::TempDir dir;
    // A fixed day keeps the cases independent of the clock; ages are measured from the start of
    // that day.
    const QDate today(2024, 6, 20);
    const QDateTime startOfToday = today.startOfDay();
    struct Case {
        const char* name;
        QDateTime modified;
        bool deleted;
    };
    // Only names starting with "~=" and ending in .qi6 in any case are purged; exactly ten days
    // before today is kept and one second older is deleted.
    const Case cases[] = {
        {"~=old 0601_101010.qi6", startOfToday.addDays(-11), true},
        {"~=OLD2.QI6", startOfToday.addDays(-10).addSecs(-1), true},
        {"~=edge.qi6", startOfToday.addDays(-10), false},
        {"~=recent.qi6", startOfToday.addDays(-2), false},
        {"old.qi6", startOfToday.addDays(-30), false},
        {"~=old.qi5", startOfToday.addDays(-30), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromUtf8(c.name));
        writeFile(path, "x");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after writing, because writing stamps the file with the present moment.
        ASSERT_TRUE(file.setFileTime(c.modified, QFileDevice::FileModificationTime));
    }
    // The purge returns what it deleted: the two old backups here.
    EXPECT_EQ(PurgeBackupsOlderThan(dir.path(), today).size(), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.file(QString::fromUtf8(c.name))), !c.deleted) << c.name;
    // An empty folder path deletes nothing and returns an empty list.
    EXPECT_TRUE(PurgeBackupsOlderThan(QString(), today).isEmpty());
}

class ReplacementTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Members initialise in declaration order, so dir must come before target and target before
    // replacement.
    QString target = dir.file(QStringLiteral("見積.qi6"));
    EstimateFileReplacement replacement{target, ReplacementMessages::forSave()};
};

TEST_F(ReplacementTest, NewContentTakesTheNameAndThePreviousLeavesTheFolder)
{
    writeFile(target, "old");
    writeFile(replacement.workFile(), "new content");
    EXPECT_EQ(replacement.workFile(), dir.file(QStringLiteral("~=見積.qi6")));
    EXPECT_EQ(EstimateFileReplacement::previousFileOf(target),
        dir.file(QStringLiteral("~=変更前_見積.qi6")));

    // After replacing, the target holds the new content and neither the work file nor the previous
    // copy is left in the folder.
    EXPECT_EQ(replacement.replace().outcome, ReplacementResult::Replaced);
    EXPECT_EQ(readFile(target), "new content");
    EXPECT_FALSE(QFileInfo::exists(replacement.workFile()));
    EXPECT_FALSE(QFileInfo::exists(EstimateFileReplacement::previousFileOf(target)));

    // A target that does not exist yet is simply created.
    const QString fresh = dir.file(QStringLiteral("new.qi6"));
    writeFile(EstimateFileReplacement::workFileOf(fresh), "first");
    EXPECT_EQ(EstimateFileReplacement(fresh, ReplacementMessages::forSaveAs()).replace().outcome,
        ReplacementResult::Replaced);
    EXPECT_EQ(readFile(fresh), "first");
}

TEST_F(ReplacementTest, FailuresLeaveTheTargetAsItWas)
{
    const ReplacementMessages save = ReplacementMessages::forSave();
    writeFile(target, "old");

    // No work file, then an empty one.
    const ReplacementResult noWorkFile{ReplacementResult::Failed, save.emptyWorkFile};
    EXPECT_EQ(replacement.replace(), noWorkFile);
    writeFile(replacement.workFile(), "");
    EXPECT_EQ(replacement.replace(), noWorkFile);
    EXPECT_EQ(readFile(target), "old");
}

// A version kept before under the backup name is no reason to refuse: it stays as it is, and
// the version replaced now is kept under the next free numbered name.
TEST_F(ReplacementTest, AVersionKeptBeforeStaysAndTheNextTakesANumberedName)
{
    // Numbered backup names put the number before the extension.
    EXPECT_EQ(EstimateFileReplacement::previousFileOf(target, 2),
        dir.file(QStringLiteral("~=変更前_見積.2.qi6")));
    writeFile(target, "old");
    // A previous copy already present is left as it is and is not overwritten.
    writeFile(EstimateFileReplacement::previousFileOf(target), "older");
    writeFile(replacement.workFile(), "new");
    EXPECT_EQ(replacement.replace().outcome, ReplacementResult::Replaced);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(readFile(EstimateFileReplacement::previousFileOf(target)), "older");
    EXPECT_FALSE(QFileInfo::exists(EstimateFileReplacement::previousFileOf(target, 2)))
        << "the copy went to the trash";
    EXPECT_FALSE(QFileInfo::exists(replacement.workFile()));
}

// A link under the backup name is passed over like a kept version, never written through, and
// one under the work file's name is no work file.
TEST_F(ReplacementTest, LinksAreNeverWrittenThrough)
{
    writeFile(target, "old");
    const QString outside = dir.file(QStringLiteral("outside.qi6"));
    writeFile(outside, "outside");
    // A link at the backup name is passed over; the file it points to keeps its content.
    ASSERT_TRUE(QFile::link(outside, EstimateFileReplacement::previousFileOf(target)));
    writeFile(replacement.workFile(), "new");
    EXPECT_EQ(replacement.replace().outcome, ReplacementResult::Replaced);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(readFile(outside), "outside");

    // A link at the work file's name counts as no work file, and the replacement removes it
    // without reading through it.
    ASSERT_TRUE(QFile::link(outside, replacement.workFile()));
    EXPECT_EQ(replacement.replace(),
        (ReplacementResult{
            ReplacementResult::Failed, ReplacementMessages::forSave().emptyWorkFile}));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(readFile(outside), "outside");
    EXPECT_FALSE(QFileInfo(replacement.workFile()).isSymLink()) << "the link went";
}

TEST_F(ReplacementTest, AFolderInPlaceOfTheFileIsNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(target));
    writeFile(replacement.workFile(), "new");
    // The failure message is the not-kept message plus a line naming the folder at the target's
    // path.
    EXPECT_EQ(replacement.replace(),
        (ReplacementResult{ReplacementResult::Failed,
            ReplacementMessages::forSave().previousNotKept
                + QStringLiteral("\r\n%1: 同じ名前のﾌｫﾙﾀﾞがあります").arg(target)}));
    EXPECT_TRUE(QFileInfo(target).isDir());
    // The work file is removed even though the replacement failed.
    EXPECT_FALSE(QFileInfo::exists(replacement.workFile()));
}
