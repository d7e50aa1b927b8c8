/*
 * Opens estimate files of older and current generations through the main window and checks the
 * fixes applied while opening them. The fixes covered are recalculated totals, labour-factor
 * totals, renumbered detached work items, header defaults and the creation date. staleEstimate
 * builds content whose stored totals disagree with its lines. writeOld stores that content under
 * the key "source", writes the file, removes the source rows and can overwrite the version word.
 * After opening, the helpers read the results back from the work tables under Key.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "documents/estimaterows.h"
#include "formats/estimatefileformats.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "platform/db/conversions.h"
#include "platform/db/table.h"
#include "support/estimatefileio.h"
#include "support/uiscript.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace rova::editor::test {
namespace {

using namespace model::schema;
using formats::EstimateContent;
using formats::Row;

const QString Key = QStringLiteral("FrmMis");

Row workItem(int kouNo, int parent)
{
    // Every work item is stored with the total 777 and the flag 1, so a recalculated item no
    // longer shows 777.
    Row row = formats::newWorkItemRow();
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fOKouNo, qint64(parent));
    row.set(fld::fFLG, qint64(1));
    row.set(fld::fTKin, 777.0);
    return row;
}

/// A line of `kind` (0 normal, 1 compound) with quantity, amount and labour factor.
Row line(int kouNo, int gyoNo, const char* code, const char* quantity, const char* amount,
    int kind = 0, double labourFactor = 0)
{
    Row row = formats::newLineRow();
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fGyoNo, qint64(gyoNo));
    row.set(fld::fHinCD, QString::fromLatin1(code));
    row.set(fld::fGyoKu, qint64(kind));
    row.set(fld::fHinsyu, qint64(1));
    row.set(fld::fMei, QStringLiteral("配管"));
    row.set(fld::fMSu, QString::fromLatin1(quantity));
    row.set(fld::fGSu, QString::fromLatin1(quantity));
    // The unit price is amount divided by quantity: "1000" over "4" gives 250, and "0" over "3"
    // gives 0.
    row.set(fld::fMTan,
        QString::number(QByteArray(amount).toDouble() / QByteArray(quantity).toDouble()));
    row.set(fld::fKin, QString::fromLatin1(amount));
    row.set(fld::fGen, 0.0);
    row.set(fld::fKake, labourFactor);
    return row;
}

/// An estimate with stale totals: work item 1 (one compound line of 1000 with labour factor
/// 0.5 × 4) is referred to three times from the top level, which also has a line of 500;
/// work item 2 hangs under the old detached marker 999 and work item 3 under it.
EstimateContent staleEstimate()
{
    EstimateContent content = formats::sampleEstimate({0, 0, 0, 0, 0, 0, 0});
    // fKeiKu "0" leaves the estimate unflagged, fKin 9990000 is a stale total and fTanKu "3"
    // differs from its default. The creation date is left empty.
    content.header.set(fld::fKeiKu, QStringLiteral("0"));
    content.header.set(fld::fKin, qint64(9990000));
    content.header.set(fld::fTanKu, QStringLiteral("3"));
    content.header.set(fld::fCrDate, formats::FieldValue{});
    // Items 0 and 1 hang under 0, item 2 under the old marker 999, and item 3 under item 2.
    content.workItems = {workItem(0, 0), workItem(1, 0), workItem(2, 999), workItem(3, 2)};
    content.lines = {line(0, 1, "1", "3", "0"), line(0, 2, "1001", "1", "500"),
        line(1, 1, "1002", "4", "1000", 1, 0.5), line(2, 1, "1003", "1", "70"),
        line(3, 1, "1004", "1", "30")};
    content.layoutRows.clear();
    content.detailColumns.clear();
    return content;
}

class OpeningFixupsTest : public MainWindowTest {
protected:
    OpeningFixupsTest() { leavesDamagedEstimate(); } // files of every generation open as they come

    /// Writes `content` as the file `name` (its extension picks the generation); a `version`
    /// of 0 or more replaces the version word of a 346-byte-record file.
    QString writeOld(const QString& name, const EstimateContent& content, int version = -1)
    {
        const QString file = QDir(estimatesFolder()).filePath(name);
        {
            // The block ends the store's lifetime before the source rows are removed from the work
            // session.
            formats::WorkTableStore tables(dbm->workSession().aliasPath(kWorkAlias));
            tables.store(content, QStringLiteral("source"), QString(), false);
            rova::test::writeEstimateFile(tables, file, QStringLiteral("source"));
        }
        documents::RemoveEstimateRows(dbm->workSession(), QStringLiteral("source"));
        if (version >= 0)
            patchVersion(file, version);
        return file;
    }

    static void patchVersion(const QString& file, int version)
    {
        constexpr int recordSize = 346;
        // 2 × 346 + 325 = 1017. The word is written low byte first, so 105 becomes bytes 0x69 0x00
        // and 300 becomes 0x2C 0x01.
        constexpr int versionOffset = 2 * recordSize + 325; // the third header record
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes[versionOffset] = char(version & 0xFF);
        bytes[versionOffset + 1] = char(version >> 8);
        f.seek(0);
        f.write(bytes);
    }

    double workItemValue(int kouNo, const char* field) const
    {
        db::Table workItems(dbm->workSession());
        documents::OpenWorkTable(workItems, kWorkItemsTable);
        // Returns -1 when no work item with that number exists.
        if (!workItems.findKey({Key, kouNo}))
            return -1;
        return workItems.field(QString::fromLatin1(field)).asFloat();
    }

    double headerNumber(const char* field) const { return headerValue(Key, field).toDouble(); }
};

TEST_F(OpeningFixupsTest, VersionsOneHundredToOneHundredNineAreRecalculatedWhole)
{
    // Version 105 is recalculated: work item 1 totals its line of 1000, and the header total
    // becomes 3500 from the 500 line plus three references of 1000. Version 300 keeps the stored
    // 777, and its header reads 999.
    for (const int version : {105, 300}) {
        SCOPED_TRACE(version);
        const QString file
            = writeOld(QStringLiteral("v%1.qi3").arg(version), staleEstimate(), version);
        rova::test::UiScript ui;
        auto main = showMain({file});
        ASSERT_EQ(main->editorWindows().size(), 1);
        if (version == 105) {
            EXPECT_DOUBLE_EQ(workItemValue(1, fld::fTKin), 1000);
            EXPECT_DOUBLE_EQ(headerNumber(fld::fKin), 3500);
        } else {
            EXPECT_DOUBLE_EQ(workItemValue(1, fld::fTKin), 777);
            EXPECT_DOUBLE_EQ(headerNumber(fld::fKin), 999);
        }
        EXPECT_TRUE(ui.messages().empty());
        // Clears the modified flag, so the window destroyed at the end of the iteration holds no
        // unsaved change.
        main->editorWindows().first()->document().setModified(false);
    }
}

TEST_F(OpeningFixupsTest, OlderGenerationsGetTheirLabourTotalsDetachedItemsAndDates)
{
    EstimateContent content = staleEstimate();
    // Generation 4 keeps the creation date only as the parts fYY1, fMM1 and fDD1. Here they give
    // 15 June 2023, and fCrDate must be rebuilt from them.
    content.header.set(fld::fYY1, qint64(2023));
    content.header.set(fld::fMM1, qint64(6));
    content.header.set(fld::fDD1, qint64(15));
    const QString file = writeOld(QStringLiteral("gen4.qi4"), content);
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);

    // Labour factors of compound lines: 0.5 × 4 in work item 1, carried three times.
    EXPECT_DOUBLE_EQ(workItemValue(1, fld::fTKakeF1), 2);
    EXPECT_DOUBLE_EQ(headerNumber(fld::fBuKin2), 6);
    // The old detached marker becomes the current one; the items below are detached.
    EXPECT_EQ(workItemValue(2, fld::fOKouNo), 1000);
    EXPECT_EQ(workItemValue(2, fld::fFLG), 1);
    EXPECT_EQ(workItemValue(3, fld::fFLG), 0);
    EXPECT_EQ(workItemValue(1, fld::fFLG), 1);
    // Header defaults and the creation date from its parts.
    EXPECT_EQ(headerValue(Key, fld::fTanKu), QStringLiteral("1"));
    EXPECT_EQ(main->editorWindows().first()->document().header().field(fld::fCrDate).asDateTime(),
        db::conversions::toDayCount(QDate(2023, 6, 15).startOfDay()));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpeningFixupsTest, CreationDateFallsBackToTheModificationDate)
{
    // Generation 4 carries only the date parts; 2月30日 forms no date.
    EstimateContent content = staleEstimate();
    content.header.set(fld::fYY1, qint64(2023));
    content.header.set(fld::fMM1, qint64(2));
    content.header.set(fld::fDD1, qint64(30));
    // An edit date as a day count. Generation 5 takes it as the creation date. Generation 4, whose
    // date parts form no valid date, gets 0.
    content.header.set(fld::fEdDate, 45400.25);
    const QString invalid = writeOld(QStringLiteral("feb30.qi4"), content);
    const QString generation5 = writeOld(QStringLiteral("edited.qi5"), content);
    rova::test::UiScript ui;
    for (const QString& file : {invalid, generation5}) {
        auto main = showMain({file});
        ASSERT_EQ(main->editorWindows().size(), 1);
        const double created
            = main->editorWindows().first()->document().header().field(fld::fCrDate).asDateTime();
        EXPECT_DOUBLE_EQ(created, file == invalid ? 0 : 45400.25);
    }
}

TEST_F(OpeningFixupsTest, EstimatesFlaggedForItAreRecalculatedOnOpening)
{
    EstimateContent content = staleEstimate();
    // fKeiKu "1" asks for recalculation, even for the current generation.
    content.header.set(fld::fKeiKu, QStringLiteral("1"));
    const QString file = writeOld(QStringLiteral("flagged.qi6"), content);
    rova::test::UiScript ui;
    auto main = std::make_unique<shell::MainWindow>(options({file}));
    // Undo is made available before the window is shown, so the test can check that opening the
    // flagged estimate clears it. The recalculated document must also count as unmodified.
    main->documents().setUndoAvailable(true);
    main->show();
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_DOUBLE_EQ(workItemValue(1, fld::fTKin), 1000);
    EXPECT_DOUBLE_EQ(headerNumber(fld::fKin), 3500);
    EXPECT_FALSE(main->documents().undoAvailable());
    EXPECT_FALSE(main->editorWindows().first()->document().isModified());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpeningFixupsTest, CurrentGenerationKeepsItsTotalsAndTree)
{
    EstimateContent content = staleEstimate();
    // Under the current generation, item 2 already hangs under the marker 1000. Item 3 keeps flag
    // 1, totals stay 777 and fTanKu stays "3".
    content.workItems[2] = workItem(2, 1000);
    content.workItems[3] = workItem(3, 2);
    const QString file = writeOld(QStringLiteral("current.qi6"), content);
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_DOUBLE_EQ(workItemValue(1, fld::fTKin), 777);
    EXPECT_EQ(workItemValue(3, fld::fFLG), 1);
    EXPECT_EQ(headerValue(Key, fld::fTanKu), QStringLiteral("3"));
}

} // namespace
} // namespace rova::editor::test
