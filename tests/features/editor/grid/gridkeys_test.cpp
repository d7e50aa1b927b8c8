// The detail grid driven with keys: editing a line in line mode and in table input mode, the
// refused entries that hold the cursor, and the moves through the work-item hierarchy.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "controls/recordgrid.h"
#include "documents/estimaterows.h"
#include "features/editor/materialguideaccess.h"
#include "features/editor/posting/linepostingstate.h"
#include "formats/estimatecontent.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/statuspanels.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

namespace rova::editor::test {
namespace {

/// Work item 0: two item lines, a reference to sub-item 12 and a subtotal of lines 1 to 3;
/// sub-item 12 holds its title line and one item line.
formats::EstimateContent gridEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 4, 0});
    content.header.set(fld::fKMei, QStringLiteral("倉庫新築工事"));
    content.lines = {testLine(0, 1, 5001, "10", "100"), testLine(0, 2, 5002, "2", "150"),
        testLine(0, 3, 12, "1", "0"), testLine(0, 4, 91001, "1", "0", 5),
        testLine(12, 1, 91000, "0", "0", 8), testLine(12, 2, 6001, "3", "200")};
    content.lines[2].set(fld::fMei, QStringLiteral("設備工事"));
    content.lines[3].set(fld::fGSu, QStringLiteral("3"));
    content.lines[3].set(fld::fMei, QStringLiteral("小計"));
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

ui::GridColumn column(const char* field, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    return c;
}

/// The warnings of item views closing editors Qt writes while it lives (an editor the view
/// does not know).
class EditorWarnings {
public:
    EditorWarnings()
        : previous_(qInstallMessageHandler(&record))
    {
        seen().clear();
    }
    ~EditorWarnings() { qInstallMessageHandler(previous_); }
    EditorWarnings(const EditorWarnings&) = delete;
    EditorWarnings& operator=(const EditorWarnings&) = delete;
    QStringList list() const { return seen(); }

private:
    static QStringList& seen()
    {
        static QStringList warnings;
        return warnings;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("closeEditor")))
            seen() << text;
    }
    QtMessageHandler previous_;
};

class GridKeysTest : public MainWindowTest {
protected:
    EstimateEditor& open(const formats::EstimateContent& content = gridEstimate())
    {
        addClassification(5);
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("grid.qi6"), content));
        detailGrid(window).setColumns({column(fld::fGyoNo, 32), column(fld::fHinCD, 60),
            column(fld::fMei, 160), column(fld::fMSu, 70, Qt::AlignRight), column(fld::fTani, 40),
            column(fld::fMTan, 80, Qt::AlignRight), column(fld::fKin, 90, Qt::AlignRight),
            column(fld::fBikou, 120)});
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    /// A key as the user presses it; the event loop then runs, as it does between presses
    /// (editors the grid let go are deleted).
    static void key(EstimateEditor& window, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&detailGrid(window), k, modifiers);
        settle();
    }
    /// A key to the widget of the window that holds the focus (the grid or its cell editor).
    static void keyHere(EstimateEditor& window, Qt::Key k)
    {
        QWidget* focus = window.window()->focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, k);
        settle();
    }
    static void type(EstimateEditor& window, const char* text)
    {
        QTest::keyClicks(&detailGrid(window), QString::fromLatin1(text));
        settle();
    }
    /// Text an input method commits.
    static void typeJapanese(EstimateEditor& window, const QString& text)
    {
        rova::test::typeText(detailGrid(window), text);
        settle();
    }
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// A double click on a cell as the platform delivers it: press, release, double click,
    /// release.
    static void doubleClick(EstimateEditor& window, int row, int column)
    {
        controls::RecordGrid& grid = detailGrid(window);
        QWidget* viewport = grid.viewport();
        const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
            Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        settle();
    }
    /// A click on a cell.
    static void click(EstimateEditor& window, int row, int column)
    {
        controls::RecordGrid& grid = detailGrid(window);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
            grid.visualRect(grid.model()->index(row, column)).center());
        settle();
    }
    static void goToLine(EstimateEditor& window, int gyoNo)
    {
        ASSERT_TRUE(window.document().lines().locate(fld::fGyoNo, {gyoNo}));
    }
    static QString selectedField(EstimateEditor& window)
    {
        const db::Field* field = detailGrid(window).selectedField();
        return field ? field->fieldName() : QString();
    }

    /// A field of a stored line, read through a cursor of its own.
    QString stored(EstimateEditor& window, int kouNo, int gyoNo, const char* field)
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        if (!lines.findKey({window.key(), kouNo, gyoNo}))
            return QStringLiteral("(none)");
        return lines.field(field).asString();
    }

    void closeUnchanged(EstimateEditor& window)
    {
        if (window.document().lines().isEditing())
            window.document().lines().cancel();
        window.document().setModified(false);
        EXPECT_TRUE(window.parentWidget()->close());
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(GridKeysTest, LineModeEditsALineWithKeysAndArithmeticContinues)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 1);
    key(window, Qt::Key_Return);
    EXPECT_TRUE(window.editState().cellEditActive);
    EXPECT_TRUE(window.document().lines().isEditing());
    EXPECT_EQ(selectedField(window), fld::fHinCD);
    EXPECT_EQ(window.editState().codeEntryMode, 2) << "an item line keeps item codes";

    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fMSu);
    type(window, "+5");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window.document().lines().field(fld::fMSu).asString(), QStringLiteral("15"));
    EXPECT_EQ(selectedField(window), fld::fTani);
    key(window, Qt::Key_Tab);
    EXPECT_EQ(selectedField(window), fld::fMTan);
    key(window, Qt::Key_Tab);
    EXPECT_EQ(selectedField(window), fld::fBikou) << "the amount is skipped";
    key(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selectedField(window), fld::fMTan) << "and skipped back";

    key(window, Qt::Key_Down);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_FALSE(window.editState().cellEditActive) << "line mode again after the post";
    EXPECT_EQ(stored(window, 0, 1, fld::fMSu), QStringLiteral("15"));
    EXPECT_EQ(stored(window, 0, 1, fld::fKin), QStringLiteral("1500"));
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(GridKeysTest, ARefusedQuantityHoldsTheCursorAndTheLineIsNotPosted)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 1);
    key(window, Qt::Key_Return);
    key(window, Qt::Key_Tab);
    type(window, "A"); // the name changed, so leaving the line posts it
    key(window, Qt::Key_Tab);
    const int quantityColumn = detailGrid(window).selectedIndex();
    const QString refusal
        = QStringLiteral("項目 '見積数' は6桁以内（少数点以下最大3桁）で入力してください");
    ui.answer(ui::MsgResult::Ok);
    type(window, "1000000");
    key(window, Qt::Key_Down);
    EXPECT_EQ(ui.onlyMessage(), refusal);
    EXPECT_EQ(window.editState().errorColumn, quantityColumn);
    EXPECT_TRUE(window.document().lines().isEditing()) << "the post is refused";
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 1);
    EXPECT_EQ(window.document().lines().field(fld::fMSu).asString(), QStringLiteral("10"));
    EXPECT_EQ(stored(window, 0, 1, fld::fMSu), QStringLiteral("10"));

    ui.answer(ui::MsgResult::Ok);
    type(window, "2000000");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(detailGrid(window).selectedIndex(), quantityColumn) << "the cursor came back";

    key(window, Qt::Key_Escape);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_EQ(window.editState().errorColumn, LinePostingState::NoErrorColumn);
    closeUnchanged(window);
}

TEST_F(GridKeysTest, AfterARefusalTheRefusedCellIsCurrentAndInEdit)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 1);
    key(window, Qt::Key_Return);
    for (int tab = 0; tab < 4; ++tab)
        key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fMTan);
    type(window, "abc");
    ui.answer(ui::MsgResult::Ok);
    key(window, Qt::Key_Tab);
    EXPECT_EQ(ui.messages().size(), 1u);
    controls::RecordGrid& grid = detailGrid(window);
    EXPECT_TRUE(grid.currentIndex().isValid());
    EXPECT_EQ(selectedField(window), fld::fMTan);
    ASSERT_TRUE(grid.inplaceEditor()) << "the cell is in edit again";
    EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()));

    type(window, "250");
    key(window, Qt::Key_Down);
    EXPECT_EQ(stored(window, 0, 1, fld::fMTan), QStringLiteral("250"));
    EXPECT_EQ(stored(window, 0, 1, fld::fKin), QStringLiteral("2500"));

    // The message box has closed, the window is not active again yet, and its keys reach the
    // widget that holds its focus: Esc throws the edit away and the grid keeps the keys.
    goToLine(window, 2);
    key(window, Qt::Key_Return);
    for (int tab = 0; tab < 4; ++tab)
        key(window, Qt::Key_Tab);
    type(window, "abc");
    ui.answer(ui::MsgResult::Ok);
    key(window, Qt::Key_Return);
    ASSERT_EQ(ui.messages().size(), 2u);
    QWidget& frame = *window.window();
    QApplication::setActiveWindow(nullptr);
    const auto keyToFrame = [&frame](Qt::Key k) {
        QWidget* focus = frame.focusWidget();
        ASSERT_TRUE(focus) << "no widget gets the key";
        QTest::keyClick(focus, k);
        settle();
    };
    keyToFrame(Qt::Key_Escape);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_EQ(stored(window, 0, 2, fld::fMTan), QStringLiteral("150"));
    EXPECT_EQ(frame.focusWidget(), &grid);
    keyToFrame(Qt::Key_Up);
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 1);
    QApplication::setActiveWindow(&frame);
    closeUnchanged(window);
}

TEST_F(GridKeysTest, TableInputTakesAQuantityAndAnItemCodeOnANewLine)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    rova::test::namedChild<QAction>(window, "MnDEdit").setChecked(true);
    window.editState().cellEditActive = true;
    ui::DataGridOptions options = detailGrid(window).options();
    options.setFlag(ui::DataGridOption::RowSelect, false);
    options.setFlag(ui::DataGridOption::MultiSelect, false);
    detailGrid(window).setOptions(options | ui::DataGridOption::Editing);
    goToLine(window, 2);
    detailGrid(window).setSelectedIndex(3);
    type(window, "*3");
    key(window, Qt::Key_Down);
    EXPECT_EQ(stored(window, 0, 2, fld::fMSu), QStringLiteral("6"));
    EXPECT_EQ(stored(window, 0, 2, fld::fKin), QStringLiteral("900"));

    goToLine(window, 4);
    key(window, Qt::Key_Down);
    ASSERT_EQ(window.document().lines().state(), db::DataSet::State::Insert);
    EXPECT_EQ(window.editState().insertLineNo, 5);
    detailGrid(window).setSelectedIndex(1);
    type(window, "5005");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window.document().lines().field(fld::fHinCD).asString(), QStringLiteral("5005"));
    EXPECT_EQ(window.editState().codeEntryMode, 2);
    key(window, Qt::Key_Tab);
    type(window, "2");
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    type(window, "300");
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Up);
    EXPECT_EQ(stored(window, 0, 5, fld::fHinCD), QStringLiteral("5005"));
    EXPECT_EQ(stored(window, 0, 5, fld::fKin), QStringLiteral("600"));
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// Enter and the number pad's Enter are one key: in table input each posts the line and goes
// down a line; on a line edited in line mode each moves on to the next cell.
TEST_F(GridKeysTest, TheNumberPadsEnterIsEnter)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enterKeys[]
        = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [enter, modifiers] : enterKeys) {
        SCOPED_TRACE(enter == Qt::Key_Enter ? "number pad" : "Enter");
        goToLine(window, 1);
        key(window, Qt::Key_Return);
        ASSERT_EQ(selectedField(window), fld::fHinCD);
        key(window, enter, modifiers);
        EXPECT_EQ(selectedField(window), fld::fMei) << "on to the next cell";
        key(window, Qt::Key_Escape);
    }

    rova::test::namedChild<QAction>(window, "MnDEdit").trigger();
    ASSERT_TRUE(window.tableInput());
    int quantity = 2;
    for (const auto& [enter, modifiers] : enterKeys) {
        SCOPED_TRACE(enter == Qt::Key_Enter ? "number pad" : "Enter");
        goToLine(window, 2);
        detailGrid(window).setSelectedIndex(3);
        type(window, "*3");
        key(window, enter, modifiers);
        quantity *= 3;
        EXPECT_EQ(stored(window, 0, 2, fld::fMSu), QString::number(quantity));
        EXPECT_FALSE(window.document().lines().isEditing()) << "posted";
        EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 3) << "a line down";
    }
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// In tax mode 3 a typed tax-included price gives the unit price: beyond the price cell's range
// it is refused with that cell's message and the cursor stays in the cell (11,000,000,000,000
// left the unit price 1,000,000,000,000, cut by its field, beside an amount ten times that).
TEST_F(GridKeysTest, TheTaxIncludedPriceCellTakesThePriceCellsRange)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = gridEstimate();
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    EstimateEditor& window = open(content);
    detailGrid(window).setColumns({column(fld::fGyoNo, 32), column(fld::fHinCD, 60),
        column(fld::fMei, 160), column(fld::fMTan, 80, Qt::AlignRight),
        column(fld::fSouTan, 90, Qt::AlignRight), column(fld::fKin, 90, Qt::AlignRight)});
    goToLine(window, 1);
    key(window, Qt::Key_Return);
    for (int tab = 0; tab < 3; ++tab)
        key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fSouTan);
    const int taxIncludedColumn = detailGrid(window).selectedIndex();
    const QString price = stored(window, 0, 1, fld::fMTan);

    ui.answer(ui::MsgResult::Ok);
    type(window, "11000000000000");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("項目 '税込単価' は10桁以内（少数点以下最大1桁）で入力してください"));
    EXPECT_EQ(detailGrid(window).selectedIndex(), taxIncludedColumn) << "the cursor came back";
    EXPECT_EQ(window.document().lines().field(fld::fMTan).asString(), price);

    type(window, "9999999999.9"); // the largest the cell takes
    key(window, Qt::Key_Down);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(stored(window, 0, 1, fld::fSouTan), QStringLiteral("9999999999.9"));
    EXPECT_NE(stored(window, 0, 1, fld::fMTan), price);
    closeUnchanged(window);
}

TEST_F(GridKeysTest, TheAmountCellIsEditedNoWayTheMouseOrTheKeysComeIn)
{
    rova::test::UiScript ui;
    const EditorWarnings warnings;
    EstimateEditor& window = open();
    controls::RecordGrid& grid = detailGrid(window);

    // Line mode: a double click starts editing the line in its code cell, as Enter does; what
    // is typed there never lands in another cell.
    goToLine(window, 1);
    doubleClick(window, 1, 6);
    ASSERT_TRUE(window.document().lines().isEditing());
    EXPECT_EQ(selectedField(window), fld::fHinCD);
    type(window, "5"); // a classification
    click(window, 0, 2);
    EXPECT_EQ(stored(window, 0, 2, fld::fMei), QStringLiteral("品名5002"));
    EXPECT_EQ(stored(window, 0, 2, fld::fKin), QStringLiteral("300"));
    if (window.document().lines().isEditing())
        key(window, Qt::Key_Escape);

    goToLine(window, 1);
    rova::test::namedChild<QAction>(window, "MnDEdit").trigger();
    ASSERT_TRUE(window.tableInput());
    ASSERT_TRUE(window.document().lines().isEditing()) << "switching on starts the line";
    key(window, Qt::Key_Escape);

    // A double click on 金額 lands on the next cell the line takes, and typing goes there.
    doubleClick(window, 0, 6);
    EXPECT_EQ(selectedField(window), fld::fBikou);
    type(window, "2");
    click(window, 1, 2);
    EXPECT_EQ(stored(window, 0, 1, fld::fKin), QStringLiteral("1000"));
    EXPECT_EQ(stored(window, 0, 1, fld::fBikou), QStringLiteral("2"));

    // Neither Enter nor F2 opens an editor on a cell the line does not take.
    grid.events().cellEditable = [](const ui::DataGrid&, int) { return false; };
    key(window, Qt::Key_F2);
    key(window, Qt::Key_Return);
    EXPECT_EQ(grid.inplaceEditor(), nullptr);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(warnings.list(), QStringList{}) << "every editor closed is the view's own";
    closeUnchanged(window);
}

TEST_F(GridKeysTest, ALineEnteredAndLeftWithEscIsNoChange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    window.document().setModified(false); // as saved
    goToLine(window, 2);
    key(window, Qt::Key_Return);
    ASSERT_TRUE(window.document().lines().isEditing());
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Escape);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_FALSE(window.document().isModified());
    goToLine(window, 4);
    key(window, Qt::Key_Down); // a new line after the last, left untouched
    ASSERT_EQ(window.document().lines().state(), db::DataSet::State::Insert);
    key(window, Qt::Key_Escape);
    EXPECT_FALSE(window.document().isModified());

    goToLine(window, 2);
    key(window, Qt::Key_Return);
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    type(window, "5");
    key(window, Qt::Key_Tab);
    EXPECT_TRUE(window.document().isModified()) << "a typed value changes the estimate at once";
    key(window, Qt::Key_Escape);
    EXPECT_FALSE(window.document().isModified()) << "until the edit is thrown away";
    goToLine(window, 2);
    key(window, Qt::Key_Return);
    key(window, Qt::Key_Down);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_FALSE(window.document().isModified()) << "a line posted unchanged is no change";
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// A cell takes as much typing as the field its text is stored in: a price-text line's price
// cell the words its fTanStr holds (a character past them is refused with a beep), a quantity
// an expression of any length, which is computed, not stored.
TEST_F(GridKeysTest, ACellTakesWhatTheFieldItsTextGoesIntoHolds)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = gridEstimate();
    content.lines.push_back(testLine(0, 5, 5005, "1", "0", 7));
    EstimateEditor& window = open(content);
    goToLine(window, 5);
    key(window, Qt::Key_Return);
    for (int tab = 0; tab < 4; ++tab)
        key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fMTan);
    typeJapanese(window, QStringLiteral("一式一式一式"));
    const std::size_t beeps = ui.beeps().size();
    typeJapanese(window, QStringLiteral("分"));
    EXPECT_EQ(ui.beeps().size(), beeps + 1) << "past the twelve bytes of fTanStr";
    EXPECT_EQ(detailGrid(window).inplaceEditor()->text(), QStringLiteral("一式一式一式"));
    key(window, Qt::Key_Down);
    EXPECT_EQ(stored(window, 0, 5, fld::fTanStr), QStringLiteral("一式一式一式"));

    goToLine(window, 1);
    key(window, Qt::Key_Return);
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fMSu);
    type(window, "1000*2+300/10"); // longer than the eleven bytes of fMSu
    key(window, Qt::Key_Down);
    EXPECT_EQ(stored(window, 0, 1, fld::fMSu), QStringLiteral("2030"));
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(GridKeysTest, ALineTypedWithoutACodeIsKeptUnlessTheUserDropsIt)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 4);
    key(window, Qt::Key_Down);
    ASSERT_EQ(window.document().lines().state(), db::DataSet::State::Insert);
    key(window, Qt::Key_Tab);
    typeJapanese(window, QStringLiteral("足場"));
    key(window, Qt::Key_Tab);
    type(window, "12");
    key(window, Qt::Key_Tab);
    const QString question
        = QStringLiteral("\r\nコードが入力されていないため、この行は登録できません。\r\n"
                         "入力した内容を取り消しますか？");
    ui.answer(ui::MsgResult::No);
    key(window, Qt::Key_Up);
    EXPECT_EQ(ui.onlyMessage(), question);
    EXPECT_EQ(window.document().lines().state(), db::DataSet::State::Insert) << "still there";
    EXPECT_EQ(window.document().lines().field(fld::fMSu).asString(), QStringLiteral("12"));
    settle();
    EXPECT_EQ(selectedField(window), fld::fHinCD) << "the cursor waits in the code cell";
    EXPECT_TRUE(detailGrid(window).inplaceEditor());

    ui.answer(ui::MsgResult::Yes);
    key(window, Qt::Key_Up);
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_FALSE(window.document().lines().isEditing()) << "dropped as the user chose";
    EXPECT_EQ(stored(window, 0, 5, fld::fMei), QStringLiteral("(none)"));
    closeUnchanged(window);
}

TEST_F(GridKeysTest, AnItemNumberTypedInTheCodeCellFindsItsOneItem)
{
    rova::test::UiScript ui;
    db::Table& items = dbm->TblHin();
    items.open();
    for (const auto& [code, number, name] : {std::tuple{5013, "VP-13A", "塩ビ管 13A"},
             std::tuple{5020, "VP-20", "塩ビ管 20"}, std::tuple{5021, "VP-20S", "塩ビ管 20S"},
             std::tuple{5030, "SGP-25A-WHITE-6000", "白ガス管 25A"}}) {
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fHinban).setAsString(QString::fromLatin1(number));
        items.field(fld::fMei).setAsString(QString::fromUtf8(name));
        items.post();
    }
    items.close();
    EstimateEditor& window = open();
    goToLine(window, 4);
    key(window, Qt::Key_Down);
    type(window, "vp-13a");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window.document().lines().field(fld::fHinCD).asString(), QStringLiteral("5013"));
    EXPECT_EQ(window.document().lines().field(fld::fMei).asString(), QStringLiteral("塩ビ管 13A"));

    // A number longer than the sixteen bytes of the code field is typed whole: it is searched
    // for, not stored.
    key(window, Qt::Key_Down);
    type(window, "sgp-25a-white-6000");
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window.document().lines().field(fld::fHinCD).asString(), QStringLiteral("5030"));

    // Two items begin with VP-20: the user picks in the guide, the code stays empty.
    key(window, Qt::Key_Down);
    ASSERT_EQ(window.document().lines().state(), db::DataSet::State::Insert);
    type(window, "VP-20");
    key(window, Qt::Key_Tab);
    EXPECT_TRUE(window.document().lines().field(fld::fHinCD).asString().isEmpty());
    EXPECT_EQ(window.editState().codeEntryMode, 2);
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(GridKeysTest, RightAndLeftMoveThroughTheWorkItems)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 1);
    key(window, Qt::Key_Right);
    EXPECT_EQ(window.editState().shownWorkItem, 0) << "an item line leads nowhere";
    key(window, Qt::Key_Left);
    EXPECT_EQ(window.editState().shownWorkItem, 0) << "nothing above the top";

    goToLine(window, 3);
    key(window, Qt::Key_Right);
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    EXPECT_EQ(window.document().lines().field(fld::fKouNo).asInteger(), 12);

    key(window, Qt::Key_Left);
    EXPECT_EQ(window.editState().shownWorkItem, 0);
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 3)
        << "on the line that leads down";
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// Enter then Down on a reference line nothing was typed into moves on to the next line; a
// changed quantity is posted and leads into the sub-item as before.
TEST_F(GridKeysTest, LeavingAnUntouchedReferenceLineMovesOnWithoutEnteringItsSubItem)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    window.document().setModified(false); // as saved
    goToLine(window, 3);
    key(window, Qt::Key_Return);
    ASSERT_TRUE(window.document().lines().isEditing());
    key(window, Qt::Key_Down);
    EXPECT_FALSE(window.document().lines().isEditing());
    EXPECT_EQ(window.editState().shownWorkItem, 0);
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 4);
    EXPECT_FALSE(window.editState().cellEditActive);
    EXPECT_FALSE(window.document().isModified());

    goToLine(window, 3);
    key(window, Qt::Key_Return);
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    ASSERT_EQ(selectedField(window), fld::fMSu);
    type(window, "2");
    key(window, Qt::Key_Down);
    EXPECT_EQ(stored(window, 0, 3, fld::fMSu), QStringLiteral("2"));
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// Down after a new sub-item's number (straight from the code cell, or after Tab) posts the
// reference line and shows the new sub-item with its title line, in line mode with no line
// pending: the commands of browsing are offered, and Down starts the sub-item's next line.
TEST_F(GridKeysTest, DownAfterANewSubItemNumberLeavesItsTitleLineSelected)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    db::Table& lines = window.document().lines();
    const auto keyHere = [&window](Qt::Key k) { GridKeysTest::keyHere(window, k); };
    for (const bool tabFirst : {false, true}) {
        SCOPED_TRACE(tabFirst ? "Tab, then Down" : "Down");
        const int subItem = tabFirst ? 14 : 13;
        lines.last();
        keyHere(Qt::Key_Down);
        ASSERT_EQ(lines.state(), db::DataSet::State::Insert);
        ASSERT_EQ(window.editState().codeEntryMode, 0) << "work items first: a work-item number";
        type(window, QByteArray::number(subItem).constData());
        if (tabFirst)
            keyHere(Qt::Key_Tab);
        keyHere(Qt::Key_Down);
        EXPECT_EQ(window.editState().shownWorkItem, subItem);
        EXPECT_EQ(lines.state(), db::DataSet::State::Browse) << "no line is pending";
        EXPECT_EQ(detailGrid(window).gridModel().rowCount(), 1);
        EXPECT_FALSE(window.editState().cellEditActive);
        EXPECT_TRUE(detailGrid(window).hasOption(ui::DataGridOption::RowSelect));
        EXPECT_TRUE(main->statusPanels().text(0).startsWith(QStringLiteral("明細選択")));
        for (const char* command : {"K6", "K11", "MnDEdit", "MnKin"})
            EXPECT_TRUE(window.commandAllowed(QString::fromLatin1(command))) << command;

        keyHere(Qt::Key_Down);
        ASSERT_EQ(lines.state(), db::DataSet::State::Insert);
        EXPECT_EQ(window.editState().insertLineNo, 2);
        type(window, "5005");
        keyHere(Qt::Key_Down);
        EXPECT_EQ(stored(window, subItem, 1, fld::fHinCD), QStringLiteral("91000"));
        EXPECT_EQ(stored(window, subItem, 2, fld::fHinCD), QStringLiteral("5005"));
        keyHere(Qt::Key_Escape); // the next new line goes
        keyHere(Qt::Key_Left); // back to the top
        ASSERT_EQ(window.editState().shownWorkItem, 0);
    }
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// Below the top level the code cell starts with item codes: a work-item number typed without
// Home or F8 first is refused with the way to enter it, and after Home it is taken.
TEST_F(GridKeysTest, AWorkItemNumberTypedAmongItemCodesIsRefusedWithTheWayToEnterIt)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    goToLine(window, 3);
    key(window, Qt::Key_Right);
    ASSERT_EQ(window.editState().shownWorkItem, 12);
    window.document().lines().last();
    keyHere(window, Qt::Key_Down);
    ASSERT_EQ(window.editState().codeEntryMode, 1);
    ui.answer(ui::MsgResult::Ok);
    type(window, "13");
    keyHere(window, Qt::Key_Down);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\n分類 '13' がありません。項目番号は HOMEキー又はＦ８ で切り替えてから"
                       "入力してください"));
    EXPECT_EQ(selectedField(window), fld::fHinCD) << "the cursor stays in the code cell";
    EXPECT_EQ(window.editState().shownWorkItem, 12);

    keyHere(window, Qt::Key_Home);
    EXPECT_EQ(window.editState().codeEntryMode, 0);
    type(window, "13");
    keyHere(window, Qt::Key_Down);
    EXPECT_EQ(window.editState().shownWorkItem, 13);
    EXPECT_EQ(stored(window, 12, 3, fld::fHinCD), QStringLiteral("13"));
    EXPECT_EQ(ui.messages().size(), 1u);
    closeUnchanged(window);
}

// A classification typed into the code cell is shown in the material guide, which comes up
// when the user had closed it: the number does not go without a trace.
TEST_F(GridKeysTest, AClassificationTypedIntoTheCodeCellBringsUpTheMaterialGuide)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    main->triggerCommand(QStringLiteral("MIGide2"));
    ASSERT_FALSE(main->materialGuide()->isVisible());
    window.document().lines().last();
    keyHere(window, Qt::Key_Down);
    keyHere(window, Qt::Key_Home);
    ASSERT_EQ(window.editState().codeEntryMode, 1);
    type(window, "5");
    keyHere(window, Qt::Key_Tab);
    EXPECT_TRUE(main->materialGuide()->isVisible());
    EXPECT_EQ(window.editState().codeEntryMode, 2);
    EXPECT_EQ(selectedField(window), fld::fHinCD) << "the cursor waits for the pick";
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

// Down on the last line, a reference line, in table input: the post shows the sub-item it
// refers to, and Down goes on one line down in it, as it would in the rows before the post.
TEST_F(GridKeysTest, DownOnAReferenceLineInTableInputMovesDownInTheSubItem)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = gridEstimate();
    content.lines.erase(content.lines.begin() + 3); // the reference line is the last line
    EstimateEditor& window = open(content);
    rova::test::namedChild<QAction>(window, "MnDEdit").trigger();
    ASSERT_TRUE(window.tableInput());
    goToLine(window, 3);
    detailGrid(window).setSelectedIndex(2);
    type(window, "B2");
    key(window, Qt::Key_Down);
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    EXPECT_EQ(stored(window, 0, 3, fld::fMei), QStringLiteral("B2"));
    const db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.state(), db::DataSet::State::Browse) << "no new line";
    EXPECT_EQ(lines.field(fld::fGyoNo).asInteger(), 2) << "one line down";
    EXPECT_EQ(detailGrid(window).currentIndex().row(), 1);
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(GridKeysTest, RowsArePaintedInTheColoursOfTheirKinds)
{
    rova::test::UiScript ui;
    db::Table& settings = dbm->TblDrv();
    settings.edit();
    settings.field(fld::fMCol5).setAsInteger(0x0000C0);
    settings.field(fld::fMBold5).setAsBoolean(true);
    settings.field(fld::fMBCol5).setAsInteger(0xE0F0FF);
    settings.field(fld::fMCol8).setAsInteger(0x800000);
    settings.field(fld::fMBCol8).setAsInteger(0xD0FFFF);
    settings.post();
    EstimateEditor& window = open();
    window.resize(720, 260);
    goToLine(window, 1);
    const QString file = QDir(temp.path()).filePath(QStringLiteral("detailgrid.png"));
    ASSERT_TRUE(rova::test::saveScreenshot(window, file));
    rova::test::screenshotIfAsked(window, QStringLiteral("detailgrid"));
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    const QRect subtotal = detailGrid(window).visualRect(detailGrid(window).model()->index(3, 2));
    const QPoint at
        = detailGrid(window).viewport()->mapTo(&window, subtotal.topLeft() + QPoint(2, 2));
    EXPECT_EQ(image.pixelColor(at), QColor(0xFF, 0xF0, 0xE0)) << "subtotal background";
    const QRect reference = detailGrid(window).visualRect(detailGrid(window).model()->index(2, 2));
    const QPoint refAt
        = detailGrid(window).viewport()->mapTo(&window, reference.topLeft() + QPoint(2, 2));
    EXPECT_EQ(image.pixelColor(refAt), QColor(0xFF, 0xFF, 0xD0)) << "reference line background";
    closeUnchanged(window);
}

} // namespace
} // namespace rova::editor::test
