// The set-item window opened from the items manager: child checks, row numbers on insert and
// delete, the children's set flags, and the manager's undo after a set-row edit.

#include "itemsmanagerfixture.h"

#include "controls/recordgrid.h"
#include "features/masters/items/itemspage.h"
#include "features/masters/items/setitemswindow.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/ui/datagridmodel.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// A set row as the tests compare it, (row number, child code); the defaulted == lets EXPECT_EQ
// check whole vectors, order included.
struct Row {
    int row = 0;
    int child = 0;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row as (row,child) in failure messages.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "(" << row.row << "," << row.child << ")";
}

// Each test starts with set 5001 of three children and the manager open with its set-items window
// shown on that set; the tests then work on the window's own tables and check the master through
// tables opened apart from the manager.
class SetItemsWindowTest : public ItemsManagerWindowTest {
protected:
    /// Set 5001 of 5002, 5003, 5004 (rows 1 to 3); 5005 and 5006 ordinary items; 6001 a set.
    SetItemsWindowTest()
    {
        addClassification(5);
        addClassification(6);
        // Flag "1" marks a set item and "2" a child, as the later tests check: 6001 is refused as
        // a child, and items made children read back "2".
        addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
        for (int code : {5002, 5003, 5004})
            addItem(code, u"部材"_s + QString::number(code), u"2"_s);
        addItem(5005, u"部材5005"_s, {});
        addItem(5006, u"部材5006"_s, {});
        addItem(6001, u"別ｾｯﾄ"_s, u"1"_s);
        // Row r names child 5001 + r, so row 1 is 5002, row 2 is 5003 and row 3 is 5004.
        for (int row = 1; row <= 3; ++row)
            addSetRow(5001, row, 5001 + row);
        manager = openWindow();
        // The manager's item table is put on 5001 before SpSet is clicked, so the window opens on
        // that set.
        manager->tables().TblHin().findKey({5001});
        manager->findChild<QToolButton*>(u"SpSet"_s)->click();
        window = manager->itemsPage().setItemsWindow();
    }
    ~SetItemsWindowTest() override { manager.reset(); }

    // Posts one record straight into the items master through a table opened just for this call,
    // without the manager's logic.
    void addItem(int code, const QString& name, const QString& flag)
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        items->append();
        items->field(fld::fCD).setAsInteger(code);
        items->field(fld::fMei).setAsString(name);
        items->field(fld::fSetFlg).setAsString(flag);
        items->post();
    }
    void addSetRow(int set, int row, int child)
    {
        const auto rows = itemsTable(model::schema::kSetRowsTable);
        rows->append();
        rows->field(fld::fCD).setAsInteger(set);
        rows->field(fld::fGyo).setAsInteger(row);
        rows->field(fld::fHinCD).setAsInteger(child);
        // Every seeded row has a multiplier of 1.
        rows->field(fld::fBai).setAsInteger(1);
        rows->post();
    }
    // Reads one set's rows through a table limited by setRange to that set code, in the order the
    // table walks them.
    std::vector<Row> rowsOf(int set)
    {
        const auto rows = itemsTable(model::schema::kSetRowsTable);
        rows->setRange({set}, {set});
        std::vector<Row> found;
        for (rows->first(); !rows->eof(); rows->next())
            found.push_back({rows->field(fld::fGyo).asInteger(), rows->field(fld::fHinCD).asInteger()});
        return found;
    }
    QString flagOf(int code)
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        // "?" stands for a code that is not in the master, apart from any flag a test expects.
        return items->findKey({code}) ? items->field(fld::fSetFlg).asString() : u"?"_s;
    }
    // The window's own set-row table: edits made through it get the window's row numbering and
    // child flags, unlike the tables of addSetRow and rowsOf.
    db::Table& rows() const { return window->TblSet2(); }
    controls::RecordGrid& rowGrid() const
    {
        return *window->findChild<controls::RecordGrid*>(u"DBGrd7"_s);
    }
    int currentRow() const { return rows().field(fld::fGyo).asInteger(); }
    /// Enters `child` as a new row inserted at the current row (or appended).
    void insertChild(int child, bool append = false)
    {
        // insert puts the new record before the current row and takes its number; append adds
        // after the last row. The child goes in by setText, as typed, so its checks run.
        append ? rows().append() : rows().insert();
        rows().field(fld::fHinCD).setText(QString::number(child));
        rows().post();
    }

    std::unique_ptr<ItemsManagerWindow> manager;
    // Not owned: it points at the window held by the manager's items page, so it is valid only
    // while manager lives.
    SetItemsWindow* window = nullptr;
};

TEST_F(SetItemsWindowTest, OpensOnTheManagersSetItemWithItsRowsAndTheChildrensNames)
{
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"ｾｯﾄ品番登録"_s);
    // Only 5001 and 6001 are set items, so two records.
    EXPECT_EQ(window->TblSet1().recordCount(), 2); // the set items only
    EXPECT_EQ(window->TblSet1().field(fld::fCD).asInteger(), 5001);
    EXPECT_EQ(rows().recordCount(), 3);
    // Grid row index 1 is set row 2, and column 2 shows the child's name, here that of 5003.
    EXPECT_EQ(rowGrid().gridModel().displayText(1, 2), u"部材5003"_s);
    rova::test::screenshotIfAsked(*window, u"FrmSet1"_s);
}

TEST_F(SetItemsWindowTest, AChildInsertedBeforeRowTwoTakesItsNumber)
{
    ASSERT_TRUE(rows().findKey({5001, 2}));
    rows().insert();
    EXPECT_EQ(rows().field(fld::fGyo).displayText(), u"2"_s); // shown before it is posted
    rows().field(fld::fHinCD).setText(u"5005"_s);
    rows().post();
    // The later rows move down one: 5003 goes from 2 to 3 and 5004 from 3 to 4.
    EXPECT_EQ(rowsOf(5001), (std::vector<Row>{{1, 5002}, {2, 5005}, {3, 5003}, {4, 5004}}));
    EXPECT_EQ(currentRow(), 2);
    // The new child gets the child flag "2" when it is posted.
    EXPECT_EQ(flagOf(5005), u"2"_s);
    EXPECT_EQ(rows().field(fld::fBai).asInteger(), 1); // an empty multiplier is 1
    EXPECT_EQ(rows().field(fld::foHinCD).asInteger(), 5005);
}

TEST_F(SetItemsWindowTest, AChildAppendedGetsTheNextNumber)
{
    // Appended to three rows, it becomes row 3 + 1 = 4, and the cursor stays on it.
    insertChild(5005, true);
    EXPECT_EQ(rowsOf(5001).back(), (Row{4, 5005}));
    EXPECT_EQ(currentRow(), 4);
}

TEST_F(SetItemsWindowTest, DeletingRowTwoOfFourMovesTheLaterRowsUp)
{
    // After 5005 becomes row 4, deleting row 2 (5003) moves row 3 to 2 and row 4 to 3, and the
    // cursor lands on the new row 2, child 5004.
    insertChild(5005, true);
    ASSERT_TRUE(rows().findKey({5001, 2}));
    rows().deleteRecord();
    EXPECT_EQ(rowsOf(5001), (std::vector<Row>{{1, 5002}, {2, 5004}, {3, 5005}}));
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(flagOf(5003), QString()); // no set names it any more
}

TEST_F(SetItemsWindowTest, ReplacingAChildReleasesTheOldOneUnlessAnotherSetUsesIt)
{
    // 5003 is also made row 1 of set 6001 before the window refreshes, so the window sees that
    // second use.
    addSetRow(6001, 1, 5003);
    window->refreshTables();
    // Row 2 (5003) is replaced by 5005 and row 1 (5002) by 5006; each new child gets flag "2",
    // while 5003 keeps its flag because set 6001 still names it and 5002 loses its own.
    for (const auto& [row, child] : {std::pair{2, 5005}, {1, 5006}}) {
        ASSERT_TRUE(rows().findKey({5001, row}));
        rows().edit();
        rows().field(fld::fHinCD).setText(QString::number(child));
        rows().post();
        EXPECT_EQ(flagOf(child), u"2"_s);
    }
    EXPECT_EQ(flagOf(5003), u"2"_s); // still in set 6001
    EXPECT_EQ(flagOf(5002), QString());
}

TEST_F(SetItemsWindowTest, AChildMustBeAnItemAndNoSetItem)
{
    rows().append();
    rova::test::UiScript ui;
    // Each Ok answer is queued before the setText that shows a message and then throws db::Abort.
    ui.answer(ui::MsgResult::Ok);
    EXPECT_THROW(rows().field(fld::fHinCD).setText(u"5999"_s), db::Abort);
    EXPECT_EQ(ui.messages().back().text, u"品名ﾏｽﾀ ｺｰﾄﾞ '5999' は存在しません。"_s);
    ui.answer(ui::MsgResult::Ok);
    EXPECT_THROW(rows().field(fld::fHinCD).setText(u"6001"_s), db::Abort);
    EXPECT_EQ(ui.messages().back().text,
        u"品名ﾏｽﾀ ｺｰﾄﾞ '6001' はｾｯﾄ品番です。ｾｯﾄ品番は子品番として指定できません。"_s);
    // Cancelling drops the appended record, so the set keeps its three rows.
    rows().cancel();
    EXPECT_EQ(rowsOf(5001).size(), 3u);
}

TEST_F(SetItemsWindowTest, ChildrenAreTypedIntoTheRowGrid)
{
    // Keys reach the grid only when the window is active and the grid has focus.
    QApplication::setActiveWindow(window);
    auto& grid = rowGrid();
    grid.setFocus();
    rows().last();
    grid.setSelectedIndex(1); // 品ｺｰﾄﾞ
    // Down on the last row starts an insert, and the grid at once shows the new row number 4 at
    // row index 3, column 0.
    QTest::keyClick(&grid, Qt::Key_Down); // a new row after the last
    ASSERT_EQ(rows().state(), db::DataSet::State::Insert);
    EXPECT_EQ(rowGrid().gridModel().displayText(3, 0), u"4"_s);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    QTest::keyClicks(QApplication::focusWidget(), u"6001"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ui.onlyMessage(),
        u"品名ﾏｽﾀ ｺｰﾄﾞ '6001' はｾｯﾄ品番です。ｾｯﾄ品番は子品番として指定できません。"_s);
    // Ctrl+A selects the rejected text in the editor, so 5005 replaces it instead of being added
    // to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"5005"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab leaves the child cell, and the child's name then shows in column 2 of the new row.
    EXPECT_EQ(rowGrid().gridModel().displayText(3, 2), u"部材5005"_s);
    rows().post();
    EXPECT_EQ(rowsOf(5001).back(), (Row{4, 5005}));
}

TEST_F(SetItemsWindowTest, ASetRowEditTakesAwayTheManagersUndo)
{
    auto& grid = manager->itemsPage().grid();
    // Copies item 5005 with Ctrl+C and pastes it on 5006 with Ctrl+V; the FrmHpt dialog that the
    // paste opens is accepted through BtOK, which leaves one step to undo.
    manager->findChild<QToolButton*>(u"SpGyoSel"_s)->click();
    manager->tables().TblHin().findKey({5005});
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    manager->tables().TblHin().findKey({5006}); // pasted as 5007
    rova::test::UiScript ui;
    ui.dialogs().on("FrmHpt", [](QDialog& d) {
        d.findChild<QPushButton*>(u"BtOK"_s)->click();
        return d.result();
    });
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(manager->itemsPage().undoAvailable(), 1);
    // One posted set-row change in the window brings the manager's undo count from 1 to 0.
    insertChild(5006, true);
    EXPECT_EQ(manager->itemsPage().undoAvailable(), 0);
}

// A member made a set item in the manager leaves the set it was in; the window shows it.
TEST_F(SetItemsWindowTest, AMemberMadeASetItemLeavesItsSet)
{
    db::Table& items = manager->tables().TblHin();
    // 5003 is made a set item through the manager's item table; the question that follows is
    // answered Ok.
    ASSERT_TRUE(items.findKey({5003}));
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    items.edit();
    items.field(fld::fSetFlg).setText(u"1"_s);
    items.post();
    EXPECT_EQ(ui.onlyMessage(), u"この品ｺｰﾄﾞは子品番として使用されています。子品番を解除しますか？"_s);
    // Row 3 (5004) moves up to 2 once 5003 leaves, and the window's set list grows to three set
    // items: 5001, 5003 and 6001.
    EXPECT_EQ(rowsOf(5001), (std::vector<Row>{{1, 5002}, {2, 5004}}));
    EXPECT_EQ(window->TblSet1().recordCount(), 3);
}

} // namespace
} // namespace rova::masters::test
