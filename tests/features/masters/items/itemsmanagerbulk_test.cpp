// The items manager's bulk changes, column layout and pickers driven from its tool bar.

#include "itemsmanagerfixture.h"

#include "controls/recordgrid.h"
#include "features/masters/items/itemgridcolumns.h"
#include "features/masters/items/itemgridlayouts.h"
#include "features/masters/items/itemspage.h"
#include "model/largestfigures.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/gridcolumnsfile.h"
#include "support/cutfigures.h"
#include "support/cuttexts.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

class ItemsManagerBulkTest : public ItemsManagerWindowTest {
protected:
    // Every test here starts from 5001 配管, 5002 継手 and 5003 弁 in classification 5.
    ItemsManagerBulkTest() { addSampleItems(); }

    // Builds a path in the folder of the items-master alias on the items session. The layout tests
    // check whether a file exists there.
    QString itemsMasterFile(const char* name)
    {
        return QDir(dbm->itemsSession().aliasPath(QString::fromLatin1(model::schema::kItemsAlias)))
            .filePath(QString::fromLatin1(name));
    }

    // Opens a fresh table, so it reads what is stored, not what the window holds unposted.
    QString nameOf(int code)
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        EXPECT_TRUE(items->findKey({code}));
        return items->field(fld::fMei).asString();
    }

    // Returns the visible columns in grid order. Hidden columns stay in columns() with visible set
    // to false.
    static QStringList visibleFields(ItemsManagerWindow& window)
    {
        QStringList fields;
        for (const ui::GridColumn& column : window.itemsPage().grid().columns())
            if (column.visible)
                fields << column.fieldName;
        return fields;
    }
};

TEST_F(ItemsManagerBulkTest, ReplaceInCellModeAsksForTheRangeAndUndoRestores)
{
    auto window = openWindow();
    rova::test::UiScript ui;
    // The range is registered for FrmHani2 before the click, and SpRpl asks for it when the grid
    // is in cell mode.
    answerRange(ui, u"5002"_s, u"5003"_s);
    ui.dialogs().on("FrmRpl", [](QDialog& d) {
        child<QLineEdit>(d, "eOldMoji").setText(u"手"_s);
        // Replacing 手 with ぎ手 turns 継手 into 継ぎ手 in 5002. 5003 弁 has no 手, so it stays as it was.
        child<QLineEdit>(d, "eNewMoji").setText(u"ぎ手"_s);
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    child<QToolButton>(*window, "SpRpl").click();
    EXPECT_EQ(nameOf(5002), u"継ぎ手"_s);
    // After the replace the page is in row-select mode with no rows marked, and one undo step is
    // available.
    EXPECT_TRUE(window->itemsPage().rowSelectMode());
    EXPECT_TRUE(window->itemsPage().grid().selectedRows().isEmpty());
    EXPECT_EQ(window->itemsPage().undoAvailable(), 1);
    auto& grid = window->itemsPage().grid();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(nameOf(5002), u"継手"_s);
}

// Prices of up to six digits and two decimals show whole in the price columns at their default
// widths, also after 単価変更 to 110 %; so do the grid's titles.
TEST_F(ItemsManagerBulkTest, PricesShowWholeAtTheDefaultWidthsAlsoAfterAChange)
{
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        // Both prices go into all three price fields: 15800.5 and 123456.78, which has six whole
        // digits and two decimals.
        for (const auto& [code, price] : {std::pair{5001, 15800.5}, std::pair{5002, 123456.78}}) {
            ASSERT_TRUE(items->findKey({code}));
            items->edit();
            for (const char* field : {fld::fTanka, fld::fGenka, fld::fTeika})
                items->field(QString::fromLatin1(field)).setAsFloat(price);
            items->post();
        }
    }
    auto window = openWindow();
    const controls::RecordGrid& grid = window->itemsPage().grid();
    // cutTexts lists the cells and titles whose text does not fit. An empty join means everything
    // shows whole.
    EXPECT_EQ(rova::test::cutTexts(grid).join(u", ").toStdString(), "");

    rova::test::UiScript ui;
    answerRange(ui, u"5001"_s, u"5002"_s);
    ui.dialogs().on("FrmTan5", [](QDialog& d) {
        child<QLineEdit>(d, "Edit1").setText(u"110"_s);
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    // At 110 %, 15800.5 becomes 17380.55 and shows as 17380.6. 123456.78 becomes 135802.458 and
    // shows as 135802.5.
    child<QToolButton>(*window, "SpTan1").click();
    const auto price = [&grid](int row) { return grid.model()->index(row, 4).data().toString(); };
    EXPECT_EQ(price(0), u"17380.6"_s);
    EXPECT_EQ(price(1), u"135802.5"_s);
    EXPECT_EQ(rova::test::cutTexts(grid).join(u", ").toStdString(), "");
    rova::test::screenshotIfAsked(*window, u"FrmHin-prices"_s);
}

TEST_F(ItemsManagerBulkTest, ACodeChangeIsPresetFromTheSelectedRowsAndShowsTheMovedItem)
{
    auto window = openWindow();
    // Switches to row-select mode and marks rows 1 and 2, which are 5002 and 5003. FrmHani3 is
    // preset from these marked rows.
    child<QToolButton>(*window, "SpGyoSel").click();
    window->itemsPage().grid().selectedRows().markAll(
        gridItems(*window), {gridItems(*window).bookmarkAt(1), gridItems(*window).bookmarkAt(2)});
    rova::test::UiScript ui;
    QString preset;
    ui.dialogs().on("FrmHani3", [&](QDialog& d) {
        preset
            = child<QLineEdit>(d, "eStrHin").text() + u'-' + child<QLineEdit>(d, "eEndHin").text();
        // New start 5101 with cReNum checked renumbers 5002 to 5101 and 5003 to 5102. 5001 keeps
        // its code.
        child<QLineEdit>(d, "eNewHin").setText(u"5101"_s);
        child<QCheckBox>(d, "cReNum").setChecked(true);
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    child<QToolButton>(*window, "SpCdAdd").click();
    EXPECT_EQ(preset, u"5002-5003"_s);
    EXPECT_EQ(codes(), (QList<int>{5001, 5101, 5102}));
    // The grid ends on the last moved item, and the status panel counts 3 of 3.
    EXPECT_EQ(currentCode(*window), 5102);
    EXPECT_EQ(window->status().text(1), u"登録件数 3／3 件"_s);
}

TEST_F(ItemsManagerBulkTest, TheChosenColumnsAreKeptPerItemsMasterUntilReset)
{
    const QString layout = itemsMasterFile(ItemGridLayouts::kItemsGridFile);
    {
        auto window = openWindow();
        EXPECT_EQ(visibleFields(*window).size(), 22);
    }
    // The first close writes the layout file, even though nothing in the layout was changed.
    EXPECT_TRUE(QFile::exists(layout)); // the first close keeps the layout

    {
        auto window = openWindow();
        rova::test::UiScript ui;
        // Answers the message that reports the count of columns. onlyMessage later expects its
        // text to be 22.
        ui.answer(ui::MsgResult::Ok); // the count of columns
        ui.dialogs().on("FrmHIni", [](QDialog& d) {
            // Selects URL in the shown list LDis1, moves it out with BtnOut, and accepts the
            // dialog with BtnViewOk.
            auto& shown = child<QListWidget>(d, "LDis1");
            const auto urls = shown.findItems(u"URL"_s, Qt::MatchExactly);
            shown.setCurrentItem(urls.first());
            child<QPushButton>(d, "BtnOut").click();
            rova::test::screenshotIfAsked(d, u"FrmHIni"_s);
            child<QPushButton>(d, "BtnViewOk").click();
            return d.result();
        });
        child<QToolButton>(*window, "SpColEdit").click();
        EXPECT_EQ(ui.onlyMessage(), u"22"_s);
        EXPECT_FALSE(visibleFields(*window).contains(u"fURL"_s));
        EXPECT_EQ(window->itemsPage().grid().columns().size(), 22u); // hidden, not gone
    }
    {
        auto window = openWindow();
        EXPECT_FALSE(visibleFields(*window).contains(u"fURL"_s));
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        // Reset only takes effect on close. The open window keeps URL hidden, the close removes
        // the file, and the next window shows URL again.
        child<QToolButton>(*window, "SpReset").click();
        EXPECT_EQ(ui.onlyMessage(), u"表示を有効にするには一旦画面を閉じてください。"_s);
        EXPECT_FALSE(visibleFields(*window).contains(u"fURL"_s)); // until the window closes
    }
    EXPECT_FALSE(QFile::exists(layout)); // closing after the reset keeps none
    auto window = openWindow();
    EXPECT_TRUE(visibleFields(*window).contains(u"fURL"_s));
}

// Every installation whose items manager an earlier version closed keeps the items grid's
// layout with prices 81 pixels wide: opened now, the price columns show a ten-digit price whole
// and hold the largest price of an estimate; a text column keeps the width it was kept with.
TEST_F(ItemsManagerBulkTest, ALayoutAnEarlierVersionKeptShowsTheLargestPricesWhole)
{
    // Builds the layout an earlier version saved: the built-in columns with the three prices 81
    // pixels wide and the name 300 wide.
    std::vector<ui::GridColumn> earlier = ItemGridColumns::builtIn();
    for (ui::GridColumn& column : earlier) {
        if (fld::sameField(column.fieldName, fld::fTanka) || fld::sameField(column.fieldName, fld::fGenka)
            || fld::sameField(column.fieldName, fld::fTeika))
            column.width = 81;
        if (fld::sameField(column.fieldName, fld::fMei))
            column.width = 300;
    }
    ASSERT_TRUE(ui::SaveGridColumns(itemsMasterFile(ItemGridLayouts::kItemsGridFile), earlier));
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        ASSERT_TRUE(items->findKey({5001}));
        items->edit();
        for (const char* price : {fld::fTanka, fld::fGenka, fld::fTeika})
            items->field(QString::fromLatin1(price)).setAsFloat(-9999999999.9);
        items->post();
    }
    auto window = openWindow();
    // Resizes and processes events so the window lays out at its new size before it is measured.
    window->resize(1600, 600);
    QApplication::processEvents();
    rova::test::screenshotIfAsked(*window, u"items-earlier-layout"_s);
    EXPECT_EQ(rova::test::figuresNotWhole(*window).join(u", ").toStdString(), "");
    const controls::RecordGrid& grid = window->itemsPage().grid();
    // The widest text a price can take. Each price column's text width must hold it, while the
    // name column must keep its saved 300.
    const QString largest = model::largestFigure(model::FigureKind::Price);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString field = grid.columns()[std::size_t(c)].fieldName;
        if (fld::sameField(field, fld::fMei))
            EXPECT_EQ(grid.columns()[std::size_t(c)].width, 300);
        if (fld::sameField(field, fld::fTanka) || fld::sameField(field, fld::fGenka)
            || fld::sameField(field, fld::fTeika))
            EXPECT_LE(grid.fontMetrics().horizontalAdvance(largest), grid.cellTextWidth(c))
                << field.toStdString();
    }
}

TEST_F(ItemsManagerBulkTest, F1PicksAUnitAndCancelPutsTheOldOneBack)
{
    db::Table& units = dbm->TblTan();
    // Opens the units table if it is not open yet and reads the first unit's name, which the
    // picker's OK is expected to give.
    if (!units.active())
        units.open();
    ASSERT_FALSE(units.isEmpty());
    units.first();
    const QString firstUnit = units.field(fld::fMei).asString();
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    const auto& columns = grid.columns();
    const auto unitColumn = std::find_if(columns.cbegin(), columns.cend(),
        [](const ui::GridColumn& c) { return c.fieldName == u"fTani"_s; });
    // Selects the fTani column by index. std::find_if would give the column count if no column
    // were named fTani.
    grid.setSelectedIndex(int(unitColumn - columns.cbegin()));
    grid.setFocus();
    rova::test::UiScript ui;
    ui.dialogs().on("FrmSel1", [](QDialog& d) {
        rova::test::screenshotIfAsked(d, u"FrmSel1"_s);
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    // F1 opens FrmSel1, and OK puts the first unit into the current row, which goes into edit.
    QTest::keyClick(&grid, Qt::Key_F1);
    EXPECT_EQ(gridItems(*window).field(fld::fTani).asString(), firstUnit);
    EXPECT_TRUE(gridItems(*window).isEditing());
    // After 本 is set, F1 followed by cancel must keep 本. Cancel puts back the value held before
    // the picker opened.
    gridItems(*window).field(fld::fTani).setAsString(u"本"_s);
    ui.dialogs().on("FrmSel1", [](QDialog& d) {
        child<QPushButton>(d, "BtCancel").click();
        return d.result();
    });
    QTest::keyClick(&grid, Qt::Key_F1);
    EXPECT_EQ(gridItems(*window).field(fld::fTani).asString(), u"本"_s);
}

// The unit and kind cells show an ellipsis button that opens the picker as F1 does; the set
// cell drops down its two choices.
TEST_F(ItemsManagerBulkTest, TheUnitCellHasAPickerButtonAndTheSetCellAPickList)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    // Finds a column's index with sameField. If no column matches, the result equals the column
    // count.
    const auto columnOf = [&grid](const char* field) {
        const auto& columns = grid.columns();
        return int(std::find_if(columns.cbegin(), columns.cend(), [field](const ui::GridColumn& c) {
            return fld::sameField(c.fieldName, field);
        }) - columns.cbegin());
    };
    // Clicks 3 pixels inside the right edge of the current cell, where the cell's button sits.
    const auto clickCellButton = [&grid] {
        const QRect cell = grid.visualRect(grid.currentIndex());
        QTest::mouseClick(
            grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    };
    grid.setFocus();
    grid.setSelectedIndex(columnOf(fld::fTani));
    rova::test::UiScript ui;
    QString caption;
    ui.dialogs().on("FrmSel1", [&caption](QDialog& d) {
        caption = d.windowTitle();
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    clickCellButton();
    EXPECT_EQ(caption, u"単位選択"_s);
    EXPECT_FALSE(gridItems(*window).field(fld::fTani).asString().isEmpty());

    grid.setSelectedIndex(columnOf(fld::fSetFlg));
    clickCellButton();
    // The set cell's drop-down is a PickList under the grid with two entries. Picking the second
    // sets fSetFlg to 1.
    auto* list = grid.findChild<QListWidget*>(u"PickList"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), u"解除"_s);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(gridItems(*window).field(fld::fSetFlg).asString(), u"1"_s);
}

} // namespace
} // namespace rova::masters::test
