// The formula masters TFrmKis2 (calculation formulas) and TFrmFuk1 (compound formulas) driven
// as a user does: legends, typed formulas, range modes and checks, the constants L and M.

#include "controls/recordgrid.h"
#include "features/masters/formulas/calcformuladialog.h"
#include "features/masters/formulas/compoundformuladialog.h"
#include "model/schema/fieldnames.h"
#include "platform/ui/dbnavigator.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>

#include <deque>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

class FormulaMastersTest : public editor::test::MainWindowTest {
protected:
    // Activates the dialog and focuses its grid, so the key clicks that later go to
    // QApplication::focusWidget() reach the grid or its open cell editor.
    template <class Dialog> static void showDialog(Dialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.grid().setFocus();
    }

    /// A new row after the last one (the first row of an empty master).
    static void newRow(FormulaDialog& dialog)
    {
        // The grid gets focus first so the navigator's Insert acts on it. An ASSERT failing here
        // only returns from this helper, not from the calling test.
        dialog.grid().setFocus();
        nav(dialog).press(ui::NavButton::Insert);
        ASSERT_EQ(dialog.table().state(), db::DataSet::State::Insert);
    }

    /// Goes to the grid column of `field` with the mouse and types `text` into its cell.
    static void enter(FormulaDialog& dialog, const char* field, const QString& text)
    {
        // The cell is reached with a mouse click and F2, then Ctrl+A and Backspace empty the
        // editor. Typing key by key lets the editor's per-key filter refuse characters and beep.
        // Return commits the cell.
        controls::RecordGrid& grid = dialog.grid();
        // currentIndex() is invalid (row -1) before any row is current, so the row falls back to
        // 0.
        const int row = std::max(grid.currentIndex().row(), 0);
        int column = 0;
        // Finds the first column bound to `field` by comparing names with fld::sameField.
        while (!fld::sameField(grid.columns()[size_t(column)].fieldName, field))
            ++column;
        const QModelIndex cell = grid.model()->index(row, column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        // Characters go in one at a time through the focused editor, not by setting its text.
        rova::test::typeText(*QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    /// A new row of the formula of kind 100 and item 1001, its range and recalculation modes
    /// typed as the pick texts `mode` and `recalculation`.
    static void newFormula(FormulaDialog& dialog, const QString& mode, const QString& recalculation)
    {
        newRow(dialog);
        // The same kind and item on every call, so a caller posting two formulas in one master
        // would give both the same key.
        enter(dialog, fld::fCD1, u"100"_s);
        enter(dialog, fld::fCD2, u"1001"_s);
        enter(dialog, fld::fSyuTai, mode);
        enter(dialog, fld::fKeiKu, recalculation);
    }

    static ui::DbNavigator& nav(FormulaDialog& dialog)
    {
        // Looks the navigator up by its object name among the dialog's children.
        return *dialog.findChild<ui::DbNavigator*>(u"DBNav1"_s);
    }

    static void post(FormulaDialog& dialog) { nav(dialog).press(ui::NavButton::Post); }

    // Records the message boxes and beeps the dialogs raise and supplies queued answers. An answer
    // has to be queued before the action that opens a box.
    rova::test::UiScript ui;
};

TEST_F(FormulaMastersTest, TheCalculationFormulaDialogShowsItsLegendAndHints)
{
    CalcFormulaDialog dialog(dbm->mastersSession());
    EXPECT_EQ(dialog.objectName(), u"FrmKis2"_s);
    // The object name, title, hint and count text are checked before the dialog is shown, so the
    // dialog sets them when it is built.
    EXPECT_EQ(dialog.windowTitle(), u"自動計算品番設定"_s);
    EXPECT_EQ(dialog.hint(), u"品種ｺｰﾄﾞ番号(100-9999)入力"_s);
    EXPECT_EQ(dialog.countText(), u"登録件数 0 件"_s);
    EXPECT_EQ(dialog.legend().rowCount(), 23);
    EXPECT_EQ(dialog.legend().rowTexts(16), (QStringList{u"-"_s, u"以下設定範囲内"_s}));
    // The calculation legend gives no meaning for U. The compound legend in the last test does
    // give one.
    EXPECT_EQ(dialog.legend().meaning(u"U"_s), QString()) << "U is no item formula letter";
    showDialog(dialog);
    rova::test::screenshotIfAsked(dialog, u"calc-formula-dialog"_s);
}

TEST_F(FormulaMastersTest, AFormulaRowIsTypedCheckedAndPosted)
{
    CalcFormulaDialog dialog(dbm->mastersSession());
    showDialog(dialog);
    newRow(dialog);
    enter(dialog, fld::fCD1, u"100"_s);
    enter(dialog, fld::fCD2, u"1001"_s);
    enter(dialog, fld::fSyuTai, u"3 経費"_s);
    // Clearing a range mode that was set to 3 stores 1 and shows its pick text.
    enter(dialog, fld::fSyuTai, QString());
    db::Table& formulas = dialog.table();
    EXPECT_EQ(formulas.field(fld::fSyuTai).asInteger(), 1) << "an empty range mode is 1";
    EXPECT_EQ(formulas.field(fld::fSyuTai).displayText(), u"1 ｺｰﾄﾞ"_s);
    enter(dialog, fld::fHSyuS, u"300"_s);
    enter(dialog, fld::fHSyuE, u"200"_s);
    enter(dialog, fld::fHinS1, u"1001"_s);
    enter(dialog, fld::fHinE1, u"1999"_s);
    // Lower-case letters are taken and upper-cased, so the stored formula differs from the typed
    // text only in case.
    enter(dialog, fld::fSiki1, u"(a+b)*1.05"_s);
    EXPECT_EQ(formulas.field(fld::fSiki1).asString(), u"(A+B)*1.05"_s) << "stored upper-cased";
    EXPECT_EQ(dialog.hint(), u"単価計算式 入力（半角２６文字以内）"_s);

    ui.answer(ui::MsgResult::Ok);
    // "A(" does not parse. The error box takes the queued Ok, and the field keeps its previous
    // formula instead of the bad one.
    enter(dialog, fld::fSiki1, u"A("_s);
    EXPECT_EQ(ui.messages().back().text, u"\r\n単価計算式入力の誤り"_s);
    EXPECT_EQ(formulas.field(fld::fSiki1).asString(), u"(A+B)*1.05"_s) << "the old value stays";
    const size_t beeps = ui.beeps().size();
    // Of the three keys in "u b", only b is kept. The refused U and blank give one beep each, so
    // the count rises by exactly 2.
    enter(dialog, fld::fSiki2, u"u b"_s);
    EXPECT_EQ(ui.beeps().size(), beeps + 2) << "U and the blank are refused as typed";
    EXPECT_EQ(formulas.field(fld::fSiki2).asString(), u"B"_s);
    enter(dialog, fld::fKeiKu, u"2 再計算する"_s);
    EXPECT_EQ(formulas.field(fld::fKeiKu).asInteger(), 2);

    ui.answer(ui::MsgResult::Ok);
    // The range start 300 is above its end 200, so the post is refused. The row stays in Insert
    // and the grid moves to the range start column.
    post(dialog);
    EXPECT_EQ(ui.messages().back().text, u"\r\n品種範囲の誤り"_s);
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_EQ(formulas.state(), db::DataSet::State::Insert);
    EXPECT_TRUE(fld::sameField(dialog.grid().selectedField()->fieldName(), fld::fHSyuS));

    // Raising the end to 400 makes 300–400 a valid range, so the same row now posts.
    enter(dialog, fld::fHSyuE, u"400"_s);
    post(dialog);
    EXPECT_EQ(formulas.state(), db::DataSet::State::Browse);
    EXPECT_EQ(dialog.countText(), u"登録件数 1 件"_s);
}

TEST_F(FormulaMastersTest, RangeChecksOfTheSecondItemRange)
{
    struct Case {
        const char* start2;
        const char* end2;
        const char* message; ///< empty: posted
        ui::MsgKind kind;
    };
    // Only the last case leaves both second-range fields empty and posts. Its kind is never
    // checked.
    const Case cases[] = {
        {"", "5000", "\r\n開始品番２を入力してください", ui::MsgKind::Warning},
        {"5000", "", "\r\n品番２範囲の誤り", ui::MsgKind::Error},
        {"5000", "4000", "\r\n品番２範囲の誤り", ui::MsgKind::Error},
        {"", "", "", ui::MsgKind::Error},
    };
    CalcFormulaDialog dialog(dbm->mastersSession());
    showDialog(dialog);
    // Each case takes the next item code (1001, 1002, …), so the one row that posts never collides
    // with an earlier key.
    int code = 1001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        newRow(dialog);
        enter(dialog, fld::fCD1, u"100"_s);
        enter(dialog, fld::fCD2, QString::number(code++));
        enter(dialog, fld::fSyuTai, u"1 ｺｰﾄﾞ"_s);
        enter(dialog, fld::fKeiKu, u"1"_s);
        for (const char* f : {fld::fHSyuS, fld::fHSyuE})
            enter(dialog, f, u"100"_s);
        enter(dialog, fld::fHinS1, u"1001"_s);
        enter(dialog, fld::fHinE1, u"1002"_s);
        enter(dialog, fld::fHinS2, QString::fromLatin1(c.start2));
        enter(dialog, fld::fHinE2, QString::fromLatin1(c.end2));
        // A case with a non-empty message expects a box, so its Ok is queued before the post.
        const bool refused = *c.message != 0;
        if (refused)
            ui.answer(ui::MsgResult::Ok);
        post(dialog);
        if (refused) {
            EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(ui.messages().back().kind, c.kind);
            EXPECT_TRUE(fld::sameField(dialog.grid().selectedField()->fieldName(), fld::fHinS2));
            // A refused row is cancelled, so every case ends in Browse and only the posting case
            // adds a record.
            nav(dialog).press(ui::NavButton::Cancel);
        }
        EXPECT_EQ(dialog.table().state(), db::DataSet::State::Browse);
    }
    EXPECT_EQ(dialog.table().recordCount(), 1);
}

TEST_F(FormulaMastersTest, RangeModesTwoAndThreeClearAndSkipTheRangeColumns)
{
    CalcFormulaDialog dialog(dbm->mastersSession());
    showDialog(dialog);
    newFormula(dialog, u"1"_s, u"3 自動計算"_s);
    enter(dialog, fld::fHSyuS, u"100"_s);
    enter(dialog, fld::fHinE2, u"2000"_s);
    db::Table& formulas = dialog.table();
    // Under range mode 1 the range start is required.
    EXPECT_TRUE(formulas.field(fld::fHSyuS).required());

    // Switching to mode 2 empties all six range fields typed under mode 1 and drops the
    // requirement on them.
    enter(dialog, fld::fSyuTai, u"2 材料"_s);
    for (const char* f :
        {fld::fHSyuS, fld::fHSyuE, fld::fHinS1, fld::fHinE1, fld::fHinS2, fld::fHinE2})
        EXPECT_TRUE(formulas.field(f).isNull()) << f;
    EXPECT_FALSE(formulas.field(fld::fHSyuS).required());
    EXPECT_EQ(formulas.field(fld::fSyuTai).displayText(), u"2 材料"_s);

    controls::RecordGrid& grid = dialog.grid();
    // Tab from the range-mode column goes straight to the first formula column, past the range
    // columns mode 2 does not use. Backtab comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // from 範 囲 into the ranges
    // Several passes of the event loop let the queued focus moves finish before the selected
    // column is read.
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fSiki1))
        << grid.selectedField()->fieldName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fSyuTai))
        << grid.selectedField()->fieldName().toStdString();
    post(dialog);
    EXPECT_EQ(formulas.state(), db::DataSet::State::Browse) << "no range needed";

    ui.answer(ui::MsgResult::Ok);
    // A range mode of 4 is refused with a message naming the range 1 to 3. Cancelling the edit
    // restores the posted mode 2.
    enter(dialog, fld::fSyuTai, u"4"_s);
    EXPECT_TRUE(ui.messages().back().text.contains(u"1 から 3 の範囲"_s));
    nav(dialog).press(ui::NavButton::Cancel);
    EXPECT_EQ(formulas.field(fld::fSyuTai).asInteger(), 2);
}

// A new row inserted and cancelled, with Esc or the navigator's ×, leaves the rows as they
// were: the formula of range mode 2 before it is changed and posted without any range.
TEST_F(FormulaMastersTest, ACancelledNewRowLeavesTheRowsAsTheyWere)
{
    CalcFormulaDialog dialog(dbm->mastersSession());
    showDialog(dialog);
    newFormula(dialog, u"2 材料"_s, u"1 再計算しない"_s);
    post(dialog);
    db::Table& formulas = dialog.table();
    ASSERT_EQ(formulas.state(), db::DataSet::State::Browse);
    // Runs once cancelling with Esc and once with the navigator's Cancel. Each time, the new row
    // is dropped before anything is typed into it.
    for (const bool escape : {true, false}) {
        newRow(dialog);
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            nav(dialog).press(ui::NavButton::Cancel);
        ASSERT_EQ(formulas.state(), db::DataSet::State::Browse) << escape;
        // After the cancel, the current row is the posted formula again, so the name typed here
        // edits and posts that row rather than adding one.
        enter(dialog, fld::fMei, escape ? u"材料費"_s : u"材料費２"_s);
        post(dialog);
        EXPECT_EQ(formulas.state(), db::DataSet::State::Browse) << escape;
        EXPECT_EQ(formulas.field(fld::fMei).asString(), escape ? u"材料費"_s : u"材料費２"_s);
    }
    // No box appears in either pass, and the master still holds only the one formula.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(formulas.recordCount(), 1);
}

TEST_F(FormulaMastersTest, TheCompoundFormulaDialogTakesItsLettersAndTheConstants)
{
    // The compound dialog also gets the TblDrv table, where it reads and stores the constant L.
    CompoundFormulaDialog dialog(dbm->mastersSession(), dbm->TblDrv());
    EXPECT_EQ(dialog.objectName(), u"FrmFuk1"_s);
    EXPECT_EQ(dialog.windowTitle(), u"複合単価計算式設定"_s);
    EXPECT_EQ(dialog.hint(), u"複合単価式 ｺｰﾄﾞ番号（数字４桁以内 重複はできません。）"_s);
    EXPECT_EQ(dialog.legend().rowCount(), 20);
    EXPECT_EQ(dialog.legend().meaning(u"U"_s), u"補給率"_s);
    showDialog(dialog);
    newRow(dialog);
    enter(dialog, fld::fCD, u"5"_s);
    enter(dialog, fld::fSiki1, u"u*2"_s);
    EXPECT_EQ(dialog.table().field(fld::fSiki1).asString(), u"U*2"_s);
    const size_t beeps = ui.beeps().size();
    // N is refused as typed with one beep, leaving "A+" stored.
    enter(dialog, fld::fSiki2, u"A+N"_s);
    EXPECT_EQ(ui.beeps().size(), beeps + 1) << "N means nothing in a compound formula";
    EXPECT_EQ(dialog.table().field(fld::fSiki2).asString(), u"A+"_s);
    post(dialog);
    EXPECT_EQ(dialog.countText(), u"登録件数 1 件"_s);

    // Answers to the input box, in order. "abc" fails as a number, "1.5" is accepted, and the
    // empty text is kept for the second button click.
    std::deque<QString> answers{u"abc"_s, u"1.5"_s, QString()};
    // Each time the box opens, the handler checks its caption, gives it the front answer, drops
    // that answer and accepts the box.
    ui.dialogs().on("InputQuery", [&](QDialog& d) {
        auto& input = static_cast<QInputDialog&>(d);
        EXPECT_EQ(input.windowTitle(), u"定数 Ｌの入力"_s);
        EXPECT_EQ(input.labelText(), u"定数 Ｌの値を入力してください"_s);
        input.setTextValue(answers.front());
        answers.pop_front();
        return int(QDialog::Accepted);
    });
    // Ok is queued for the error box raised by "abc".
    ui.answer(ui::MsgResult::Ok);
    dialog.findChild<QPushButton*>(u"fFLSu1"_s)->click();
    EXPECT_EQ(ui.messages().back().text,
        u"\r\n'abc' は項目 '定数 Ｌ' の浮動小数点数値として正しくありません"_s)
        << "the field named by its caption";
    // Two answers were used by one click: the box opened again after the error, and "1.5" was
    // accepted.
    EXPECT_EQ(answers.size(), 1u) << "asked again after the error";
    EXPECT_EQ(dialog.legend().meaning(u"L"_s), u"定数＝ 1.5"_s);
    // The accepted value is stored in TblDrv and posted, leaving it in Browse, and the legend
    // shows it against L.
    EXPECT_EQ(dbm->TblDrv().field(fld::fFLSu1).asFloat(), 1.5);
    EXPECT_EQ(dbm->TblDrv().state(), db::DataSet::State::Browse);
    rova::test::screenshotIfAsked(dialog, u"compound-formula-dialog"_s);

    // An empty answer leaves L at 1.5.
    dialog.findChild<QPushButton*>(u"fFLSu1"_s)->click(); // an empty answer changes nothing
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dbm->TblDrv().field(fld::fFLSu1).asFloat(), 1.5);

    // A dialog built afterwards shows the stored L in its legend without any input.
    CompoundFormulaDialog again(dbm->mastersSession(), dbm->TblDrv());
    EXPECT_EQ(again.legend().meaning(u"L"_s), u"定数＝ 1.5"_s) << "shown from the settings";
}

} // namespace
} // namespace rova::masters::test
