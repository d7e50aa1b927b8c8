/*
 * Tests LineAmounts, which prices an estimate line. The static computeAmounts works on a bare
 * LineRow with an optional work-item row and an EstimateContext, so rounding, cost basis and
 * reference lines are checked without tables. The fixture then wires LineAmounts to the line and
 * work-item tables, the three closed masters through LineMasters, a context and services. Against
 * these it checks that CalcLineAmounts, CalcCompoundPrice, the compound price dialog and
 * DefaultCodeForLine read and write the current line.
 */
#include "features/editor/posting/lineamounts.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/linemasters.h"
#include "features/editor/ranges/compoundpricedialog.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/editortables.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;
using model::LineRow;
using rova::editor::test::setField;

namespace {

// Builds an ordinary item line with the same quantity in mSu and gSu, so cost and amount share one
// quantity unless a test overrides gSu.
LineRow itemLine(const char* quantity, const char* price)
{
    LineRow line;
    line.hinCD = QStringLiteral("5001");
    line.mSu = QString::fromLatin1(quantity);
    line.gSu = QString::fromLatin1(quantity);
    line.mTan = QString::fromLatin1(price);
    return line;
}

TEST(LineAmountsCompute, AmountRoundingModes)
{
    struct Case {
        int mode;
        double amount;
    };
    // 2.5 × 1234.5 = 3086.25: modes 1 and 2 give 3086, and mode 3 rounds the fraction up to 3087.
    for (const Case c : {Case{1, 3086}, Case{2, 3086}, Case{3, 3087}}) {
        model::EstimateContext context;
        context.amountRounding = model::RoundingMode(c.mode);
        LineRow line = itemLine("2.5", "1234.5");
        LineAmounts::computeAmounts(line, nullptr, context);
        EXPECT_EQ(line.amounts[0], c.amount) << "mode " << c.mode;
    }
}

TEST(LineAmountsCompute, CostQuantityFollowsCostCalcMode)
{
    // With mGen 100, mode 1 costs gSu 2 × 100 = 200 and mode 2 costs mSu 3 × 100 = 300.
    for (const auto& [mode, cost] : {std::pair{1, 200.0}, std::pair{2, 300.0}}) {
        model::EstimateContext context;
        context.costCalcMode = model::CostBasis(mode);
        LineRow line = itemLine("3", "0");
        line.gSu = QStringLiteral("2");
        line.mGen = QStringLiteral("100");
        LineAmounts::computeAmounts(line, nullptr, context);
        EXPECT_EQ(line.amounts[1], cost) << "mode " << mode;
    }
}

TEST(LineAmountsCompute, ReferenceLineCarriesSubItemTotalsByQuantity)
{
    model::WorkItemRow item;
    item.totals[model::TotalsVector::Amount] = 10000;
    item.totals[model::TotalsVector::Material] = 4000;
    item.totals[model::TotalsVector::MaterialCost] = 3000;
    item.totals[model::TotalsVector::Labour] = 6000;
    item.totals[model::TotalsVector::Tax] = 1000;
    item.totals[model::TotalsVector::Payments] = 12.34567;
    item.totals[model::TotalsVector::LabourFactorEstimate] = 0.5;
    // Material cost scales by gSu 3 × 3000 = 9000 in mode 1 and by mSu 2 × 3000 = 6000 in mode 2,
    // while the other totals scale by mSu 2 in both modes.
    for (const auto& [mode, materialCost] : {std::pair{1, 9000.0}, std::pair{2, 6000.0}}) {
        model::EstimateContext context;
        context.costCalcMode = model::CostBasis(mode);
        LineRow line = itemLine("2", "0"); // the unit price comes from the sub-item
        line.hinCD = QStringLiteral("12");
        line.gSu = QStringLiteral("3");
        LineAmounts::computeAmounts(line, &item, context);
        EXPECT_EQ(line.mTan, QStringLiteral("10000"));
        EXPECT_EQ(line.amounts[0], 20000);
        EXPECT_EQ(line.amounts[model::TotalsVector::Material], 8000);
        EXPECT_EQ(line.amounts[model::TotalsVector::MaterialCost], materialCost);
        EXPECT_EQ(line.amounts[model::TotalsVector::Labour], 12000);
        // 2000 is mSu 2 times the sub-item's tax total of 1000.
        EXPECT_EQ(line.mKake[0], 2000);
        EXPECT_EQ(line.masTan, 1.0);
        EXPECT_EQ(line.tanStr, QStringLiteral("25")); // 24.69134 by the amount rounding
    }
}

TEST(LineAmountsCompute, ItemLineIsSplitIntoCostClassesAndEmptyCodeIsLeftAlone)
{
    model::EstimateContext context;
    LineRow line = itemLine("2", "500");
    line.hinsyu = 120; // a material kind
    LineAmounts::computeAmounts(line, nullptr, context);
    // As a material kind, the whole 2 × 500 = 1000 lands in the Material class.
    EXPECT_EQ(line.amounts[model::TotalsVector::Material], 1000);

    LineRow empty = itemLine("2", "500");
    empty.hinCD.clear();
    LineAmounts::computeAmounts(empty, nullptr, context);
    // A line with no item code is not priced, so its amount stays 0.
    EXPECT_EQ(empty.amounts[0], 0);
}

TEST(LineAmountsCompute, LabourClassLetterReplacesT)
{
    // Every T is replaced by the letter for the labour class, and class 0 leaves the formula as it
    // is.
    EXPECT_EQ(LineAmounts::withLabourClass(QStringLiteral("A*T"), 3), QStringLiteral("A*Q"));
    EXPECT_EQ(LineAmounts::withLabourClass(QStringLiteral("A*T+T"), 1), QStringLiteral("A*C+C"));
    EXPECT_EQ(LineAmounts::withLabourClass(QStringLiteral("A*T"), 0), QStringLiteral("A*T"));
}

/// The line and work-item tables of an editor with the three masters the routines read.
class LineAmountsTest : public ::testing::Test {
protected:
    LineAmountsTest()
        : lines(tables.table(schema::kLinesTable))
        , workItems(tables.table(schema::kWorkItemsTable))
        , masters(tables.closedTable(schema::kItemKindsTable),
              tables.closedTable(schema::kCompoundFormulasTable),
              tables.closedTable(schema::kClassificationsTable))
        , amounts(lines, workItems, masters, context, services)
    {
        // Matches the misNo carried by the appended lines and work items; taxRate 10 drives the
        // tax-inclusive price checked in the compound test.
        context.misNo = QStringLiteral("FrmMis");
        context.taxRate = 10;
        context.unitPriceDecimals = 1;
    }

    // Adds a line of kou 0, row 1, putting the quantity into both mSu and gSu.
    void appendLine(const char* code, const char* quantity, const char* price)
    {
        lines.append();
        setField(lines, fld::fMisNo, "FrmMis");
        setField(lines, fld::fKouNo, 0);
        setField(lines, fld::fGyoNo, 1);
        setField(lines, fld::fHinCD, code);
        setField(lines, fld::fMSu, quantity);
        setField(lines, fld::fGSu, quantity);
        setField(lines, fld::fMTan, price);
    }

    QString text(const char* field) { return lines.field(QLatin1String(field)).asString(); }
    double number(const char* field) { return lines.field(QLatin1String(field)).asFloat(); }

    editor::test::EditorTables tables;
    model::EstimateContext context;
    model::EngineServices services;
    db::Table& lines;
    db::Table& workItems;
    LineMasters masters;
    LineAmounts amounts;
};

TEST_F(LineAmountsTest, QuantityValidationSeesTheProposedQuantity)
{
    appendLine("5001", "1", "1234.5");
    db::Field& quantity = lines.field(fld::fMSu);
    // The handler runs while 2.5 is only proposed; Kin 3086 (2.5 × 1234.5 rounded) shows that
    // CalcLineAmounts already reads the new quantity, not the stored 1.
    quantity.events().onValidate = [this](db::Field&) { amounts.CalcLineAmounts(); };

    quantity.setAsString(QStringLiteral("2.5"));

    EXPECT_EQ(text(fld::fKin), QStringLiteral("3086"));
}

TEST_F(LineAmountsTest, ReferenceLineReadsTheWorkItemOfItsCode)
{
    // The work item's kouNo 12 matches the line code "12", so the line takes its totals by
    // quantity: 2 × 10000, 2 × 4000 and 2 × 6000.
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, "FrmMis"}, {fld::fKouNo, 12}, {fld::fTKin, 10000.0}, {fld::fTZai, 4000.0},
            {fld::fTRou, 6000.0}});
    appendLine("12", "2", "0");

    amounts.CalcLineAmounts();

    EXPECT_EQ(text(fld::fKin), QStringLiteral("20000"));
    EXPECT_EQ(number(fld::fZai), 8000);
    EXPECT_EQ(number(fld::fRoumu), 12000);
}

TEST_F(LineAmountsTest, ReferenceToMissingWorkItemKeepsItsBreakdown)
{
    // No work item has kouNo 13, so the line is priced as 2 × 100 = 200 and its typed material of
    // 77 is kept.
    appendLine("13", "2", "100");
    setField(lines, fld::fZai, 77.0);

    amounts.CalcLineAmounts();

    EXPECT_EQ(text(fld::fKin), QStringLiteral("200"));
    EXPECT_EQ(number(fld::fZai), 77);
}

TEST_F(LineAmountsTest, CompoundPriceFromTheFormulaOfTheItemKind)
{
    // Kind 500 points at formula 7, whose first formula uses B and the labour letter T.
    tables.append(schema::kItemKindsTable, {{fld::fCD, 500}, {fld::fFTanCD, 7}});
    tables.append(
        schema::kCompoundFormulasTable, {{fld::fCD, 7}, {fld::fSiki1, "B*2+T"}, {fld::fSiki2, ""}});
    appendLine("5001", "1", "0");
    setField(lines, fld::fHinsyu, 500);
    setField(lines, fld::fMGen, "300");
    setField(lines, fld::fKake1, 0);

    amounts.CalcCompoundPrice(2);

    // T stays unknown with labour class 0: the evaluator refuses the formula and gives 0.
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("0"));
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("300"));

    // Labour class 2 makes T known, so 300 × 2 + 10 = 610, and SouTan adds the 10% tax: 610 × 1.1
    // = 671.
    setField(lines, fld::fKake1, 2);
    setField(lines, fld::fMKake2, 10.0);
    setField(lines, fld::fKake, 10.0);
    amounts.CalcCompoundPrice(2);
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("610"));
    EXPECT_EQ(number(fld::fSouTan), 671);
}

TEST_F(LineAmountsTest, LineWithoutCompoundFormulaKeepsItsPrices)
{
    appendLine("5001", "1", "250");
    // Kind 501 has no item-kind row, so no formula is found and the typed 250 stays.
    setField(lines, fld::fHinsyu, 501);

    amounts.CalcCompoundPrice(0);

    EXPECT_EQ(text(fld::fMTan), QStringLiteral("250"));
}

// 複合単価に変更: the value from the master or the typed values; a kind without compound
// price gives no value and says so.
TEST_F(LineAmountsTest, CompoundPriceDialogComputesWithoutChangingTheLine)
{
    tables.append(schema::kItemKindsTable, {{fld::fCD, 500}, {fld::fFTanCD, 7}});
    tables.append(schema::kCompoundFormulasTable,
        {{fld::fCD, 7}, {fld::fSiki1, "A*2"}, {fld::fSiki2, "B*3"}});
    appendLine("5001", "1", "100");
    setField(lines, fld::fHinsyu, 500);
    setField(lines, fld::fMasTan, 40.0);
    setField(lines, fld::fMGen, "30");
    rova::test::UiScript ui;
    // Scripts the FrChgFuku dialog to check the named radio choice and press Button1, then asks
    // for the value for the price or the cost column.
    const auto run = [&ui, this](bool priceColumn, const char* choice) {
        ui.dialogs().on(QStringLiteral("FrChgFuku"), [choice](QDialog& dialog) {
            rova::test::namedChild<QRadioButton>(dialog, choice).setChecked(true);
            rova::test::namedChild<QPushButton>(dialog, "Button1").click();
            return dialog.result();
        });
        return CompoundPriceDialog::askCompoundValue(amounts, priceColumn);
    };
    // A*2 gives 200 with the typed price 100 and 80 with the master price 40; the cost column uses
    // B*3 with mGen 30, giving 90. None of these write to the line.
    EXPECT_EQ(run(true, "RgTanItem1"), 200.0) << "the typed price";
    EXPECT_EQ(run(true, "RgTanItem0"), 80.0) << "the master price";
    EXPECT_EQ(run(false, "RgTanItem1"), 90.0) << "the cost formula";
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("100"));

    setField(lines, fld::fHinsyu, 501);
    // A kind without a formula shows one message, answered Ok, and the dialog returns no value.
    ui.answer(ui::MsgResult::Ok);
    EXPECT_EQ(run(true, "RgTanItem1"), std::nullopt);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\nこの品種には複合単価の計算式がありません。\r\n値は変更されません。"));
}

TEST_F(LineAmountsTest, DefaultCodeSkipsTheItemFillAndTakesTheClassificationKind)
{
    tables.append(schema::kClassificationsTable, {{fld::fCD, 5}, {fld::fHinsyu, 350}});
    appendLine("", "1", "100");
    int validations = 0;
    lines.field(fld::fHinCD).events().onValidate = [&](db::Field&) { ++validations; };

    // Code 0 leaves the empty item code as it is.
    amounts.DefaultCodeForLine(0, 0);
    EXPECT_EQ(text(fld::fHinCD), QString());

    // The code is written without firing its validate handler, which is still installed
    // afterwards; the kind 350 comes from the classification row.
    amounts.DefaultCodeForLine(5003, 0);
    EXPECT_EQ(text(fld::fHinCD), QStringLiteral("5003"));
    EXPECT_EQ(lines.field(fld::fHinsyu).asInteger(), 350);
    EXPECT_EQ(validations, 0);
    EXPECT_TRUE(bool(lines.field(fld::fHinCD).events().onValidate));
}

TEST_F(LineAmountsTest, DefaultKindFromSettingsWins)
{
    tables.append(schema::kClassificationsTable, {{fld::fCD, 5}, {fld::fHinsyu, 350}});
    appendLine("", "1", "100");

    // A nonzero kind argument, 9901, overrides the classification's 350.
    amounts.DefaultCodeForLine(5003, 9901);

    EXPECT_EQ(lines.field(fld::fHinsyu).asInteger(), 9901);
}

} // namespace
