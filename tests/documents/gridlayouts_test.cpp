/*
 * Tests GridLayouts over an editor test table set, all for the estimate key FrmMis. It covers
 * loading a column-layout file into the grid-layout table, turning the stored rows into grid
 * columns for a tax mode, and saving grid columns back. It also covers the detail tab caption and
 * reading the row-number look from the registry. The fixture builds the layouts over a closed
 * grid-layout table. Its helpers write layout files in ColumnLayoutRecord chunks, read the stored
 * rows back in key order, seed rows and label the line fields, so each test can compare stored
 * rows with the columns it produces.
 */
#include "documents/gridlayouts.h"
#include "model/schema/fieldnames.h"

#include "formats/columnlayoutrecord.h"
#include "model/columncatalogue.h"
#include "model/schema/tablenames.h"
#include "model/storedcolor.h"
#include "platform/db/field.h"
#include "platform/os/registry.h"
#include "support/editortables.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::documents;
using namespace rova::editor;
using rova::formats::ColumnLayoutRecord;
using rova::model::ColumnLayoutList;

namespace {

constexpr int Layout = 1;
const QString Key = QStringLiteral("FrmMis");

class GridLayoutsTest : public ::testing::Test {
protected:
    GridLayoutsTest()
        : layouts(tables.closedTable(model::schema::kGridLayoutTable), Key)
    {
    }

    // Writes kEntries columns per record. When the count is an exact multiple of kEntries, zero
    // included, it adds one empty record, so the file always ends with a record that is not full.
    void writeLayoutFile(const QString& name, const ColumnLayoutList& columns)
    {
        QFile file(tables.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (qsizetype i = 0; i < columns.size(); i += ColumnLayoutRecord::kEntries)
            file.write(ColumnLayoutRecord::encode(columns.mid(i, ColumnLayoutRecord::kEntries)));
        if (columns.size() % ColumnLayoutRecord::kEntries == 0)
            file.write(ColumnLayoutRecord::encode({}));
    }

    /// The stored rows of layout `layoutNo`: field name and width by position.
    std::vector<std::pair<QString, int>> rows(int layoutNo = Layout)
    {
        db::Table& t = tables.table(model::schema::kGridLayoutTable);
        // Restricts the table to one key and layout number. Rows then come out in position order.
        // The range is cancelled afterwards so that later findKey calls see the whole table.
        t.setRange({Key, layoutNo}, {Key, layoutNo});
        std::vector<std::pair<QString, int>> result;
        for (t.first(); !t.eof(); t.next())
            result.emplace_back(
                t.field(fld::fFldName).asString(), t.field(fld::fWidth).asInteger());
        t.cancelRange();
        return result;
    }

    void seedRows(int count)
    {
        // Every seeded row is named fMei with width 10, so any seeded row that a test expected to
        // be dropped shows up in rows().
        for (int n = 1; n <= count; ++n)
            tables.append(model::schema::kGridLayoutTable,
                {{fld::fMisNo, Key}, {fld::fPHyo, Layout}, {fld::fNo, n},
                    {fld::fFldName, fld::fMei}, {fld::fWidth, 10}, {fld::fTAlign, 0}});
    }

    db::Table& lineTable()
    {
        // The display labels give the applied columns their titles, for example fGen becomes 原価金額.
        db::Table& t = tables.table(model::schema::kLinesTable);
        t.field(fld::fGen).setDisplayLabel(QStringLiteral("原価金額"));
        t.field(fld::fMei).setDisplayLabel(QStringLiteral("名称"));
        return t;
    }

    static ColumnLayoutList catalogueColumns(int count)
    {
        ColumnLayoutList list;
        // A width of 20 + i makes each column's width unique, so a column that lands in the wrong
        // position is caught.
        for (int i = 0; i < count; ++i)
            list.append({model::ColumnCatalogue::columns()[i].field, std::int16_t(20 + i)});
        return list;
    }

    editor::test::EditorTables tables;
    GridLayouts layouts;
    // Unusual colour values and bold, so a test can tell that the row-number column takes them
    // from this look.
    GridLayouts::RowNumberLook look{0x123456, 0x654321, true};
};

TEST_F(GridLayoutsTest, FileOfTwentyFiveColumnsFillsTwoRecordsAndDropsRowsBehind)
{
    // Thirty seeded rows against 25 loaded columns: positions 26 to 30 must be removed, not left
    // behind the new layout.
    seedRows(30);
    const ColumnLayoutList columns = catalogueColumns(25);
    writeLayoutFile("layout.dat", columns);

    ASSERT_TRUE(layouts.LoadGridLayoutFile(tables.file("layout.dat"), Layout));

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(stored[i].first, columns[i].field) << i;
        EXPECT_EQ(stored[i].second, columns[i].width) << i;
    }
    // The table was handed over closed, so loading must leave it closed again.
    EXPECT_FALSE(tables.closedTable(model::schema::kGridLayoutTable).active());
}

TEST_F(GridLayoutsTest, MissingOrEmptyFileChangesNothing)
{
    seedRows(3);
    writeLayoutFile("empty.dat", {});

    // A missing file and a file holding only the empty closing record both return false and keep
    // the three seeded rows.
    EXPECT_FALSE(layouts.LoadGridLayoutFile(tables.file("none.dat"), Layout));
    EXPECT_FALSE(layouts.LoadGridLayoutFile(tables.file("empty.dat"), Layout));

    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(GridLayoutsTest, TruncatedFileThrowsAndKeepsRows)
{
    seedRows(3);
    QFile file(tables.file("short.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A hundred bytes of filler, so the file cannot be read as the layout records. Loading must
    // throw before any stored row changes.
    file.write(QByteArray(100, 'x'));
    file.close();

    EXPECT_THROW(layouts.LoadGridLayoutFile(tables.file("short.dat"), Layout), std::runtime_error);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(GridLayoutsTest, DefaultFileMakesCostColumnsReadOnlyAndNamesLeftAligned)
{
    // fGen, a cost column, comes back read-only with a centred title and a closed IME. fMei comes
    // back editable and left-aligned, with Hiragana input and its stored width of 200.
    writeLayoutFile("layout.dat", {{fld::fGen, 70}, {fld::fMei, 200}});
    ASSERT_TRUE(layouts.LoadGridLayoutFile(tables.file("layout.dat"), Layout));

    const auto columns
        = layouts.ApplyGridLayout(Layout, model::TaxMode::Computed, lineTable(), look);

    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 2u);
    const GridLayoutColumn& gen = (*columns)[0];
    EXPECT_TRUE(gen.readOnly);
    EXPECT_EQ(gen.titleAlignment, GridLayoutColumn::AlignCentre);
    EXPECT_EQ(gen.title, QStringLiteral("原価金額"));
    EXPECT_EQ(gen.imeMode, ui::ImeMode::Closed);
    const GridLayoutColumn& mei = (*columns)[1];
    EXPECT_FALSE(mei.readOnly);
    EXPECT_EQ(mei.titleAlignment, GridLayoutColumn::AlignLeft);
    EXPECT_EQ(mei.imeMode, ui::ImeMode::Hiragana);
    EXPECT_EQ(mei.width, 200);
}

TEST_F(GridLayoutsTest, LayoutWithoutRowsKeepsTheGrid)
{
    // With no stored rows for the layout, the result is an empty optional, which means the grid
    // keeps its columns.
    EXPECT_FALSE(layouts.ApplyGridLayout(Layout, model::TaxMode::Computed, lineTable(), look));
}

TEST_F(GridLayoutsTest, TaxIncludedColumnsShowOnlyInTaxMode3AndStayStored)
{
    // Under TaxMode::Computed only fGyoNo and fKaMei1 are shown, while TaxMode::Included shows all
    // four columns. In both cases all four rows stay stored.
    writeLayoutFile("layout.dat",
        {{fld::fGyoNo, 28}, {fld::fSouTan, 70}, {fld::fSouKin, 70}, {fld::fKaMei1, 90}});
    ASSERT_TRUE(layouts.LoadGridLayoutFile(tables.file("layout.dat"), Layout));

    const auto net = layouts.ApplyGridLayout(Layout, model::TaxMode::Computed, lineTable(), look);
    const auto included
        = layouts.ApplyGridLayout(Layout, model::TaxMode::Included, lineTable(), look);

    ASSERT_TRUE(net && included);
    ASSERT_EQ(net->size(), 2u);
    EXPECT_EQ((*net)[1].fieldName, fld::fKaMei1);
    EXPECT_EQ((*net)[1].imeMode, ui::ImeMode::Hiragana);
    EXPECT_EQ(included->size(), 4u);
    EXPECT_EQ(rows().size(), 4u);
    // The row-number column fGyoNo carries the fixture's look: both colours and bold.
    const GridLayoutColumn& rowNo = (*net)[0];
    EXPECT_TRUE(rowNo.hasColours);
    EXPECT_EQ(rowNo.fontColour, 0x123456);
    EXPECT_EQ(rowNo.colour, 0x654321);
    EXPECT_TRUE(rowNo.bold);
}

TEST_F(GridLayoutsTest, SavedColumnsComeBackAndShorterLayoutDropsRows)
{
    // Six rows are seeded and only two columns are saved, so positions 3 to 6 must be removed.
    seedRows(6);
    std::vector<GridLayoutColumn> grid(2);
    grid[0].fieldName = fld::fMei;
    grid[0].width = 150;
    grid[0].titleAlignment = GridLayoutColumn::AlignLeft;
    grid[0].fontColour = model::StoredColor::clRed;
    grid[0].colour = model::StoredColor::clYellow;
    grid[1].fieldName = fld::fGen;
    grid[1].width = 60;
    grid[1].readOnly = true;

    layouts.SaveGridLayout(Layout, grid);

    EXPECT_EQ(rows(), (std::vector<std::pair<QString, int>>{{fld::fMei, 150}, {fld::fGen, 60}}));
    db::Table& t = tables.table(model::schema::kGridLayoutTable);
    // Position 1 holds the first saved column. Its font and cell colours are stored in fFColor and
    // fCColor.
    ASSERT_TRUE(t.findKey({Key, Layout, 1}));
    EXPECT_EQ(t.field(fld::fFColor).asInteger(), model::StoredColor::clRed);
    EXPECT_EQ(t.field(fld::fCColor).asInteger(), model::StoredColor::clYellow);
    const auto columns
        = layouts.ApplyGridLayout(Layout, model::TaxMode::Computed, lineTable(), look);
    ASSERT_TRUE(columns);
    EXPECT_TRUE((*columns)[1].readOnly);
    EXPECT_EQ((*columns)[0].titleAlignment, GridLayoutColumn::AlignLeft);
}

TEST_F(GridLayoutsTest, OtherLayoutsAndEstimatesStayUntouched)
{
    // These rows use another estimate key and another layout number. Loading layout 1 of FrmMis
    // must leave them untouched.
    tables.append(model::schema::kGridLayoutTable,
        {{fld::fMisNo, "FrmMis_1"}, {fld::fPHyo, Layout}, {fld::fNo, 1},
            {fld::fFldName, fld::fMei}});
    tables.append(model::schema::kGridLayoutTable,
        {{fld::fMisNo, Key}, {fld::fPHyo, 2}, {fld::fNo, 1}, {fld::fFldName, fld::fMei}});
    writeLayoutFile("layout.dat", {{fld::fKin, 70}});

    ASSERT_TRUE(layouts.LoadGridLayoutFile(tables.file("layout.dat"), Layout));

    EXPECT_EQ(rows(2).size(), 1u);
    EXPECT_TRUE(tables.table(model::schema::kGridLayoutTable).findKey({"FrmMis_1", Layout, 1}));
}

TEST(GridLayoutsCaption, PatternNameInBrackets)
{
    // Pattern 0 gives the plain caption and ignores the name.
    EXPECT_EQ(GridLayouts::DetailTabCaption(0, QStringLiteral("x")), QStringLiteral("明細"));
    EXPECT_EQ(GridLayouts::DetailTabCaption(2, QStringLiteral("工種別")),
        QStringLiteral("明細 [工種別]"));
}

TEST(GridLayoutsLook, RegistryDefaultsAreWhiteOnMaroon)
{
    rova::test::TempDir dir;
    // Backs the registry with a temporary ini file, so the test starts from the defaults.
    os::Registry registry(QStringLiteral("6.0"), dir.file("reg.ini"));
    auto look = GridLayouts::RowNumberLook::read(registry);
    EXPECT_EQ(look.fontColour, model::StoredColor::clWhite);
    EXPECT_EQ(look.colour, model::StoredColor::clMaroon);
    EXPECT_FALSE(look.bold);

    registry.writeBinary(
        QStringLiteral("GyoFColor"), model::StoredColor::toBytes(model::StoredColor::clRed));
    // A value of three zero bytes does not replace the background colour, which stays maroon. The
    // font colour and bold setting are taken.
    registry.writeBinary(QStringLiteral("GyoBColor"), QByteArray(3, '\0'));
    registry.writeBool(QStringLiteral("GyoBold"), true);
    look = GridLayouts::RowNumberLook::read(registry);
    EXPECT_EQ(look.fontColour, model::StoredColor::clRed);
    EXPECT_EQ(look.colour, model::StoredColor::clMaroon);
    EXPECT_TRUE(look.bold);
}

} // namespace
