// The range calculators: the sums they offer over a work item's lines, their common rounding,
// and the value calculator chosen through the menu, whose result the selected cell takes.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/amounts/calculatordialog.h"
#include "features/editor/amounts/calculatorsums.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linekind.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

// Builds a line whose breakdown derives from `amount`: index 1 holds half, index 2 a quarter,
// teiKin double, and both quantities share one number.
model::LineRow line(int gyoNo, int kind, double quantity, double amount, double factor = 0)
{
    model::LineRow row;
    row.gyoNo = gyoNo;
    row.gyoKu = kind;
    row.hinCD = QStringLiteral("5001");
    row.mSu = row.gSu = QString::number(quantity);
    row.amounts[0] = amount;
    row.amounts[1] = amount / 2;
    row.amounts[2] = amount / 4;
    row.teiKin = amount * 2;
    row.kake = factor;
    return row;
}

TEST(CalculatorSums, RangeSumsCountItemLinesAndPriceTextQuantitiesOnly)
{
    const std::vector<model::LineRow> lines = {line(1, model::LineNormal, 1, 1000, 0.5),
        line(2, model::LinePriceText, 2, 999, 0.25), line(3, model::LineSubtotal, 3, 1999),
        line(4, model::LineCompound, 4, 400, 1), line(5, model::LineNormal, 5, 500)};
    const auto sums = SumRangeTotals(lines, 2, 4);
    EXPECT_EQ(sums, (std::array<double, 7>{400, 6, 4.5, 200, 6, 4.5, 800}));
    // Equal first and last give a range of one line.
    EXPECT_EQ(SumRangeTotals(lines, 1, 1)[0], 1000) << "a range of one line";
}

TEST(CalculatorSums, WorkItemTotalsLeaveOutTheCurrentLineAndAReferencesTax)
{
    model::LineRow reference = line(3, model::LineNormal, 1, 1100);
    // Code 12 makes this line a reference; mKake[0] carries the sub-item's tax, which sums[0]
    // takes off.
    reference.hinCD = QStringLiteral("12");
    reference.mKake[0] = 100; // the sub-item's tax
    const std::vector<model::LineRow> lines = {line(1, model::LineNormal, 1, 1000),
        line(2, model::LineNormal, 1, 300), reference, line(4, model::LineTax, 1, 50)};
    const auto sums = SumWorkItemTotals(lines, 2);
    EXPECT_EQ(sums[0], 1000 + 1100 - 100);
    EXPECT_EQ(sums[1], 250 + 275) << "material";
    EXPECT_EQ(sums[6], 500 + 550) << "cost";
    EXPECT_EQ(sums[12], 2000 + 2200) << "list price";
}

TEST(CalculatorSums, LabourFactorsCountCompoundLinesInTheirOwnSumsAndSkipLinesWithout)
{
    model::LineRow reference = line(4, model::LineNormal, 1, 0);
    reference.hinCD = QStringLiteral("12");
    reference.mKake[3] = 10;
    reference.masTan = 7;
    reference.mKake[4] = 11;
    reference.masGen = 8;
    const std::vector<model::LineRow> lines = {line(1, model::LineNormal, 2, 0, 0.12345),
        line(2, model::LineCompound, 3, 0, 1), line(3, model::LineNormal, 9, 0, 0), reference};
    EXPECT_EQ(SumLabourFactors(lines), (std::array<double, 4>{13.2469, 7.2469, 14.2469, 8.2469}));
}

TEST(CalculatorSums, ResultsRoundHalfAwayFromZeroToTheUnitPriceDecimals)
{
    model::EstimateContext context;
    // With no decimals, each raw value rounds to a whole number under the mode of its case.
    context.unitPriceDecimals = 0;
    struct Case {
        model::RoundingMode mode;
        double raw;
        double rounded;
    };
    // Halves go away from zero both ways (12.5 → 13, −12.5 → −13), TowardZero cuts 12.9 to 12, and
    // AwayFromZero lifts 12.1 to 13.
    const Case cases[] = {{model::RoundingMode::HalfAwayFromZero, 12.5, 13},
        {model::RoundingMode::HalfAwayFromZero, -12.5, -13},
        {model::RoundingMode::TowardZero, 12.9, 12}, {model::RoundingMode::AwayFromZero, 12.1, 13}};
    for (const Case& c : cases) {
        context.unitPriceRounding = c.mode;
        EXPECT_EQ(CalculatorDialog::roundResult(context, model::checkedCurrency(c.raw)).toDouble(),
            c.rounded)
            << c.raw;
    }
}

class ValueCalculatorTest : public MainWindowTest {
protected:
    /// An estimate of the top level's `lines`, opened as `name` on 明細 in a shown main window.
    EstimateEditor& openLines(const std::vector<formats::Row>& lines, const char* name)
    {
        // Starts from the sample estimate, with its work items emptied and only `lines` as the
        // lines.
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
        content.workItems = {};
        content.lines = lines;
        main = showMain();
        // The name is converted from UTF-8 because the tests pass Japanese file names.
        EstimateEditor& window = openSettled(*main, writeEstimate(QString::fromUtf8(name), content));
        showPage(window, "Tbs2");
        return window;
    }

    /// The unit-price column of the detail grid selected, where a calculator's result goes.
    static void selectPriceColumn(EstimateEditor& window)
    {
        // Scans every column and selects each one bound to fMTan. With no such column the
        // selection stays as it was; with several, the last one wins.
        controls::RecordGrid& grid = detailGrid(window);
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.columns().at(size_t(column)).fieldName == QLatin1String(fld::fMTan))
                grid.setSelectedIndex(column);
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(ValueCalculatorTest, LabourFactorTimesUsesTheChosenMasterFactorWithoutPercent)
{
    rova::test::UiScript ui;
    // Quantity 2 at price 100, with master factors 1.5 and 2.5 in slots 1 and 3.
    formats::Row item = testLine(0, 1, 5001, "2", "100");
    item.set(fld::fMKake1, 1.5);
    item.set(fld::fMKake3, 2.5);
    EstimateEditor& window = openLines({item}, "歩掛.qi6");
    selectPriceColumn(window);
    QStringList seen;
    // Registered before the menu item opens FrmKei3; it records the title, the sign shown and the
    // boxes' texts.
    ui.dialogs().on("FrmKei3", [&](QDialog& dialog) {
        seen << dialog.windowTitle()
             << dialog.findChild<QWidget*>(QStringLiteral("LSiki"))->property("text").toString();
        // Index 2 chooses the third factor, so Edit1 shows 2.5; times 4 in Edit2 gives 10 in
        // Edit3, with no division by 100.
        dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(2);
        seen << dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("4"));
        seen << dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))->text();
        rova::test::screenshotIfAsked(dialog, QStringLiteral("value-calculator"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", "MnKakeP"));
    EXPECT_EQ(seen,
        (QStringList{QStringLiteral("単価・原価計算（歩掛×）"), QStringLiteral("＝"),
            QStringLiteral("2.5"), QStringLiteral("10")}));
    db::Table& lines = window.document().lines();
    // The price takes 10, and the amount becomes 10 × 2 = 20.
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("10"));
    EXPECT_EQ(lines.field(fld::fKin).asString(), QStringLiteral("20")) << "the amount follows";
    // Cancels the edit the calculator left and clears the modified flag.
    lines.cancel();
    window.document().setModified(false);
}

/// Clicks OK of `dialog` after `fill` filled it; the messages OK shows are left to the test.
int confirm(QDialog& dialog, const std::function<void()>& fill)
{
    // `fill` runs before the click so that OK sees the new texts; the result returned is what the
    // handler hands back.
    fill();
    dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    return dialog.result();
}

/// The key `key` (with `modifiers`) pressed in the box that has the focus in `dialog`.
void press(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends the key to whichever widget has focus, so the dialog must be shown and a box focused
    // first.
    QTest::keyClick(dialog.focusWidget(), key, modifiers);
}

// 金額×％ as a user types it: Tab leaves the amount for the percentage and Shift+Tab comes
// back, Ctrl+A selects the amount so that what is typed replaces it; the result follows.
TEST_F(ValueCalculatorTest, TabLeavesANumberBoxAndCtrlASelectsItsText)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openLines({testLine(0, 1, 5001, "2", "100")}, "金額.qi6");
    selectPriceColumn(window);
    QStringList seen;
    ui.dialogs().on("FrmKei3", [&](QDialog& dialog) {
        const auto text = [&](const char* name) {
            return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        // Shown and focused first, because keyClicks and press both go to the focus widget.
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setFocus();
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("5000"));
        // Tab moves to Edit2, where 12 makes Edit3 show 5000 × 12 % = 600.
        press(dialog, Qt::Key_Tab);
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("12"));
        seen << text("Edit1") << text("Edit2") << text("Edit3");
        press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        // Ctrl+A selects all of Edit1, so 3000 replaces 5000 instead of being appended, and the
        // result becomes 3000 × 12 % = 360.
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("3000"));
        seen << text("Edit1") << text("Edit2") << text("Edit3");
        // Rejected, so no value reaches the cell; the test cancels the edit afterwards.
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", "MnKinP"));
    EXPECT_EQ(seen, (QStringList{"5000", "12", "600", "3000", "12", "360"}));
    window.document().lines().cancel();
    window.document().setModified(false);
}

TEST_F(ValueCalculatorTest, RangeTotalAndLabourCalculatorsGiveTheSelectedCellTheirResult)
{
    rova::test::UiScript ui;
    formats::Row first = testLine(0, 1, 5001, "2", "100");
    first.set(fld::fKake, 0.5);
    formats::Row second = testLine(0, 2, 5002, "1", "300");
    second.set(fld::fKake, 0.25);
    EstimateEditor& window
        = openLines({first, second, testLine(0, 3, 5003, "1", "0")}, "計算.qi6");
    db::Table& lines = window.document().lines();
    ASSERT_TRUE(lines.findKey({window.key(), 0, 3}));
    selectPriceColumn(window);
    const auto run = [&](const char* name) {
        ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", name)) << name;
    };
    const auto edit = [](QDialog& dialog, const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };

    ui.dialogs().on("FrmHani1", [&](QDialog& dialog) {
        return confirm(dialog, [&] {
            edit(dialog, "Edit1")->setText(QStringLiteral("1"));
            edit(dialog, "Edit2")->setText(QStringLiteral("2"));
        });
    });
    ui.dialogs().on("FrmKei1", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LSu"))->text(), QStringLiteral("500"));
        return confirm(dialog, [&] {
            edit(dialog, "Edit3")->setText(QStringLiteral("10"));
            rova::test::screenshotIfAsked(dialog, QStringLiteral("range-calculator"));
        });
    });
    run("MnHaniP");
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("50"));
    lines.post();

    ui.dialogs().on("FrmKei2", [&](QDialog& dialog) {
        EXPECT_EQ(edit(dialog, "Edit1")->text(), QStringLiteral("500"))
            << "the line itself left out";
        return confirm(dialog, [&] {
            edit(dialog, "Edit3")->setText(QStringLiteral("20"));
            rova::test::screenshotIfAsked(dialog, QStringLiteral("total-calculator"));
        });
    });
    run("MnKei");
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("100"));
    lines.post();

    ui.dialogs().on("FrmRoum1", [&](QDialog& dialog) {
        // Edit1 shows the labour factor sum, 2 × 0.5 + 1 × 0.25 = 1.25, to four decimals.
        EXPECT_EQ(edit(dialog, "Edit1")->text(), QStringLiteral("1.2500"));
        // The Ok answer is set before the refused confirm. That confirm shows one message, and the
        // same dialog is then confirmed again with a number.
        ui.answer(ui::MsgResult::Ok);
        confirm(dialog, [&] { edit(dialog, "Edit2")->setText(QStringLiteral("2千")); });
        EXPECT_EQ(ui.messages().size(), 1u) << "a labour rate that is no number is refused";
        return confirm(dialog, [&] {
            edit(dialog, "Edit2")->setText(QStringLiteral("2000"));
            rova::test::screenshotIfAsked(dialog, QStringLiteral("labour-cost"));
        });
    });
    run("MnRoum");
    // A rate of 2000 gives 1.25 × 2000 = 2500 as the price, and the rate itself goes to fRouTan.
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("2500"));
    EXPECT_EQ(lines.field(fld::fRouTan).asFloat(), 2000);
    lines.cancel();
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
