/*
 * Tests the column layout files and the catalogue behind them. A record is always 220 bytes:
 * twenty 9-byte NUL-padded name slots (180 bytes), then twenty 16-bit little-endian widths. The
 * writer spreads columns over as many records as needed, and the reader ends each record's list at
 * its first empty name. ColumnLayoutFiles names one file per grid layout, and the draft adjusts
 * widths and columns when it reads them.
 */
#include "features/settings/columnlayoutdraft.h"
#include "formats/columnlayoutfilereader.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutfilewriter.h"
#include "formats/columnlayoutrecord.h"
#include "model/columncatalogue.h"
#include "model/schema/fieldnames.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

using namespace rova::formats;
using namespace rova::model;
using namespace rova::settings;
using namespace Qt::StringLiterals;
namespace fld = rova::fld;

namespace {

// Widths are the default plus the index, so every entry differs and a width read into the wrong
// slot would show.
ColumnLayoutList firstCatalogueColumns(int count)
{
    ColumnLayoutList list;
    for (int i = 0; i < count; ++i) {
        const CatalogueColumn& column = ColumnCatalogue::columns()[i];
        list.append({column.field, std::int16_t(column.defaultWidth() + i)});
    }
    return list;
}

// The writer's bytes go to memory; they are what the file would hold.
QByteArray writeToBytes(const ColumnLayoutList& columns)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ColumnLayoutFileWriter writer;
    EXPECT_TRUE(writer.write(buffer, columns)) << writer.errorString().toStdString();
    return buffer.data();
}

// The reader is returned whole, so tests can check its columns and its skipped count.
ColumnLayoutFileReader readFromBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ColumnLayoutFileReader reader;
    EXPECT_TRUE(reader.read(buffer)) << reader.errorString().toStdString();
    return reader;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ColumnLayoutRecord, LaysOutNamesAndWidthsAtFixedOffsets)
{
    // Even two columns take a full 220-byte record.
    const QByteArray record = ColumnLayoutRecord::encode({{fld::fGyoNo, 28}, {fld::fHinsyu, -2}});
    ASSERT_EQ(record.size(), 220);
    // "fGyoNo" is 6 bytes followed by 3 NULs to fill its 9-byte slot.
    EXPECT_EQ(record.mid(0, 9), QByteArray("fGyoNo\0\0\0", 9));
    EXPECT_EQ(record.mid(9, 9), QByteArray("fHinsyu\0\0", 9));
    // The widths start at offset 180: 28 is 1c 00 and −2 is fe ff, low byte first.
    EXPECT_EQ(record.mid(180, 4), QByteArray("\x1c\x00\xfe\xff", 4));
    // The 18 unused name slots are 162 zero bytes; the 18 unused widths below are 36 zero bytes.
    EXPECT_EQ(record.mid(18, 162), QByteArray(162, '\0'));
    EXPECT_EQ(record.mid(184), QByteArray(36, '\0'));
    // One record holds at most 20 columns. encode throws for 21 rather than splitting them; the
    // writer does the splitting.
    EXPECT_THROW(ColumnLayoutRecord::encode(firstCatalogueColumns(21)), std::invalid_argument);
}

TEST(ColumnLayoutRecord, NameIsCutAtEightBytesSoTheNinthStaysNul)
{
    // "fABCDEFGHIJ" has 11 characters; only 8 are kept, so the ninth byte of the slot is always
    // the NUL.
    const QByteArray record = ColumnLayoutRecord::encode({{"fABCDEFGHIJ", 1}});
    EXPECT_EQ(record.mid(0, 9), QByteArray("fABCDEFG\0", 9));
}

TEST(ColumnLayoutFile, TwentyFiveColumnsTakeTwoRecordsAndReadBackUnchanged)
{
    const ColumnLayoutList columns = firstCatalogueColumns(25);
    const QByteArray bytes = writeToBytes(columns);
    // 20 columns fill the first record and the other 5 take a second: 440 bytes.
    ASSERT_EQ(bytes.size(), 440);
    // In the second record the name slots 6 to 20 start at 5 * 9 = 45 bytes in and are 15 * 9 =
    // 135 zero bytes.
    EXPECT_EQ(bytes.mid(220 + 5 * 9, 15 * 9), QByteArray(135, '\0')); // 15 empty slots
    EXPECT_EQ(readFromBytes(bytes).columns(), columns);
    // Writing back what was read gives the same bytes.
    EXPECT_EQ(writeToBytes(readFromBytes(bytes).columns()), bytes);
}

TEST(ColumnLayoutFile, RecordCountFollowsColumnCount)
{
    // No columns write no record at all. Every started group of 20 adds 220 bytes: 1 to 20 give
    // 220, 21 to 40 give 440.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 220}, {20, 220}, {21, 440}, {40, 440}};
    for (auto [count, size] : cases) {
        const QByteArray bytes = writeToBytes(firstCatalogueColumns(count));
        EXPECT_EQ(bytes.size(), size) << count;
        EXPECT_EQ(readFromBytes(bytes).columns().size(), count) << count;
    }
}

TEST(ColumnLayoutFile, TwentyOneColumnsLeaveNineteenZeroEntriesInTheSecondRecord)
{
    // The 21st column is alone in the second record. Its name takes bytes 0 to 8 and its width 180
    // to 181. The other 19 names (171 bytes) and the 19 widths from 182 (38 bytes) are zero.
    const QByteArray second = writeToBytes(firstCatalogueColumns(21)).mid(220);
    EXPECT_EQ(second.mid(9, 171), QByteArray(171, '\0'));
    EXPECT_EQ(second.mid(182), QByteArray(38, '\0'));
}

TEST(ColumnLayoutFile, EveryRecordEndsItsListAtTheFirstEmptyName)
{
    QByteArray first = ColumnLayoutRecord::encode({{fld::fGyoNo, 28}, {fld::fMei, 200}});
    // Byte 9 is the first byte of the second name slot. A NUL there ends the first record's list,
    // but reading goes on with the next record.
    first[9] = '\0'; // second slot emptied: fMei is no longer read
    const QByteArray second = ColumnLayoutRecord::encode({{fld::fKin, 70}});
    const ColumnLayoutList expected = {{fld::fGyoNo, 28}, {fld::fKin, 70}};
    EXPECT_EQ(readFromBytes(first + second).columns(), expected);
}

TEST(ColumnLayoutFile, SkipsUnknownFieldsAndWidthsOutOfRange)
{
    // fNoSuch is not in the catalogue, and widths −1 and 10000 are refused; 0 and 9999 are kept.
    // FMEI is kept with its spelling as written.
    const QByteArray bytes = ColumnLayoutRecord::encode({
        {fld::fGyoNo, 28},
        {"fNoSuch", 50},
        {"FMEI", 244}, // field names compare without case
        {fld::fKin, -1},
        {fld::fGen, 10000},
        {fld::fTani, 0},
        {fld::fZai, 9999},
    });
    const ColumnLayoutFileReader reader = readFromBytes(bytes);
    const ColumnLayoutList expected
        = {{fld::fGyoNo, 28}, {"FMEI", 244}, {fld::fTani, 0}, {fld::fZai, 9999}};
    EXPECT_EQ(reader.columns(), expected);
    // The three skipped entries are the unknown field and the two out-of-range widths.
    EXPECT_EQ(reader.skippedCount(), 3);
}

TEST(ColumnLayoutFile, AFileEndingInsideARecordIsAnError)
{
    // Three columns make one 220-byte record; chopping one byte leaves 219, a record cut short.
    QByteArray bytes = writeToBytes(firstCatalogueColumns(3));
    bytes.chop(1);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ColumnLayoutFileReader reader;
    EXPECT_FALSE(reader.read(buffer));
    EXPECT_FALSE(reader.errorString().isEmpty());
    // On this error no columns are kept, not even the three complete ones.
    EXPECT_TRUE(reader.columns().isEmpty());
}

TEST(ColumnLayoutFiles, NamesPerLayoutFoundInAnySpelling)
{
    const std::pair<GridLayoutNo, QString> names[] = {
        {glEstimate, u"Q8Drv2b.dat"_s},
        {glInvoice, u"Q8Drv2c.dat"_s},
        {glCompoundInput, u"Q8Drv2e.dat"_s},
        {glUser1, u"Q8Drv2b11.dat"_s},
        {glUser5, u"Q8Drv2b15.dat"_s},
    };
    // The estimate, invoice and compound-input layouts end in b, c and e. User layout n becomes
    // b1n.
    for (const auto& [layout, name] : names)
        EXPECT_EQ(ColumnLayoutFiles::fileName(layout), name);

    rova::test::TempDir dir;
    // find gives an empty string when no file exists, while target still names the file a write
    // would create.
    EXPECT_TRUE(ColumnLayoutFiles::find(dir.path(), glUser3).isEmpty());
    EXPECT_EQ(ColumnLayoutFiles::target(dir.path(), glUser3), dir.file(u"Q8Drv2b13.dat"_s));
    // With the file present under an upper-case spelling, find and target both return that
    // spelling. A write then replaces it rather than adding a second file.
    writeBytes(dir.file(u"Q8DRV2B13.DAT"_s), {});
    EXPECT_EQ(ColumnLayoutFiles::find(dir.path(), glUser3), dir.file(u"Q8DRV2B13.DAT"_s));
    EXPECT_EQ(ColumnLayoutFiles::target(dir.path(), glUser3), dir.file(u"Q8DRV2B13.DAT"_s));
}

TEST(ColumnCatalogue, SixtyColumnsWithTheirDefaultWidths)
{
    const auto& columns = ColumnCatalogue::columns();
    ASSERT_EQ(columns.size(), 60);
    EXPECT_EQ(ColumnCatalogue::indexOfField(QString::fromLatin1(fld::fGyoNo)), 0);
    EXPECT_EQ(ColumnCatalogue::indexOfCaption(u"ﾏｽﾀ歩掛３"), 45);
    EXPECT_EQ(columns[45].field, fld::fMKake3);
    EXPECT_EQ(columns[52].caption, u"ﾏｽﾀ歩掛名称５"_s);
    EXPECT_EQ(columns[52].field, fld::fKaMei5);
    EXPECT_EQ(columns[52].defaultWidth(), 92);
    EXPECT_EQ(columns[59].caption, u"定価金額"_s);
    EXPECT_EQ(ColumnCatalogue::indexOfCaption(u"税込金額"), 37);
    EXPECT_EQ(ColumnCatalogue::indexOfField(u"fNone"), -1);
    // Every field name fits in the 8 bytes a record slot keeps before its NUL.
    for (const CatalogueColumn& column : columns)
        EXPECT_LE(column.field.size(), 8) << column.field.toStdString();
}

TEST(ColumnCatalogue, DefaultListsAndFixedColumns)
{
    auto captions = [](const QList<int>& list) {
        QStringList names;
        for (int index : list)
            names << ColumnCatalogue::columns()[index].caption;
        return names.join(u' ');
    };
    EXPECT_EQ(captions(ColumnCatalogue::defaultList(glEstimate)),
        u"行番号 品ｺｰﾄﾞ 名称 見積数 原価数 単位 単価 原価 金額 原価金額 歩掛 品番 品種 行区分 備考"_s);
    EXPECT_TRUE(captions(ColumnCatalogue::defaultList(glCompoundInput))
                    .endsWith(u"備考 複合単価ｺｰﾄﾞ 複合単価式(単価) 複合単価式(原価)"_s));
    // These four columns are fixed; 名称 below is not.
    for (const char16_t* caption : {u"行番号", u"品ｺｰﾄﾞ", u"税込単価", u"税込金額"})
        EXPECT_TRUE(ColumnCatalogue::isFixedColumn(ColumnCatalogue::indexOfCaption(caption)));
    EXPECT_FALSE(ColumnCatalogue::isFixedColumn(ColumnCatalogue::indexOfCaption(u"名称")));
}

TEST(ColumnLayoutDraft, ReadingLeavesTaxIncludedColumnsOutButWritingKeepsThem)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"Q8Drv2b.dat"_s);
    ColumnLayoutDraft shown;
    // All five columns are written and the raw reader sees five. Reading through the draft drops
    // 36 and 37, as the expected {0, 1, 2} shows.
    shown.setColumns({0, 1, 36, 37, 2});
    shown.setWidth(2, 300);
    ASSERT_TRUE(shown.writeFile(path));
    ColumnLayoutFileReader raw;
    ASSERT_TRUE(raw.read(path));
    EXPECT_EQ(raw.columns().size(), 5);

    ColumnLayoutDraft read;
    ASSERT_TRUE(read.appendFile(path));
    EXPECT_EQ(read.columns(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(read.width(2), 300);
}

// A layout an earlier version wrote keeps the widths its columns were drawn with (見積数 58,
// 単価 70, 金額 70): read, a column of figures takes at least the room of its largest figure
// ("9,999,999.999", "99,999,999,999.9", "99,999,999,999"), as the grid shows it. A wider width,
// a text column and a column kept without width (0) stay as written.
TEST(ColumnLayoutDraft, ReadingRaisesAFigureColumnNarrowerThanItsLargestFigure)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"Q8Drv2b.dat"_s);
    const struct {
        const char* field;
        std::int16_t written;
        std::int16_t read;
    } cases[] = {{fld::fMSu, 58, 84}, {fld::fMTan, 70, 102}, {fld::fKin, 70, 90},
        {fld::fGen, 120, 120}, {fld::fZai, 0, 0}, {fld::fMei, 100, 100}};
    ColumnLayoutList written;
    for (const auto& c : cases)
        written.append({QString::fromLatin1(c.field), c.written});
    ASSERT_TRUE(ColumnLayoutFileWriter().write(path, written));

    ColumnLayoutDraft draft;
    ASSERT_TRUE(draft.appendFile(path));
    for (const auto& c : cases)
        EXPECT_EQ(draft.width(ColumnCatalogue::indexOfField(QString::fromLatin1(c.field))), c.read)
            << c.field;
}

TEST(ColumnLayoutDraft, EmptyFileGivesAnEmptyListAndKeepsTheWidths)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"Q8Drv2c.dat"_s);
    writeBytes(path, {});
    ColumnLayoutDraft draft;
    // A width set before reading is still there when the file brings no columns.
    draft.setWidth(5, 77);
    EXPECT_TRUE(draft.appendFile(path));
    EXPECT_TRUE(draft.columns().isEmpty());
    EXPECT_EQ(draft.width(5), 77);

    // A first name that is empty reads the same: the file is there, the list is empty.
    writeBytes(path, QByteArray(220, '\0'));
    // 220 zero bytes are one whole record, so this is not a file cut short. Its first name is
    // empty.
    EXPECT_TRUE(draft.appendFile(path));
    EXPECT_TRUE(draft.columns().isEmpty());
}

TEST(ColumnLayoutDraft, MissingFileFailsAndChangesNothing)
{
    rova::test::TempDir dir;
    ColumnLayoutDraft draft;
    draft.showDefaultList(glEstimate);
    QString error;
    // The failure is reported through `error`, and the default list shown before stays.
    EXPECT_FALSE(draft.appendFile(dir.file(u"Q8Drv2e.dat"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(draft.columns(), ColumnCatalogue::defaultList(glEstimate));
}

TEST(ColumnLayoutDraft, WriteIntoAMissingFolderFails)
{
    rova::test::TempDir dir;
    ColumnLayoutDraft draft;
    draft.showDefaultList(glEstimate);
    QString error;
    // The subfolder `missing` does not exist. writeFile fails and reports through `error` instead
    // of creating the folder.
    EXPECT_FALSE(draft.writeFile(dir.file(u"missing/Q8Drv2b.dat"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}
