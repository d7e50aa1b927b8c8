#include "model/schema/fieldnames.h"
#include "platform/db/dbfixture.h"

#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/transaction.h"
#include "platform/ui/celltext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/gridcellbutton.h"
#include "platform/ui/modalrunner.h"
#include "support/childtest.h"
#include "support/otherconnection.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace rova::ui {
namespace {

using db::DataSet;
using db::Table;
using test::UiScript;

GridColumn column(const char* field)
{
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    return c;
}

// A grid over the lines of estimate "A" (five lines, names L1..L5) ranged on the primary index;
// estimate "B" holds one more line outside the range.
class GridTest : public db::test::DbTest {
protected:
    GridTest()
    {
        t = openTable();
        for (int i = 1; i <= 5; ++i)
            addLine(*t, "A", 1, i, QString::number(1000 + i), QStringLiteral("L%1").arg(i));
        addLine(*t, "B", 1, 1, "2001", "other");
        t->setRange({QStringLiteral("A")}, {QStringLiteral("A")});
        source.setDataSet(t.get());
        grid.setDataSource(&source);
        grid.setColumns({column(fld::fGyoNo), column(fld::fHinCD), column(fld::fMei)});
        grid.resize(420, 220);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
    }

    QString cell(int row, int col) const { return grid.gridModel().displayText(row, col); }
    int rows() const { return grid.gridModel().rowCount(); }
    /// The names of the rows shown, in order.
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < rows(); ++row)
            shown << cell(row, 2);
        return shown;
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = grid.visualRect(grid.gridModel().index(row, 2));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, r.center());
    }
    /// Opens the editor on the current cell by typing, replacing its text.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }

    std::unique_ptr<Table> t;
    db::DataSource source;
    DataGrid grid;
};

TEST_F(GridTest, ShowsTheRangeOfTheCursorAndReadsRowsLive)
{
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(0, 2), "L1");
    EXPECT_EQ(cell(4, 1), "1005");

    // A change through another cursor shows without any notification: nothing is cached.
    auto other = openTable();
    ASSERT_TRUE(other->findKey({QStringLiteral("A"), 1, 3}));
    other->edit();
    other->field(fld::fMei).setAsString("changed");
    other->post();
    EXPECT_EQ(cell(2, 2), "changed");

    // Rows that an after-post handler adds through another cursor show once it is done.
    t->events().afterPost = [&](Table&) { addLine(*other, "A", 1, 6, "1006", "L6"); };
    t->edit();
    t->post();
    t->events().afterPost = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(cell(5, 2), "L6");

    // Moving the cursor moves the current row; the grid moves the cursor.
    t->moveTo(3);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    clickRow(1);
    EXPECT_EQ(t->recNo(), 1);
    EXPECT_EQ(t->field(fld::fMei).asString(), "L2");
}

TEST_F(GridTest, MarksRowsWithControlClickAndShiftMoves)
{
    grid.setOptions(grid.options() | DataGridOption::RowSelect | DataGridOption::MultiSelect);
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier);
    ASSERT_EQ(grid.selectedRows().count(), 2);
    EXPECT_EQ(grid.selectedRows().rowsIn(*t).at(0), t->bookmarkAt(2));
    EXPECT_TRUE(grid.currentRowSelected());

    clickRow(2, Qt::ControlModifier); // toggles off again
    EXPECT_EQ(grid.selectedRows().count(), 1);

    clickRow(1); // a plain click clears the marks
    EXPECT_TRUE(grid.selectedRows().isEmpty());
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRows().count(), 3);
    EXPECT_TRUE(grid.selectedRows().contains(*t, t->bookmarkAt(1)));
    EXPECT_TRUE(grid.selectedRows().contains(*t, t->bookmarkAt(3)));
}

TEST_F(GridTest, MoveKeysWithControlMoveWithoutMarking)
{
    grid.setOptions(grid.options() | DataGridOption::RowSelect | DataGridOption::MultiSelect);
    clickRow(1);
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Down})
        QTest::keyClick(&grid, key, Qt::ControlModifier);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_TRUE(grid.selectedRows().isEmpty());

    clickRow(3, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up})
        QTest::keyClick(&grid, key, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows().rowsIn(*t), QList{t->bookmarkAt(3)}) << "the marks stay";
}

TEST_F(GridTest, CellTextGoesThroughOnSetTextAndPostsOnRowChange)
{
    QStringList log;
    db::Field& mei = t->field(fld::fMei);
    mei.events().onSetText = [&](db::Field& f, const QString& text) {
        log << "setText:" + text;
        f.setAsString(text.toUpper());
    };
    t->events().afterPost
        = [&](Table& table) { log << "posted:" + table.field(fld::fMei).asString(); };
    grid.setSelectedIndex(2);
    type("abc");
    EXPECT_EQ(t->state(), DataSet::State::Edit) << "the first keystroke starts the edit";
    ASSERT_TRUE(grid.editorMode());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"setText:abc", "posted:ABC"}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(cell(0, 2), "ABC");
}

TEST_F(GridTest, RefusedCellTextKeepsTheEditorAndTheRow)
{
    UiScript ui;
    t->field(fld::fHinCD).events().onSetText = [&](db::Field& f, const QString& text) {
        if (text == "x")
            throw db::Abort(); // the handler has said why already
        if (text == "y")
            throw db::DatabaseError(QStringLiteral("不正なコードです"));
        f.setAsString(text);
    };
    for (int i = 0; i < 3; ++i)
        ui.answer(MsgResult::Ok);
    grid.setSelectedIndex(1);
    for (const char* refused : {"x", "y"}) {
        type(refused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_TRUE(grid.editorMode()) << refused;
        EXPECT_EQ(grid.inplaceEditor()->text(), refused);
        EXPECT_EQ(grid.currentIndex().row(), 0);
        EXPECT_EQ(t->state(), DataSet::State::Edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(grid.selectedIndex(), 1) << "Tab does not leave a refused cell";
        grid.inplaceEditor()->selectAll();
    }
    ASSERT_EQ(ui.messages().size(), 2u) << "one box for each attempt to leave the cell";
    EXPECT_EQ(ui.messages().at(1).text, "\r\n不正なコードです");
    EXPECT_EQ(ui.messages().at(0).text, "\r\n不正なコードです");

    // A post from elsewhere is stopped too: the refused text is not lost or skipped.
    EXPECT_THROW(t->post(), db::Abort);
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(ui.messages().size(), 3u);

    // Esc cancels the row and throws the typed text away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_FALSE(grid.editorMode());
    EXPECT_EQ(cell(0, 1), "1001");
}

TEST_F(GridTest, PendingCellTextIsCommittedBeforeAPostFromCode)
{
    grid.setSelectedIndex(2);
    type("new");
    t->post();
    EXPECT_EQ(t->field(fld::fMei).asString(), "new");
}

TEST_F(GridTest, RefusedPostKeepsTheRowWhereItIs)
{
    t->events().beforePost = [](Table&) { throw db::Abort(); };
    grid.setSelectedIndex(2);
    type("z");
    clickRow(3);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(t->recNo(), 0);
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    t->events().beforePost = nullptr;
}

TEST_F(GridTest, ModalDialogInsideAValidationDoesNotCommitAgain)
{
    UiScript ui;
    int validations = 0;
    ui.dialogs().on("TFrmSetSu", [&](QDialog& d) {
        d.show(); // takes the focus from the cell editor while the validation runs
        d.activateWindow();
        QApplication::processEvents();
        d.hide();
        return int(QDialog::Accepted);
    });
    t->field(fld::fHinCD).events().onValidate = [&](db::Field&) {
        ++validations;
        QDialog dialog;
        dialog.setObjectName("TFrmSetSu");
        ModalRunner::run(dialog);
    };
    grid.setSelectedIndex(1);
    type("77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(grid.selectedIndex(), 2);
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "77");
    EXPECT_EQ(t->state(), DataSet::State::Edit);
}

TEST_F(GridTest, DownOnTheLastRowAppendsAndLeavingAnUntouchedNewRowCancelsIt)
{
    int defaultsSet = 0;
    t->events().onNewRecord = [&](Table& table) {
        ++defaultsSet;
        table.field(fld::fMisNo).setAsString("A");
        table.field(fld::fKouNo).setAsInteger(1);
    };
    clickRow(4);
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(t->state(), DataSet::State::Insert);
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 5);
    EXPECT_EQ(grid.verticalHeader()->model()->headerData(5, Qt::Vertical), "*");

    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(t->recNo(), 4);

    // A typed new row is posted into its place instead.
    clickRow(4);
    QTest::keyClick(&grid, Qt::Key_Down);
    grid.setSelectedIndex(0);
    type("9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(cell(5, 0), "9");
    EXPECT_EQ(defaultsSet, 2);
}

// Down on a new row whose cell was typed into (the text still in the editor) posts it and
// starts the next row, unless the post's handlers ended the editing.
TEST_F(GridTest, DownPostsATypedNewRowAndAppendsOnlyWhereTheGridStillEdits)
{
    t->events().onNewRecord = [](Table& table) {
        table.field(fld::fMisNo).setAsString("A");
        table.field(fld::fKouNo).setAsInteger(1);
    };
    const auto typeThenDown = [this](const QString& text) {
        t->moveTo(rows() - 1);
        QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(t->state(), DataSet::State::Insert);
        grid.setSelectedIndex(0);
        type(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
    };
    typeThenDown(QStringLiteral("7"));
    EXPECT_EQ(cell(5, 0), "7") << "posted";
    EXPECT_EQ(t->state(), DataSet::State::Insert) << "and the next row started";
    EXPECT_EQ(rows(), 7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    t->events().afterPost
        = [this](Table&) { grid.setOptions(grid.options() | DataGridOption::RowSelect); };
    typeThenDown(QStringLiteral("8"));
    EXPECT_EQ(cell(6, 0), "8");
    EXPECT_EQ(t->state(), DataSet::State::Browse) << "the grid no longer edits: no new row";
    EXPECT_EQ(rows(), 7);
    t->events().afterPost = nullptr;
}

// Enter on a cell an editing grid cannot edit stays in the grid: it never presses a button of
// the dialog (閉じる, or whatever button Qt made the default). A list passes Enter on to the
// dialog's default button.
TEST_F(GridTest, EnterOnACellTheGridCannotEditPressesNoButton)
{
    QDialog dialog;
    auto* inDialog = new DataGrid(&dialog);
    auto* button = new QPushButton(QStringLiteral("閉じる"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(inDialog);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    inDialog->setDataSource(&source);
    GridColumn readOnly = column(fld::fMei);
    readOnly.readOnly = true;
    inDialog->setColumns({column(fld::fGyoNo), readOnly});
    inDialog->setFocus();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    inDialog->setSelectedIndex(1);
    ASSERT_TRUE(button->isDefault());

    QTest::keyClick(inDialog, Qt::Key_Return);
    QTest::keyClick(inDialog, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 0);

    inDialog->setOptions(DataGridOption::RowSelect | DataGridOption::Titles);
    QTest::keyClick(inDialog, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

// A menu opened from the keyboard takes the focus to the menu bar: that is no leaving of the
// grid, so the untouched new row and the text typed into a cell stay. Leaving for another
// control afterwards still cancels the row.
TEST_F(GridTest, AMenuOpenedFromTheKeyboardIsNoLeavingOfTheGrid)
{
    t->events().onNewRecord = [](Table& table) {
        table.field(fld::fMisNo).setAsString("A");
        table.field(fld::fKouNo).setAsInteger(1);
    };
    QWidget window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Nothing"));
    auto* inWindow = new DataGrid(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    layout->addWidget(inWindow);
    layout->addWidget(other);
    inWindow->setDataSource(&source);
    inWindow->setColumns({column(fld::fGyoNo), column(fld::fHinCD), column(fld::fMei)});
    window.show();
    QApplication::setActiveWindow(&window);
    inWindow->setFocus();
    t->moveTo(4);
    QTest::keyClick(inWindow, Qt::Key_Down);
    ASSERT_EQ(t->state(), DataSet::State::Insert);

    const auto openAndCloseMenu = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "the menu opened";
        EXPECT_EQ(QApplication::focusWidget(), bar);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        window.activateWindow(); // the closed menu gives the window back
        QApplication::processEvents();
    };
    openAndCloseMenu();
    EXPECT_EQ(t->state(), DataSet::State::Insert) << "the new row stays";
    EXPECT_TRUE(inWindow->isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == inWindow);

    inWindow->setSelectedIndex(2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    ASSERT_TRUE(inWindow->inplaceEditor());
    openAndCloseMenu();
    ASSERT_TRUE(inWindow->inplaceEditor()) << "the cell editor stays open";
    EXPECT_EQ(inWindow->inplaceEditor()->text(), QStringLiteral("x"));
    QTest::keyClick(inWindow->inplaceEditor(), Qt::Key_Escape);
    QApplication::processEvents();

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(t->state(), DataSet::State::Browse) << "leaving cancels the untouched row";
    EXPECT_EQ(inWindow->gridModel().rowCount(), 5);
}

TEST_F(GridTest, KeyHooksAndColumnKeyFiltersDropKeys)
{
    UiScript ui;
    std::vector<GridColumn> cols = grid.columns();
    cols[1].keyFilter = [](QChar c) { return c.isDigit(); };
    grid.setColumns(cols);
    grid.events().onKeyPress = [](DataGrid&, QChar& c) {
        if (c == '0')
            c = QChar();
    };
    grid.setSelectedIndex(1);
    type("1a02");
    ASSERT_TRUE(grid.editorMode());
    EXPECT_EQ(grid.inplaceEditor()->text(), "12");
    EXPECT_EQ(ui.beeps().size(), 1u);
}

TEST_F(GridTest, ColumnEnterRunsOncePerColumnChangeAndRedirectsAreBounded)
{
    QList<int> entered;
    grid.events().onColEnter = [&](DataGrid& g) {
        entered << g.selectedIndex();
        if (g.selectedIndex() == 1)
            g.setSelectedIndex(2); // a skip rule
    };
    grid.setSelectedIndex(1);
    EXPECT_EQ(entered, (QList<int>{1, 2}));
    EXPECT_EQ(grid.selectedIndex(), 2);
    EXPECT_EQ(grid.selectedField()->fieldName(), fld::fMei);

    // Two handlers that send the cursor back and forth do not recurse for ever.
    grid.events().onColEnter
        = [](DataGrid& g) { g.setSelectedIndex(g.selectedIndex() == 0 ? 1 : 0); };
    grid.setSelectedIndex(0);
    SUCCEED();
}

TEST_F(GridTest, ControlDeleteDeletesEveryMarkedRowAfterOneQuestion)
{
    UiScript ui;
    grid.setOptions(grid.options() | DataGridOption::MultiSelect);
    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    clickRow(3, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier);
    ASSERT_EQ(grid.selectedRows().count(), 3);

    ui.answer(MsgResult::Cancel);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(), 5) << "cancelled";

    ui.answer(MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(ui.messages().size(), 2u) << "one question for all rows";
    EXPECT_EQ(ui.messages().at(1).text, "選択されたレコードをすべて削除してもよいですか？");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, 2), "L1");
    EXPECT_EQ(cell(1, 2), "L3");
    EXPECT_TRUE(grid.selectedRows().isEmpty());

    // Without marks only the current row goes, with the one-row question.
    ui.answer(MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.messages().at(2).text, "レコードを削除してもよいですか？");
    EXPECT_EQ(rows(), 1);
}

// A mark belongs to the row it was made on. Rows written again under the row ids of others (all
// deleted and added back in another order, as an estimate restored for an undo comes back) or
// another file opened by the cursor (an items master switched to, its rows under the same row
// ids and keys) leave no row marked: none is painted marked, and Ctrl+Del takes the current row
// alone, after the question for one row.
TEST_F(GridTest, MarksOfRowsWrittenAgainOrOfAnotherFileMarkNothing)
{
    const QString otherFolder = dir.file("other");
    const struct {
        const char* what;
        std::function<void()> replaceRows;
        QStringList left; ///< the names of the rows after Ctrl+Del
    } cases[] = {
        {"rows written again",
            [&] {
                auto other = openTable();
                other->emptyTable();
                addLine(*other, "B", 1, 1, "2001", "other");
                for (int i = 5; i >= 1; --i)
                    addLine(
                        *other, "A", 1, i, QString::number(1000 + i), QStringLiteral("L%1").arg(i));
                t->refresh();
            },
            {"L2", "L3", "L4", "L5"}},
        {"another file",
            [&] {
                QDir().mkpath(otherFolder);
                db::tablefiles::create(otherFolder, db::test::linesDef());
                db::Session session;
                Table other(session);
                other.setDatabaseName(otherFolder);
                other.setTableName(QStringLiteral("Q8TEST.DB"));
                other.open();
                for (int i = 1; i <= 5; ++i)
                    addLine(
                        other, "A", 1, i, QString::number(1000 + i), QStringLiteral("M%1").arg(i));
                t->close();
                t->setDatabaseName(otherFolder);
                t->open();
                t->setRange({QStringLiteral("A")}, {QStringLiteral("A")});
            },
            {"M2", "M3", "M4", "M5"}},
    };
    grid.setOptions(grid.options() | DataGridOption::RowSelect | DataGridOption::MultiSelect);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = openTable();
        fresh->emptyTable();
        for (int i = 1; i <= 5; ++i)
            addLine(*fresh, "A", 1, i, QString::number(1000 + i), QStringLiteral("L%1").arg(i));
        addLine(*fresh, "B", 1, 1, "2001", "other");
        t->refresh();
        clickRow(0, Qt::ControlModifier);
        clickRow(1, Qt::ControlModifier);
        ASSERT_EQ(grid.selectedRows().countIn(*t), 2);
        c.replaceRows();
        ASSERT_EQ(rows(), 5);
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(grid.selectedRows().countIn(*t), 0);
        for (int row = 0; row < 5; ++row)
            EXPECT_FALSE(grid.selectedRows().contains(*t, t->bookmarkAt(row))) << row;
        UiScript ui;
        ui.answer(MsgResult::Ok);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(ui.onlyMessage(), "レコードを削除してもよいですか？");
        EXPECT_EQ(names(), c.left);
        grid.selectedRows().clear();
    }
}

// Rows deleted through another cursor take every mark of rows under the same first key field
// with them: a row added after them may take a freed row id with the key of the row deleted
// (the last row of the file, added again as line 5), and is no row the user marked. A delete
// rolled back, or one of rows under another first key field, leaves the marks.
TEST_F(GridTest, RowsDeletedSinceTheMarksLeaveNoRowMarked)
{
    grid.setOptions(grid.options() | DataGridOption::RowSelect | DataGridOption::MultiSelect);
    const auto markFirstAndLast = [&] {
        grid.selectedRows().clear();
        clickRow(0, Qt::ControlModifier);
        clickRow(4, Qt::ControlModifier);
        ASSERT_EQ(grid.selectedRows().countIn(*t), 2);
    };
    const auto deleteLine = [&](Table& other, const char* misNo, int gyoNo) {
        ASSERT_TRUE(other.findKey({QString::fromLatin1(misNo), 1, gyoNo}));
        other.deleteRecord();
    };
    auto other = openTable();

    markFirstAndLast();
    {
        db::Transaction refused;
        deleteLine(*other, "A", 5);
        refused.rollback();
    }
    t->refresh();
    EXPECT_EQ(grid.selectedRows().countIn(*t), 2) << "a delete rolled back";

    const qint64 lastRow = t->bookmarkAt(4).rowid;
    deleteLine(*other, "B", 1);
    t->refresh();
    EXPECT_EQ(grid.selectedRows().countIn(*t), 2) << "a delete of another key's rows";
    deleteLine(*other, "A", 5);
    addLine(*other, "A", 1, 5, "1005", "new L5");
    t->refresh();
    ASSERT_EQ(t->bookmarkAt(4).rowid, lastRow) << "the new line took the row id";
    EXPECT_EQ(grid.selectedRows().countIn(*t), 0);
    EXPECT_FALSE(grid.selectedRows().contains(*t, t->bookmarkAt(4)));
    UiScript ui;
    ui.answer(MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.onlyMessage(), "レコードを削除してもよいですか？");
    EXPECT_EQ(names(), (QStringList{"L1", "L2", "L3", "L4"}));
}

constexpr const char* kReplacingFolder = "ROVA_GRID_REPLACING_FOLDER";

/// Line 5 of estimate "A" of the test table deleted through `other` and a new line 5 added, named
/// "new L5", as another installation sharing the folder deletes an item and registers one
/// under its code.
void replaceTheLastLine(Table& other)
{
    ASSERT_TRUE(other.findKey({QStringLiteral("A"), 1, 5}));
    other.deleteRecord();
    other.append();
    other.field(fld::fMisNo).setAsString(QStringLiteral("A"));
    other.field(fld::fKouNo).setAsInteger(1);
    other.field(fld::fGyoNo).setAsInteger(5);
    other.field(fld::fHinCD).setAsString(QStringLiteral("1005"));
    other.field(fld::fMei).setAsString(QStringLiteral("new L5"));
    other.post();
}

// Run as a child process by the test below: replaces the last line of the table it is given.
TEST(GridChildProcess, ReplacesTheLastLine)
{
    const QString folder = qEnvironmentVariable(kReplacingFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of RowsAnotherConnectionDeletedLeaveNoRowMarked";
    db::Session session;
    Table other(session);
    other.setDatabaseName(folder);
    other.setTableName(QStringLiteral("Q8TEST.DB"));
    other.open();
    replaceTheLastLine(other);
}

/// The same through a connection of its own in this process, as SQLite takes it from any
/// program.
void replaceTheLastLineThroughAConnectionOfItsOwn(const QString& file)
{
    rova::test::runThroughAConnectionOfItsOwn(file,
        "DELETE FROM DB WHERE fMisNo = 'A' AND fGyoNo = 5; "
        "INSERT INTO DB (fMisNo, fKouNo, fGyoNo, fHinCD, fMei) VALUES ('A', 1, 5, '1005', 'new L5')");
}

// The deletes of other connections and processes are not counted as the process's own are,
// but SQLite tells of their commits: a mark made before another connection or another process
// committed to the file stands for nothing, as a new line added there may take the row id and
// the key of the line deleted (an item another installation deleted and registered again under
// its code), so Ctrl+Del takes the current row alone. A commit of this process that wrote the
// file through the connection of another file's transaction is its own, and leaves the marks.
TEST_F(GridTest, RowsAnotherConnectionDeletedLeaveNoRowMarked)
{
    const QString otherFolder = dir.file("other");
    QDir().mkpath(otherFolder);
    db::tablefiles::create(otherFolder, db::test::linesDef());
    const struct {
        const char* what;
        std::function<void()> change;
        int marksLeft;
    } cases[] = {
        {"another connection",
            [&] { replaceTheLastLineThroughAConnectionOfItsOwn(dir.file("Q8TEST.DB")); }, 0},
        {"another process",
            [&] {
                const auto child = rova::test::startChildTest(
                    QStringLiteral("GridChildProcess.ReplacesTheLastLine"), kReplacingFolder,
                    dir.path());
                ASSERT_TRUE(rova::test::waitForEnd(*child));
                EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
            },
            0},
        {"this process, carried by another file's transaction",
            [&] {
                db::Session session;
                Table carrier(session);
                carrier.setDatabaseName(otherFolder);
                carrier.setTableName(QStringLiteral("Q8TEST.DB"));
                carrier.open();
                auto joined = openTable();
                db::Transaction transaction;
                addLine(carrier, "C", 1, 1, "3001", "carrier");
                ASSERT_TRUE(joined->findKey({QStringLiteral("A"), 1, 3}));
                joined->edit();
                joined->field(fld::fHinCD).setAsString(QStringLiteral("3003"));
                joined->post();
                transaction.commit();
            },
            2},
    };
    // Line 5 is the file's last row: a row added after it is deleted takes its row id.
    auto fresh = openTable();
    fresh->emptyTable();
    for (int i = 1; i <= 5; ++i)
        addLine(*fresh, "A", 1, i, QString::number(1000 + i), QStringLiteral("L%1").arg(i));
    t->refresh();
    grid.setOptions(grid.options() | DataGridOption::RowSelect | DataGridOption::MultiSelect);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid.selectedRows().clear();
        clickRow(0, Qt::ControlModifier);
        clickRow(4, Qt::ControlModifier);
        ASSERT_EQ(grid.selectedRows().countIn(*t), 2);
        const qint64 lastRow = t->bookmarkAt(4).rowid;
        c.change();
        EXPECT_EQ(grid.selectedRows().countIn(*t), c.marksLeft);
        EXPECT_EQ(t->bookmarkAt(4).rowid, lastRow) << "the new line took the row id";
        if (c.marksLeft == 0)
            EXPECT_FALSE(grid.selectedRows().contains(*t, t->bookmarkAt(4)));
    }
    UiScript ui;
    grid.selectedRows().clear();
    clickRow(4, Qt::ControlModifier);
    replaceTheLastLineThroughAConnectionOfItsOwn(dir.file("Q8TEST.DB"));
    ui.answer(MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.onlyMessage(), "レコードを削除してもよいですか？");
    EXPECT_EQ(names(), (QStringList{"L2", "L3", "L4", "new L5"})) << "the new line stays";
}

// Rows marked before the cursor's range changed are not shown: Ctrl+Del takes the current row.
TEST_F(GridTest, ControlDeleteWithNoShownRowMarkedDeletesTheCurrentRow)
{
    UiScript ui;
    grid.setOptions(grid.options() | DataGridOption::MultiSelect);
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    t->setRange({QStringLiteral("B")}, {QStringLiteral("B")});
    ASSERT_EQ(rows(), 1);
    ui.answer(MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.onlyMessage(), "レコードを削除してもよいですか？");
    EXPECT_EQ(rows(), 0);
}

// The navigator's cancel does what Esc does: the row goes back, and so does the text still in
// the cell editor, which a move would otherwise post.
TEST_F(GridTest, ANavigatorCancelTakesTheTypedTextWithTheRow)
{
    DbNavigator navigator;
    navigator.setDataSource(&source);
    navigator.show();
    for (const bool alwaysShown : {false, true}) {
        SCOPED_TRACE(alwaysShown);
        grid.setOptions(grid.options().setFlag(DataGridOption::AlwaysShowEditor, alwaysShown));
        clickRow(1);
        grid.setSelectedIndex(2);
        type("zz");
        ASSERT_EQ(t->state(), DataSet::State::Edit);
        QTest::mouseClick(navigator.button(NavButton::Cancel), Qt::LeftButton);
        EXPECT_EQ(t->state(), DataSet::State::Browse);
        if (grid.inplaceEditor()) {
            EXPECT_EQ(grid.inplaceEditor()->text(), "L2");
        }
        clickRow(3);
        EXPECT_EQ(cell(1, 2), "L2") << "nothing was posted";
    }
}

// A list passes Esc on to its window (a dialog's キャンセル), but while its row is being edited
// through a box beside it, Esc first cancels that edit; only the next Esc closes the dialog.
TEST_F(GridTest, EscInAListCancelsTheRowEditedBesideItBeforeItGoesToTheWindow)
{
    QDialog dialog;
    auto* list = new DataGrid(&dialog);
    list->setDataSource(&source);
    list->setColumns({column(fld::fGyoNo), column(fld::fMei)});
    list->setOptions(
        (list->options() | DataGridOption::RowSelect) & ~DataGridOptions(DataGridOption::Editing));
    auto* box = new DbEdit(&dialog);
    box->setDataSource(&source);
    box->setDataField(QString::fromLatin1(fld::fMei));
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(box);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "changed");
    ASSERT_EQ(t->state(), DataSet::State::Edit);
    const QRect current = list->visualRect(list->gridModel().index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, current.center());
    ASSERT_TRUE(list->hasFocus());
    ASSERT_EQ(t->field(fld::fMei).asString(), "changed") << "leaving the box took its text";

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "the first Esc cancels the edit";
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(t->field(fld::fMei).asString(), "L1");
    EXPECT_EQ(box->text(), "L1");

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << "the next Esc goes to the dialog";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Ins inserts a row where the cursor is, from the grid and from its cell editor; a key typed
// into a grid without rows starts the first one.
TEST_F(GridTest, InsAddsARowAndTypingIntoAnEmptyGridStartsOne)
{
    clickRow(2);
    grid.setSelectedIndex(2);
    type("x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    ASSERT_EQ(t->state(), DataSet::State::Insert);
    EXPECT_EQ(cell(3, 2), "x") << "the row being edited was posted first";
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    QTest::keyClick(&grid, Qt::Key_Escape);

    t->setRange({QStringLiteral("C")}, {QStringLiteral("C")});
    ASSERT_EQ(rows(), 0);
    QTest::keyClicks(&grid, "N");
    EXPECT_EQ(t->state(), DataSet::State::Insert);
    ASSERT_TRUE(grid.editorMode());
    EXPECT_EQ(grid.inplaceEditor()->text(), "N");
}

// With the editor kept open, Left and Right at the ends of its text, Home and End move to the
// neighbouring cells (committing the text); inside the text they move the caret.
TEST_F(GridTest, ArrowsAtTheEndsOfAnOpenEditorsTextMoveBetweenCells)
{
    grid.setOptions(grid.options() | DataGridOption::AlwaysShowEditor);
    clickRow(0);
    grid.setSelectedIndex(1);
    ASSERT_TRUE(grid.editorMode());
    QLineEdit* editor = grid.inplaceEditor();
    editor->setCursorPosition(2); // inside "1001"
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(grid.selectedIndex(), 1);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(grid.selectedIndex(), 2);
    type("9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(grid.selectedIndex(), 1);
    EXPECT_EQ(t->field(fld::fMei).asString(), "9") << "the cell left was committed";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid.selectedIndex(), 2) << "Tab moves between cells";
}

// F2 opens the cell with its text selected; the caret the user moves stays where it is when
// the first key puts the row into edit, so the key goes where the caret is (it replaced the
// whole text).
TEST_F(GridTest, TheFirstKeyTypedGoesWhereTheCaretIs)
{
    clickRow(0);
    grid.setSelectedIndex(2);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.editorMode());
    QLineEdit* editor = grid.inplaceEditor();
    EXPECT_EQ(editor->selectedText(), "L1");
    QTest::keyClick(editor, Qt::Key_End);
    type("x");
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(editor->text(), "L1x");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(cell(0, 2), "L1x");
}

// In a grid that always shows its editor, a click opens the cell with its text selected, where
// End would move to the last cell; F2 puts the caret behind the text, so End and a character
// add to it (the character replaced the text).
TEST_F(GridTest, F2InAnOpenEditorPutsTheCaretBehindTheText)
{
    grid.setOptions(grid.options() | DataGridOption::AlwaysShowEditor);
    clickRow(1);
    QLineEdit* editor = grid.inplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "L2");
    QTest::keyClick(editor, Qt::Key_F2);
    EXPECT_FALSE(editor->hasSelectedText());
    QTest::keyClick(editor, Qt::Key_End);
    type("x");
    EXPECT_EQ(editor->text(), "L2x");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(cell(1, 2), "L2x");
}

// A column's pick list drops down from the current cell's button (or Alt+Down) and the text
// picked goes through the field's set-text; an edit button (or Ctrl+Enter) runs its handler.
TEST_F(GridTest, PickListsAndEditButtonsOfTheCurrentCell)
{
    std::vector<GridColumn> cols = grid.columns();
    cols[1].pickList = {"A1", "B2"};
    cols[2].editButton = true;
    grid.setColumns(cols);
    t->field(fld::fHinCD).events().onSetText
        = [](db::Field& f, const QString& text) { f.setAsString(text.left(1)); };
    clickRow(1);
    grid.setSelectedIndex(1);
    const QRect cellRect = grid.visualRect(grid.currentIndex());
    QTest::mouseClick(
        grid.viewport(), Qt::LeftButton, {}, QPoint(cellRect.right() - 3, cellRect.center().y()));
    auto* list = grid.findChild<QListWidget*>("PickList");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "B");
    QApplication::processEvents();
    EXPECT_EQ(grid.findChild<QListWidget*>("PickList"), nullptr);

    QTest::keyClick(&grid, Qt::Key_Down, Qt::AltModifier);
    list = grid.findChild<QListWidget*>("PickList");
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "A");

    int clicks = 0;
    grid.events().onEditButtonClick = [&](DataGrid&) { ++clicks; };
    grid.setSelectedIndex(2);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    grid.setSelectedIndex(0);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1) << "a column without a button";
}

// The current cell's button covers none of its text (a right-aligned number ends beside it).
TEST_F(GridTest, TheCurrentCellsTextIsLaidOutBesideItsButton)
{
    std::vector<GridColumn> cols = grid.columns();
    cols[0].editButton = true;
    grid.setColumns(cols);
    QMap<int, QRect> textRects;
    grid.events().onDrawColumnCell = [&](DataGrid& g, GridDrawCell& cell) {
        if (cell.columnIndex == 0)
            textRects[cell.row] = cell.rect;
        g.defaultDrawColumnCell(cell);
    };
    clickRow(1);
    grid.setSelectedIndex(0);
    grid.viewport()->grab();
    const QRect current = grid.visualRect(grid.gridModel().index(1, 0));
    EXPECT_EQ(textRects.value(1),
        current.adjusted(0, 0, -GridCellButton::rectIn(current).width(), 0));
    EXPECT_EQ(textRects.value(2), grid.visualRect(grid.gridModel().index(2, 0)));
}

// A picture is bytes: its column takes no typing in any grid, and the field refuses a text.
TEST_F(GridTest, APictureColumnTakesNoTyping)
{
    t->edit();
    t->field(fld::fImage).setAsBytes(QByteArray("\xff\xd8jpg", 5));
    t->post();
    std::vector<GridColumn> cols = grid.columns();
    cols.push_back(column(fld::fImage));
    grid.setColumns(cols);
    grid.setSelectedIndex(3);
    type("x");
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(grid.editorMode());
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(t->field(fld::fImage).asBytes(), QByteArray("\xff\xd8jpg", 5));
    t->edit();
    EXPECT_THROW(t->field(fld::fImage).setAsString("x"), db::ConversionError);
    t->cancel();
}

// A number too wide for its cell shows "###", never the digits that fit: the cell looks as a
// cell holding the text "###" does. A text too wide is cut as it is.
TEST_F(GridTest, ANumberTooWideForItsCellShowsHashes)
{
    t->first();
    t->edit();
    t->field(fld::fKin).setAsFloat(15800.5);
    t->field(fld::fMei).setAsString("###");
    t->post();
    std::vector<GridColumn> cols{column(fld::fKin), column(fld::fMei)};
    for (GridColumn& c : cols) {
        c.width = grid.fontMetrics().horizontalAdvance("5800.5");
        c.alignment = Qt::AlignRight;
    }
    grid.setColumns(cols);
    t->moveTo(2); // row 0 is painted as an ordinary row
    QApplication::processEvents();
    const QImage shown = grid.viewport()->grab().toImage();
    const auto cellImage
        = [&](int col) { return shown.copy(grid.visualRect(grid.gridModel().index(0, col))); };
    EXPECT_EQ(cellImage(0), cellImage(1));

    const int narrow = grid.fontMetrics().horizontalAdvance("####");
    EXPECT_EQ(fittedCellText("123456.78", grid.fontMetrics(), narrow), "###");
    EXPECT_EQ(fittedCellText("配管工事一式", grid.fontMetrics(), narrow), "配管工事一式");
    for (const char* number : {"1,234", "-5.5", "12%", "¥1,000", ".5", "0"})
        EXPECT_TRUE(isNumberText(number)) << number;
    for (const char* text : {"SGP-20A", "1-2", "", "5個"})
        EXPECT_FALSE(isNumberText(text)) << text;
}

// A width a layout kept narrower than its column's least (an earlier version's layout) is raised
// when the grid takes the column; a wider one and a column kept without width (0) stay.
TEST_F(GridTest, AKeptWidthBelowItsColumnsLeastIsRaised)
{
    const struct {
        int kept;
        int taken;
    } cases[] = {{40, 90}, {89, 90}, {90, 90}, {120, 120}, {0, 0}};
    for (const auto& c : cases) {
        GridColumn amount = column(fld::fKin);
        amount.width = c.kept;
        amount.leastWidth = 90;
        grid.setColumns({column(fld::fGyoNo), amount});
        EXPECT_EQ(grid.columns()[1].width, c.taken) << c.kept;
    }
    GridColumn unbounded = column(fld::fKin);
    unbounded.width = 40;
    grid.setColumns({unbounded});
    EXPECT_EQ(grid.columns()[0].width, 40) << "no least";
}

} // namespace
} // namespace rova::ui
