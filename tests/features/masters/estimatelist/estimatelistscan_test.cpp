/*
 * Tests how estimate files become rows of the list grid and which files a folder scan returns.
 * EstimateListRowOf turns a file header into one text cell per column, formatting dates by the
 * file's generation. ScanEstimateFolder walks a folder, and optionally its subfolders, keeping
 * files whose extension is on the filter's generation list, either the backup copies or the rest.
 * Each header is then checked with MatchesListFilter. writeListedEstimate writes estimate files
 * from ListedEstimate values into a TempDir.
 */
#include "features/masters/estimatelist/estimatelistrows.h"
#include "formats/estimatefileerror.h"
#include "platform/text/daycount.h"
#include "support/listestimatefiles.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace rova::masters;
using rova::test::ListedEstimate;
using rova::test::TempDir;
using rova::test::writeListedEstimate;

namespace {

QStringList fileNames(const std::vector<EstimateListRow>& rows)
{
    QStringList names;
    for (const EstimateListRow& row : rows)
        names << row.cell(kFileNameColumn);
    // The names are sorted so comparisons do not depend on the order in which the scan visits
    // files.
    names.sort();
    return names;
}

std::vector<EstimateListRow> scanned(const QString& folder, bool subFolders = true,
    bool backups = false, const EstimateListFilter& filter = {})
{
    // The defaults search subfolders, skip backups and use an empty filter.
    return ScanEstimateFolder({folder, subFolders, backups, filter});
}

TEST(EstimateListRow, ShowsTheHeaderInTheGridsColumns)
{
    TempDir dir;
    ListedEstimate values;
    values.orderState = 3;
    values.kind = 2;
    // orderState 3 and kind 2 select the labels checked in the order-state and kind cells. The
    // other cells echo the ListedEstimate values.
    writeListedEstimate(dir.file(QStringLiteral("old.qi4")), values);
    const std::vector<EstimateListRow> rows = scanned(dir.path());
    ASSERT_EQ(rows.size(), 1u);
    const EstimateListRow& row = rows.front();
    EXPECT_EQ(row.cells.size(), kEstimateListColumns);
    EXPECT_EQ(row.cell(kFileNameColumn), QStringLiteral("old.qi4"));
    EXPECT_EQ(row.cell(kEstimateNoColumn), values.estimateNo);
    EXPECT_EQ(row.cell(kConstructionNameColumn), values.constructionName);
    EXPECT_EQ(row.cell(kSubmitTo1Column), values.submitTo1);
    EXPECT_EQ(row.cell(kSubmitTo2Column), values.submitTo2);
    EXPECT_EQ(row.cell(kSubmissionDateColumn), QStringLiteral("17/04/01")); // 2005 - 1988
    EXPECT_EQ(row.cell(kPersonColumn), values.personName);
    EXPECT_EQ(row.cell(kOrderStateColumn), QStringLiteral("失注"));
    EXPECT_EQ(row.cell(kKindColumn), QStringLiteral("請求書"));
    EXPECT_EQ(row.cell(kCreatedColumn), QStringLiteral("2004/05/06"));
    EXPECT_EQ(row.cell(kModifiedColumn), QString());
    // The folder cell ends in a slash, and path() joins it with the file name.
    EXPECT_EQ(row.cell(kFolderColumn), dir.path() + u'/');
    EXPECT_EQ(row.path(), dir.file(QStringLiteral("old.qi4")));
}

TEST(EstimateListRow, DatesOfTheNewerGenerations)
{
    rova::formats::EstimateListHeader header;
    header.generation = 5;
    header.modified = rova::text::toDayCount(QDate(2006, 2, 3));
    header.printed = rova::text::toDayCount(QDate(2006, 3, 4));
    header.orderState = 0;
    header.kind = 7;
    header.createdYear = 2004; // kept by the file but not shown for generation 5
    // A folder, a name and a header are passed in directly, with no file on disk.
    const EstimateListRow row = EstimateListRowOf(QStringLiteral("/e/"), QStringLiteral("a.qi5"), header);
    EXPECT_EQ(row.cell(kCreatedColumn), QStringLiteral("2006/02/03")); // no created date
    EXPECT_EQ(row.cell(kModifiedColumn), QStringLiteral("2006/02/03"));
    EXPECT_EQ(row.cell(kPrintedColumn), QStringLiteral("2006/03/04"));
    EXPECT_EQ(row.cell(kOrderStateColumn), QStringLiteral("未定"));
    EXPECT_EQ(row.cell(kKindColumn), QString());
    EXPECT_EQ(row.cell(kSubmissionDateColumn), QStringLiteral("00/00/00")); // no year
}

TEST(EstimateListRow, OldCreationDateOutsideItsRangeIsEmpty)
{
    rova::formats::EstimateListHeader header;
    header.generation = 3;
    header.createdYear = 2004;
    // Month 13 forms no date, so the created cell stays empty rather than showing 2004/13/01.
    header.createdMonth = 13;
    header.createdDay = 1;
    EXPECT_EQ(EstimateListRowOf({}, {}, header).cell(kCreatedColumn), QString());
}

class EstimateListScanTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Seven of these become estimate files. notes.txt and e.qv4 are created empty, and the sub
        // entries are one and two folders deep.
        for (const char* name : {"a.qi6", "b.QI6", "c.qi5", "d.rov", "~=backup.qi6", "e.qv4",
                 "notes.txt", "sub/f.qi4", "sub/deeper/g.qia"}) {
            const QString path = dir.file(QString::fromLatin1(name));
            // mkpath creates sub and sub/deeper before their files are written.
            QDir().mkpath(QFileInfo(path).path());
            if (QString::fromLatin1(name).endsWith(u".txt") || QString::fromLatin1(name).endsWith(u".qv4"))
                QFile(path).open(QIODevice::WriteOnly);
            else
                writeListedEstimate(path);
        }
    }

    TempDir dir;
};

TEST_F(EstimateListScanTest, ListsEveryGenerationOfEveryLevelWithItsFolder)
{
    const std::vector<EstimateListRow> rows = scanned(dir.path());
    // Six files are listed. The backup and the two files that are not estimates are left out, the
    // upper-case .QI6 is kept, and f and g come from one and two levels down.
    EXPECT_EQ(fileNames(rows),
        QStringList({"a.qi6", "b.QI6", "c.qi5", "d.rov", "f.qi4", "g.qia"}));
    for (const EstimateListRow& row : rows)
        EXPECT_TRUE(QFile::exists(row.path())) << row.path().toStdString();
    // A trailing slash on the folder gives the same files, and without subfolders only the four
    // top-level estimates remain.
    EXPECT_EQ(fileNames(scanned(dir.path() + u'/')), fileNames(rows));
    EXPECT_EQ(fileNames(scanned(dir.path(), false)),
        QStringList({"a.qi6", "b.QI6", "c.qi5", "d.rov"}));
}

TEST_F(EstimateListScanTest, BackupsModeListsOnlyBackupCopies)
{
    // With backups on, only ~=backup.qi6 is listed out of all the estimates.
    EXPECT_EQ(fileNames(scanned(dir.path(), true, true)), QStringList({"~=backup.qi6"}));
}

TEST_F(EstimateListScanTest, GenerationChoices)
{
    EstimateListFilter filter;
    filter.generations = generationList(true, false);
    // generationList(true, false) keeps only the .qi6 files, in either case. (false, true) keeps
    // every other generation, and with neither, nothing is listed.
    EXPECT_EQ(fileNames(scanned(dir.path(), true, false, filter)), QStringList({"a.qi6", "b.QI6"}));
    filter.generations = generationList(false, true);
    EXPECT_EQ(fileNames(scanned(dir.path(), true, false, filter)),
        QStringList({"c.qi5", "d.rov", "f.qi4", "g.qia"}));
    filter.generations = generationList(false, false);
    EXPECT_TRUE(scanned(dir.path(), true, false, filter).empty());
}

TEST_F(EstimateListScanTest, DoesNotFollowLinksToFolders)
{
    // sub/loop points back at the top folder. Following it would list the files again, so the
    // count must stay at six.
    ASSERT_TRUE(QFile::link(dir.path(), dir.file(QStringLiteral("sub/loop"))));
    EXPECT_EQ(scanned(dir.path()).size(), 6u);
}

TEST_F(EstimateListScanTest, PassesOverFoldersItCannotRead)
{
    const QString locked = dir.file(QStringLiteral("sub/deeper"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // If the folder still lists after its permissions are removed, as it can for a privileged
    // user, the permissions are restored and the test is skipped.
    const bool readable = !QDir(locked).entryList(QDir::Files).isEmpty();
    if (readable) {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions do not stop this user";
    }
    // Only g.qia, inside the locked folder, drops out, and the scan carries on past it.
    EXPECT_EQ(fileNames(scanned(dir.path())),
        QStringList({"a.qi6", "b.QI6", "c.qi5", "d.rov", "f.qi4"}));
    // Restoring the permissions lets the temporary folder be removed afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(EstimateListFilterScan, DateRangeIncludesItsLastDay)
{
    TempDir dir;
    ListedEstimate values;
    for (const auto& [name, month, day] :
        {std::tuple{"march.qi6", 3, 31}, {"april1.qi6", 4, 1}, {"april30.qi6", 4, 30},
            {"may1.qi6", 5, 1}}) {
        // The four files differ only in submission month and day: 31 March, 1 April, 30 April and
        // 1 May.
        values.submitMonth = month;
        values.submitDay = day;
        writeListedEstimate(dir.file(QString::fromLatin1(name)), values);
    }
    EstimateListFilter filter;
    filter.dateFrom = 20050401;
    filter.dateTo = 20050430;
    filter.active = true;
    // The range includes both of its ends: the 1 April and 30 April files match, while 31 March
    // and 1 May do not.
    EXPECT_EQ(fileNames(scanned(dir.path(), true, false, filter)),
        QStringList({"april1.qi6", "april30.qi6"}));
    filter.active = false;
    // With active false the dates are ignored and all four files are listed.
    EXPECT_EQ(scanned(dir.path(), true, false, filter).size(), 4u);
}

TEST(EstimateListFilterMatch, EachSetConditionMustHold)
{
    rova::formats::EstimateListHeader header;
    header.kind = 1;
    header.customerCode = 12;
    header.personCode = 3;
    header.ownCompanyCode = 2;
    header.orderState = 2;
    header.submitYear = 2005;
    header.submitMonth = 4;
    header.submitDay = 15;
    struct Case {
        EstimateListFilter filter;
        bool matches;
    };
    // An empty filter matches. Each other case sets conditions against the header, and one
    // differing value is enough to fail. Dates compare as yyyymmdd numbers, here 20050415.
    const Case cases[] = {
        {{}, true},
        {{.orderState = 2, .kind = 1, .customerCode = 12, .personCode = 3, .ownCompanyCode = 2},
            true},
        {{.orderState = 3}, false},
        {{.kind = 2}, false},
        {{.customerCode = 11}, false},
        {{.personCode = 4}, false},
        {{.ownCompanyCode = 1}, false},
        {{.dateFrom = 20050415, .dateTo = 20050415}, true},
        {{.dateFrom = 20050416, .dateTo = 20051231}, false},
        {{.dateFrom = 0, .dateTo = 20050101}, true}, // no start: no date condition
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesListFilter(c.filter, header), c.matches);
}

TEST(EstimateListGenerations, ExtensionsAreWholeEntriesInAnyCase)
{
    const QString all = QString::fromLatin1(kAllGenerations);
    // Extensions compare without regard to case, and only the last one counts, so a.b.rov is
    // listed.
    EXPECT_TRUE(IsListedGeneration(all, QStringLiteral("a.QI6")));
    EXPECT_TRUE(IsListedGeneration(all, QStringLiteral("a.b.rov")));
    EXPECT_FALSE(IsListedGeneration(all, QStringLiteral("a.qv4")));
    // .q appears inside .qi6 but is not a whole entry, so it is refused, and so is a bare qi6 with
    // no dot.
    EXPECT_FALSE(IsListedGeneration(all, QStringLiteral("a.q")));
    EXPECT_FALSE(IsListedGeneration(all, QStringLiteral("a.6.q")));
    EXPECT_FALSE(IsListedGeneration(all, QStringLiteral("qi6")));
    // The full list is the six dotted extensions joined into one string.
    EXPECT_EQ(generationList(true, true), QStringLiteral(".qi6.rov.qia.qi3.qi4.qi5"));
}

} // namespace
