// The editor's Edit menu on whole lines: copy, cut, paste and delete through the line
// clipboard, the undo that toggles, the whole recalculation, and what forgets the undo.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/sampleestimate.h"
#include "formats/undosnapshot.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/datagridmodel.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

using ui::MsgResult;

formats::Row rangeLine(int gyoNo, int code, int kind, int first, int last)
{
    formats::Row row = testLine(0, gyoNo, code, "0", "0", kind);
    row.set(fld::fMSu, QString::number(first));
    row.set(fld::fGSu, QString::number(last));
    return row;
}

/// Items 5001–5003 (100, 200, 300), subtotal over 1..3, items 5004, 5005 (400, 500),
/// subtotal over 5..6.
formats::EstimateContent rangeEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 7, 0});
    content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 5002, "1", "200"),
        testLine(0, 3, 5003, "1", "300"), rangeLine(4, 91001, 5, 1, 3),
        testLine(0, 5, 5004, "1", "400"), testLine(0, 6, 5005, "1", "500"),
        rangeLine(7, 91001, 5, 5, 6)};
    content.workItems = {testWorkItem(0)};
    return content;
}

/// Item 5001 and a reference to work item 12, which holds items 5002 and 5003.
formats::EstimateContent subItemEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 7, 0});
    content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 12, "1", "0"),
        testLine(12, 1, 5002, "1", "200"), testLine(12, 2, 5003, "1", "300")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

class LineClipboardTest : public MainWindowTest {
protected:
    EstimateEditor& open(const QString& name = QStringLiteral("lines.qi6"),
        const formats::EstimateContent& content = rangeEstimate())
    {
        if (!main)
            main = showMain();
        EstimateEditor& window = openSettled(*main, writeEstimate(name, content));
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    /// The estimate of `lines` (and the work items `workItems` beside work item 0) opened as
    /// it is stored, without the opening recalculation.
    EstimateEditor& openAsStored(
        std::vector<formats::Row> lines, std::vector<int> workItems = {}, int taxMode = 1)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 7, 0});
        content.header.set(fld::fKeiKu, QStringLiteral("0"));
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.lines = std::move(lines);
        content.workItems = {testWorkItem(0)};
        for (const int kouNo : workItems)
            content.workItems.push_back(testWorkItem(kouNo));
        main = showMain();
        main->OpenEstimateFile(writeEstimate(QStringLiteral("stored.qi6"), content));
        EstimateEditor& window = *main->editorWindows().last();
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    /// The codes of the estimate's top-level lines in line order, subtotals as "S(first-last)".
    QStringList lines(EstimateEditor& window) const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window.key(), 0}, {window.key(), 0});
        QStringList codes;
        for (table.first(); !table.eof(); table.next()) {
            const QString code = table.field(fld::fHinCD).asString();
            codes << (code == QLatin1String("91001")
                    ? QStringLiteral("S(%1-%2)")
                          .arg(table.field(fld::fMSu).asString(), table.field(fld::fGSu).asString())
                    : code);
        }
        return codes;
    }

    static void goToLine(EstimateEditor& window, int gyoNo)
    {
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
    }

    /// Clicks line `gyoNo` of the shown work item with `modifiers` held.
    static void clickLine(EstimateEditor& window, int gyoNo, Qt::KeyboardModifiers modifiers)
    {
        controls::RecordGrid& grid = detailGrid(window);
        const QRect cell = grid.visualRect(grid.gridModel().index(gyoNo - 1, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    /// Types `keys` into the detail grid, each with Ctrl held.
    static void controlKeys(EstimateEditor& window, std::initializer_list<Qt::Key> keys)
    {
        for (const Qt::Key key : keys)
            QTest::keyClick(&detailGrid(window), key, Qt::ControlModifier);
    }

    /// Opens the Edit menu as a click on it does, then chooses `item` when it is enabled;
    /// false when it was disabled.
    static bool choose(EstimateEditor& window, const char* item)
    {
        return chooseMenuItem(window, "Edit1", item);
    }

    QString subtotalAmount(EstimateEditor& window, int gyoNo) const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        EXPECT_TRUE(table.findKey({window.key(), 0, gyoNo}));
        return table.field(fld::fKin).asString();
    }

    std::unique_ptr<shell::MainWindow> main;
};

const QStringList kOriginal{"5001", "5002", "5003", "S(1-3)", "5004", "5005", "S(5-6)"};
const QStringList kPastedAt5{
    "5001", "5002", "5003", "S(1-3)", "5002", "5003", "5004", "5005", "S(5-8)"};

TEST_F(LineClipboardTest, CopiedLinesPasteBeforeTheCurrentLineWithRangesShifted)
{
    EstimateEditor& window = open();
    const double before = headerValue(window.key(), fld::fKin).toDouble();
    markLines(window, 2, 3);
    ASSERT_TRUE(choose(window, "Copy1"));
    EXPECT_TRUE(detailGrid(window).selectedRows().isEmpty());
    goToLine(window, 5);
    ASSERT_TRUE(choose(window, "Paste1"));

    EXPECT_EQ(lines(window), kPastedAt5);
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 5);
    EXPECT_EQ(subtotalAmount(window, 9).toDouble(), 1400);
    EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), before + 500);
}

// The subtotal over 1..3 copied with lines 2 and 3 only sums those two where it is pasted (the
// subtotal it was copied from, its first line the paste position, takes the pasted lines in).
TEST_F(LineClipboardTest, APastedSubtotalReachingBeforeItsBlockSumsTheBlock)
{
    EstimateEditor& window = open();
    markLines(window, 2, 4);
    ASSERT_TRUE(choose(window, "Copy1"));
    goToLine(window, 1);
    ASSERT_TRUE(choose(window, "Paste1"));

    EXPECT_EQ(lines(window),
        (QStringList{"5002", "5003", "S(1-2)", "5001", "5002", "5003", "S(1-6)", "5004", "5005",
            "S(8-9)"}));
    EXPECT_EQ(subtotalAmount(window, 3).toDouble(), 500);
}

TEST_F(LineClipboardTest, UndoTogglesBetweenTheTwoStatesUntilAPageIsShown)
{
    EstimateEditor& window = open();
    markLines(window, 2, 3);
    choose(window, "Copy1");
    goToLine(window, 5);
    choose(window, "Paste1");

    ASSERT_TRUE(choose(window, "Undo1"));
    EXPECT_EQ(lines(window), kOriginal);
    ASSERT_TRUE(choose(window, "Undo1"));
    EXPECT_EQ(lines(window), kPastedAt5);

    showPage(window, "Tbs1");
    showPage(window, "Tbs2");
    detailGrid(window).setFocus();
    EXPECT_FALSE(choose(window, "Undo1"));
    QTest::keyClick(&detailGrid(window), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines(window), kPastedAt5);
}

// The question is answered with the buttons' bare letters: L 行末に貼り付ける, M 選択行の前に.
TEST_F(LineClipboardTest, PasteOnTheLastLineAsksWhereTheLinesGo)
{
    struct Case {
        Qt::Key letter;
        QStringList expected;
    };
    const Case cases[] = {
        {Qt::Key_L, {"5001", "5002", "5003", "S(1-3)", "5004", "5005", "S(5-6)", "5001"}},
        {Qt::Key_M, {"5001", "5002", "5003", "S(1-3)", "5004", "5005", "5001", "S(5-7)"}},
    };
    for (const Case& c : cases) {
        EstimateEditor& window = open(QStringLiteral("last%1.qi6").arg(int(c.letter)));
        goToLine(window, 1);
        choose(window, "Copy1");
        goToLine(window, 7);
        rova::test::UiScript ui;
        ui.dialogs().on(QStringLiteral("FrmPst"), [&](QDialog& d) {
            d.show();
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, c.letter);
            EXPECT_FALSE(d.isVisible()) << "the letter answers the question";
            return d.result();
        });
        ASSERT_TRUE(choose(window, "Paste1"));
        EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("FrmPst")});
        EXPECT_EQ(lines(window), c.expected) << c.letter;
    }
}

TEST_F(LineClipboardTest, LinesCopiedInOneWindowPasteIntoAnother)
{
    EstimateEditor& first = open(QStringLiteral("first.qi6"));
    markLines(first, 5, 6);
    choose(first, "Copy1");
    EstimateEditor& second = open(QStringLiteral("second.qi6"));
    ASSERT_NE(&first, &second);
    goToLine(second, 1);
    ASSERT_TRUE(choose(second, "Paste1"));
    EXPECT_EQ(lines(second),
        (QStringList{"5004", "5005", "5001", "5002", "5003", "S(1-5)", "5004", "5005", "S(7-8)"}))
        << "lines pasted at the first line of a range join it";
    EXPECT_EQ(lines(first), kOriginal);
}

TEST_F(LineClipboardTest, DeleteAsksAndShiftsTheRangesOfTheLinesLeft)
{
    EstimateEditor& window = open();
    goToLine(window, 2);
    {
        rova::test::UiScript ui;
        ui.answer(MsgResult::No);
        ASSERT_TRUE(choose(window, "Delete1"));
        EXPECT_EQ(ui.onlyMessage(), QStringLiteral("明細を削除しますか？"));
    }
    EXPECT_EQ(lines(window), kOriginal);
    EXPECT_FALSE(window.document().undoAvailable());

    rova::test::UiScript ui;
    ui.answer(MsgResult::Yes);
    markLines(window, 2, 3);
    QTest::keyClick(&detailGrid(window), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines(window), (QStringList{"5001", "S(1-1)", "5004", "5005", "S(3-4)"}));
    EXPECT_EQ(subtotalAmount(window, 2).toDouble(), 100);
    EXPECT_TRUE(window.document().undoAvailable());
}

// An estimate opened as it is stored keeps what its lines hold through 元に戻す, also a line
// whose address the snapshot brings after more lines than one batch holds (it was written to
// the line by a post, whose settling gave the line the amount its file did not hold).
TEST_F(LineClipboardTest, UndoGivesBackALargeEstimateAsItIsStored)
{
    leavesDamagedEstimate(); // line 1 holds no amount for its 1 x 100, as stored
    formats::Row unsettled = testLine(0, 1, 5001, "1", "100");
    unsettled.set(fld::fURL, QStringLiteral("https://example.com/a"));
    std::vector<formats::Row> rows{unsettled};
    for (int kouNo = 1; kouNo <= 3; ++kouNo) {
        rows.push_back(testLine(0, 1 + kouNo, kouNo, "1", "0"));
        for (int gyoNo = 1; gyoNo <= 700; ++gyoNo)
            rows.push_back(testLine(kouNo, gyoNo, 5002, "0", "0"));
    }
    EstimateEditor& window = openAsStored(std::move(rows), {1, 2, 3});
    rova::test::UiScript ui;
    ui.answer(MsgResult::Yes);
    goToLine(window, 4);
    ASSERT_TRUE(choose(window, "Delete1"));

    ASSERT_TRUE(choose(window, "Undo1"));
    db::Table stored(dbm->workSession());
    documents::OpenWorkTable(stored, model::schema::kLinesTable);
    ASSERT_TRUE(stored.findKey({window.key(), 0, 1}));
    EXPECT_EQ(stored.field(fld::fURL).asString(), QStringLiteral("https://example.com/a"));
    EXPECT_EQ(stored.field(fld::fKin).asString(), QStringLiteral("0"));
    EXPECT_EQ(stored.field(fld::fSouKin).asFloat(), 0);
    window.document().setModified(false);
}

// A line the settling step refuses (a tax-included price beyond the money range, from a
// damaged file) refuses the delete that renumbers it, and the window goes on: the engine's
// cursor is not left holding the refused line, which the next post wrote again.
TEST_F(LineClipboardTest, ALineTheSettlingRefusesRefusesTheDeleteAndTheWindowGoesOn)
{
    // Line 2 keeps a tax-included price whose amount, in tax mode 3, which leads with it, is
    // beyond the range (a price itself beyond the range is a damaged file, refused when read).
    leavesDamagedEstimate();
    formats::Row damaged = testLine(0, 2, 5002, "1000", "200");
    damaged.set(fld::fSouTan, 9e14);
    EstimateEditor& window = openAsStored({testLine(0, 1, 5001, "1", "100"), damaged}, {}, 3);
    rova::test::UiScript ui;
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Ok);
    goToLine(window, 1);
    ASSERT_TRUE(choose(window, "Delete1"));
    EXPECT_TRUE(ui.messages().back().text.endsWith(QStringLiteral("は大きすぎます")));
    EXPECT_EQ(lines(window), (QStringList{"5001", "5002"}));

    EXPECT_TRUE(enterLine(window, 1, fld::fMSu, QStringLiteral("3")));
    EXPECT_EQ(lines(window), (QStringList{"5001", "5002"}));
    EXPECT_EQ(subtotalAmount(window, 1), QStringLiteral("300"));
    window.document().setModified(false);
}

// Ctrl with a move key only moves: Ctrl+Del then deletes the line the cursor stands on.
TEST_F(LineClipboardTest, MoveKeysWithControlMarkNoLine)
{
    struct Case {
        std::initializer_list<Qt::Key> moves;
        QStringList left;
    };
    const Case cases[] = {
        {{Qt::Key_Home, Qt::Key_Down}, {"5001", "5003", "S(1-2)", "5004", "5005", "S(4-5)"}},
        {{Qt::Key_End, Qt::Key_Up}, {"5001", "5002", "5003", "S(1-3)", "5004", "S(5-5)"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        EstimateEditor& window = open(QStringLiteral("moves%1.qi6").arg(++n));
        goToLine(window, 4);
        controlKeys(window, c.moves);
        EXPECT_TRUE(detailGrid(window).selectedRows().isEmpty());
        rova::test::UiScript ui;
        ui.answer(MsgResult::Yes);
        controlKeys(window, {Qt::Key_Delete});
        EXPECT_EQ(ui.onlyMessage(), QStringLiteral("明細を削除しますか？"));
        EXPECT_EQ(lines(window), c.left) << n;
    }
}

// The lines pasted behind the last one are current; the line Ctrl+End reached is not marked.
TEST_F(LineClipboardTest, DeleteAfterAPasteAtTheEndTakesThePastedLine)
{
    EstimateEditor& window = open();
    goToLine(window, 1);
    ASSERT_TRUE(choose(window, "Copy1"));
    controlKeys(window, {Qt::Key_End});
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("FrmPst"), [](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_TRUE(choose(window, "Paste1"));
    ASSERT_EQ(lines(window), QStringList(kOriginal) << "5001");
    ui.answer(MsgResult::Yes);
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_EQ(lines(window), kOriginal);
}

TEST_F(LineClipboardTest, ControlClicksAndShiftClicksMarkTheLinesTheCommandsTake)
{
    EstimateEditor& window = open();
    clickLine(window, 2, Qt::ControlModifier);
    clickLine(window, 5, Qt::ControlModifier);
    controlKeys(window, {Qt::Key_End, Qt::Key_Home});
    EXPECT_EQ(detailGrid(window).selectedRows().count(), 2) << "Ctrl moves keep the marks";
    rova::test::UiScript ui;
    ui.answer(MsgResult::Yes);
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_EQ(lines(window), (QStringList{"5001", "5003", "S(1-2)", "5005", "S(4-4)"}));

    clickLine(window, 1, {});
    clickLine(window, 3, Qt::ShiftModifier);
    ASSERT_TRUE(choose(window, "Cut1"));
    EXPECT_EQ(lines(window), (QStringList{"5005", "S(1-1)"}));
}

// A mark belongs to the line it was made on: 元に戻す brings the estimate back as other rows, so
// no line of it is marked, and Ctrl+Del takes the current line alone. The file holds the lines
// out of their order, so the rows the undo writes in line order take the row ids of others.
TEST_F(LineClipboardTest, NoMarkOutlivesTheUndoThatBringsTheLinesBack)
{
    formats::EstimateContent content = rangeEstimate();
    std::rotate(content.lines.begin(), content.lines.begin() + 4, content.lines.end());
    EstimateEditor& window = open(QStringLiteral("rotated.qi6"), content);
    clickLine(window, 2, Qt::ControlModifier);
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
    ASSERT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 1);
    ASSERT_TRUE(choose(window, "Undo1"));
    ASSERT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 2);
    EXPECT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 0);
    ui.answer(MsgResult::Yes);
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_EQ(lines(window), (QStringList{"5001", "5003", "S(1-2)", "5004", "5005", "S(4-5)"}));
}

// A command that deletes lines takes the marks with them: the line pasted behind the last one
// after 数量0削除 takes the row id and the number of the marked line 4 it deleted, and is no
// marked line, so Ctrl+Del takes it alone.
TEST_F(LineClipboardTest, NoMarkOutlivesTheZeroLineDeletion)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 7, 0});
    content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 5002, "1", "200"),
        testLine(0, 3, 5003, "1", "300"), testLine(0, 4, 5004, "0", "400")};
    content.workItems = {testWorkItem(0)};
    EstimateEditor& window = open(QStringLiteral("zero.qi6"), content);
    clickLine(window, 2, {});
    ASSERT_TRUE(choose(window, "Copy1"));
    clickLine(window, 1, Qt::ControlModifier);
    clickLine(window, 4, Qt::ControlModifier);
    ASSERT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 2);
    const qint64 line4 = window.document().lines().bookmarkAt(3).rowid;

    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("FrDelMei"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, "M1"));
    ASSERT_EQ(lines(window), (QStringList{"5001", "5002", "5003"}));
    detailGrid(window).setFocus();
    controlKeys(window, {Qt::Key_End});
    ui.dialogs().on(QStringLiteral("FrmPst"), [](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_TRUE(choose(window, "Paste1"));
    ASSERT_EQ(lines(window), (QStringList{"5001", "5002", "5003", "5002"}));
    ASSERT_EQ(window.document().lines().bookmarkAt(3).rowid, line4) << "its row id came back";
    EXPECT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 0);

    ui.answer(MsgResult::Yes);
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("明細を削除しますか？"));
    EXPECT_EQ(lines(window), (QStringList{"5001", "5002", "5003"}));
}

// The marks of one estimate stand for its lines whatever another window does with its own: the
// other estimate closed (its rows leave the work tables), the lines marked are still marked
// and Ctrl+Del takes them.
TEST_F(LineClipboardTest, ClosingAnotherEstimateLeavesTheMarks)
{
    EstimateEditor& window = open();
    EstimateEditor& other = open(QStringLiteral("other.qi6"));
    clickLine(window, 1, Qt::ControlModifier);
    clickLine(window, 5, Qt::ControlModifier);
    ASSERT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 2);

    other.document().setModified(false);
    other.parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 2);

    rova::test::UiScript ui;
    ui.answer(MsgResult::Yes);
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("明細を削除しますか？"));
    const QStringList left = lines(window);
    EXPECT_FALSE(left.contains(QStringLiteral("5001")) || left.contains(QStringLiteral("5004")))
        << left.join(u' ').toStdString();
    EXPECT_EQ(left.size(), 5);
}

// Lines marked in the parent are not lines of the sub-item shown now: the commands take the
// current line, as they do without marks.
TEST_F(LineClipboardTest, MarksOfAnotherWorkItemLeaveTheCommandsOnTheCurrentLine)
{
    for (const bool cut : {false, true}) {
        EstimateEditor& window = open(QStringLiteral("sub%1.qi6").arg(int(cut)), subItemEstimate());
        clickLine(window, 1, {});
        clickLine(window, 2, Qt::ControlModifier);
        QTest::keyClick(&detailGrid(window), Qt::Key_Right);
        ASSERT_EQ(window.document().lines().field(fld::fHinCD).asString(), "5002");
        rova::test::UiScript ui;
        if (cut) {
            ASSERT_TRUE(choose(window, "Cut1"));
        } else {
            ui.answer(MsgResult::Yes);
            controlKeys(window, {Qt::Key_Delete});
        }
        EXPECT_EQ(window.document().lines().recordCount(), 1) << cut;
        EXPECT_EQ(window.document().lines().field(fld::fHinCD).asString(), "5003") << cut;
    }
}

// Shift+click marks from the current line of the sub-item entered, not from the row index
// the parent's last click left behind (the two work items hold as many lines).
TEST_F(LineClipboardTest, ShiftClickInAnEnteredSubItemMarksFromItsCurrentLine)
{
    EstimateEditor& window = open(QStringLiteral("subshift.qi6"), subItemEstimate());
    clickLine(window, 2, {});
    QTest::keyClick(&detailGrid(window), Qt::Key_Right);
    ASSERT_EQ(window.document().lines().field(fld::fHinCD).asString(), "5002");
    clickLine(window, 2, Qt::ShiftModifier);
    EXPECT_EQ(detailGrid(window).selectedRows().countIn(window.document().lines()), 2);
    ASSERT_TRUE(choose(window, "Cut1"));
    EXPECT_EQ(window.document().lines().recordCount(), 0);
}

// Lines marked in the parent hold no paste back in the sub-item shown now, where none is
// marked: the copied line goes before the current one.
TEST_F(LineClipboardTest, MarksOfAnotherWorkItemLeaveThePasteOnTheCurrentLine)
{
    EstimateEditor& window = open(QStringLiteral("subpaste.qi6"), subItemEstimate());
    clickLine(window, 1, {});
    ASSERT_TRUE(choose(window, "Copy1"));
    clickLine(window, 1, Qt::ControlModifier);
    clickLine(window, 2, Qt::ControlModifier);
    ASSERT_EQ(detailGrid(window).selectedRows().count(), 2);
    QTest::keyClick(&detailGrid(window), Qt::Key_Right);
    ASSERT_EQ(window.document().lines().field(fld::fHinCD).asString(), "5002");
    ASSERT_TRUE(choose(window, "Paste1"));
    db::Table& lines = window.document().lines();
    QStringList codes;
    for (lines.first(); !lines.eof(); lines.next())
        codes << lines.field(fld::fHinCD).asString();
    EXPECT_EQ(codes, (QStringList{"5001", "5002", "5003"}));
}

// A conversion's range comes from exactly two marked lines of the shown work item; a line
// still marked in the parent is none of them.
TEST_F(LineClipboardTest, MarksOfAnotherWorkItemTakeNoPartInTheConversionRange)
{
    const struct {
        std::vector<int> markedInSubItem;
        QStringList range;
    } cases[] = {{{2}, {"", ""}}, {{1, 2}, {"1", "2"}}};
    int opened = 0;
    for (const auto& c : cases) {
        EstimateEditor& window = open(QStringLiteral("conv%1.qi6").arg(++opened), subItemEstimate());
        clickLine(window, 1, {});
        clickLine(window, 2, Qt::ControlModifier);
        QTest::keyClick(&detailGrid(window), Qt::Key_Right);
        for (const int gyoNo : c.markedInSubItem)
            clickLine(window, gyoNo, Qt::ControlModifier);
        rova::test::UiScript ui;
        QStringList range;
        ui.dialogs().on("FrmTan1", [&range](QDialog& dialog) {
            for (const char* box : {"Edit1", "Edit2"})
                range << dialog.findChild<QLineEdit*>(QString::fromLatin1(box))->text();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanHen"));
        EXPECT_EQ(range, c.range) << c.markedInSubItem.size();
    }
}

// No question whose はい could delete nothing.
TEST_F(LineClipboardTest, ControlDeleteInAWorkItemWithoutLinesOnlyBeeps)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 7, 0});
    content.lines = {};
    content.workItems = {testWorkItem(0)};
    EstimateEditor& window = open(QStringLiteral("empty.qi6"), content);
    rova::test::UiScript ui;
    controlKeys(window, {Qt::Key_Delete});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.beeps().size(), 1u);
    EXPECT_FALSE(window.document().undoAvailable());
}

TEST_F(LineClipboardTest, CutTakesTheLinesWithoutAsking)
{
    EstimateEditor& window = open();
    markLines(window, 5, 6);
    ASSERT_TRUE(choose(window, "Cut1"));
    EXPECT_EQ(lines(window), (QStringList{"5001", "5002", "5003", "S(1-3)", "S(5-4)"}));
    goToLine(window, 1);
    ASSERT_TRUE(choose(window, "Paste1"));
    EXPECT_EQ(lines(window).mid(0, 2), (QStringList{"5004", "5005"}));
}

TEST_F(LineClipboardTest, SelectAllMarksEveryLine)
{
    EstimateEditor& window = open();
    ASSERT_TRUE(choose(window, "SelectAll1"));
    EXPECT_EQ(detailGrid(window).selectedRows().count(), 7);
    EXPECT_FALSE(choose(window, "Paste1")) << "paste needs at most one marked line";
}

TEST_F(LineClipboardTest, ActivatingAnotherWindowForgetsTheUndo)
{
    EstimateEditor& first = open(QStringLiteral("first.qi6"));
    goToLine(first, 1);
    choose(first, "Copy1");
    choose(first, "Paste1");
    ASSERT_TRUE(first.document().undoAvailable());
    EstimateEditor& second = open(QStringLiteral("second.qi6"));
    main->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    EXPECT_FALSE(first.document().undoAvailable());
    (void)second;
}

TEST_F(LineClipboardTest, EditingALineForgetsTheUndo)
{
    EstimateEditor& window = open();
    goToLine(window, 1);
    choose(window, "Copy1");
    choose(window, "Paste1");
    ASSERT_TRUE(window.document().undoAvailable());
    ASSERT_TRUE(enterLine(window, 1, fld::fMSu, QStringLiteral("2")));
    EXPECT_FALSE(window.document().undoAvailable());
}

TEST_F(LineClipboardTest, AnUndoSnapshotThatCannotBeCopiedIsNoUndo)
{
    EstimateEditor& window = open();
    // A folder where the copy of the snapshot goes makes the copy fail.
    const QString second = formats::undoSnapshotPath(window.document().workFolder(), 2);
    QFile::remove(second);
    ASSERT_TRUE(QDir().mkpath(second));
    goToLine(window, 1);
    choose(window, "Copy1");
    rova::test::UiScript ui;
    ui.answer(MsgResult::Ok);
    choose(window, "Paste1");
    EXPECT_TRUE(ui.onlyMessage().contains(QStringLiteral("temp002.dat")));
    EXPECT_FALSE(window.document().undoAvailable());
    EXPECT_EQ(lines(window), kOriginal) << "nothing changes without the undo";
    QDir(second).removeRecursively();
}

// ---- 再計算 ----

TEST_F(LineClipboardTest, RecalculationFromTheMenuAsksItsOptionsAndTakesAnUndoSnapshot)
{
    EstimateEditor& window = open();
    goToLine(window, 5);
    {
        rova::test::UiScript ui;
        ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Rejected; });
        window.findChild<QAction*>(QStringLiteral("K11"))->trigger();
        EXPECT_FALSE(window.document().undoAvailable());
    }
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Accepted; });
    window.findChild<QAction*>(QStringLiteral("K11"))->trigger();
    EXPECT_TRUE(window.document().undoAvailable());
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 5);
    EXPECT_FALSE(window.CheckTotalsConsistency());
}

// Prices including a 10 % tax, truncated: the frame's 再計算 asks as the menu's does and keeps
// the tax-included prices typed (computed as tax added to the net price they would become
// 999.9 and 1,999.9).
TEST_F(LineClipboardTest, TheFramesRecalculationButtonIsTheMenusRecalculation)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 2, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, QStringLiteral("2"));
    content.header.set(fld::fKeiKu, QStringLiteral("0")); // opened as it was saved
    content.lines = {testLine(0, 1, 5001, "1", "909.09"), testLine(0, 2, 5002, "1", "1818.18")};
    content.lines[0].set(fld::fSouTan, 1000.0);
    content.lines[1].set(fld::fSouTan, 2000.0);
    content.workItems = {testWorkItem(0)};
    main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("税込.qi6"), content));
    EstimateEditor& window = *main->editorWindows().last();
    showPage(window, "Tbs2");
    const auto taxIncludedPrices = [&] {
        QStringList prices;
        for (int gyoNo : {1, 2}) {
            EXPECT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
            prices << window.document().lines().field(fld::fSouTan).asString();
        }
        return prices;
    };
    rova::test::UiScript ui;
    ui.dialogs().reject(QStringLiteral("FrSai1"));
    main->triggerCommand(QStringLiteral("SpSai"));
    EXPECT_FALSE(window.document().undoAvailable()) << "cancelled";
    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Accepted; });
    main->triggerCommand(QStringLiteral("SpSai"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrSai1", "FrSai1"}));
    EXPECT_TRUE(window.document().undoAvailable());
    EXPECT_EQ(taxIncludedPrices(), (QStringList{"1000", "2000"}));

    window.document().lines().edit();
    main->refreshCommands();
    EXPECT_FALSE(main->command(QStringLiteral("SpSai"))->isEnabled());
    window.document().lines().cancel();
    window.document().setModified(false);
}

TEST_F(LineClipboardTest, WideningMakesTheWindowAsWideAsTheFramesClientArea)
{
    EstimateEditor& window = open();
    QWidget* frame = window.parentWidget();
    frame->showNormal();
    frame->setGeometry(40, 30, 300, 200);
    main->triggerCommand(QStringLiteral("SpHaba"));
    EXPECT_EQ(frame->geometry(), QRect(0, 30, frame->parentWidget()->width(), 200));
}

} // namespace
} // namespace rova::editor::test
