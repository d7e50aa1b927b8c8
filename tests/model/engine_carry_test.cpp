// The one carry rule of reference lines on every path, the consistency check over every total,
// the one quantity rule of link quantities and amounts beyond the money range.

#include "engine/enginefixture.h"

#include "model/engine/decimaltext.h"
#include "model/engine/lineamountrule.h"
#include "model/engine/totalsconsistency.h"
#include "model/engine/totalsrules.h"
#include "model/moneyoutofrange.h"

#include <functional>
#include <limits>
#include <tuple>

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

/// Sub-item 1 under a top-level reference of quantity 1.5: an item line of 3330 (labour
/// factor 0.12345), its tax line (10 %: 333) and a payment of 333. Amount
/// rounding truncates, tax rounding rounds half away from zero, so 1.5 x 333 = 499.5 is 500
/// as tax and 499 as payments.
class CarryTest : public EngineTest {
public:
    CarryTest()
    {
        context.amountRounding = RoundingMode::TowardZero;
        context.taxRounding = RoundingMode::HalfAwayFromZero;
    }

    void buildEstimate(int nyuKu = 0)
    {
        build.header(nyuKu);
        build.subItem(0, 1, 1.5);
        LineRow item = build.item(1, 1001, 1, 3330);
        item.kake = 0.12345;
        tables.updateLine(item);
        build.tax(1, 1, 1);
        build.payment(1, 333);
        rollUpAll();
    }
};

TEST_F(CarryTest, TaxPaymentsAndLabourFactorsCarryAlikeOnEveryEnginePath)
{
    buildEstimate();
    const LineRow rolled = lineAt(0, 1);
    EXPECT_EQ(rolled.mKake[0], 500); // tax: 499.5 by the tax rounding
    EXPECT_EQ(rolled.tanStr, QStringLiteral("499")); // payments: by the amount rounding
    EXPECT_EQ(rolled.amounts[0], 4995 + 499); // 1.5 x (3330 + 333), truncated
    EXPECT_EQ(rolled.masTan, toCurrencyValue(rolled.masTan)); // four decimals at most
    EXPECT_NEAR(rolled.masTan, 0.185175, 0.0001);
    const HeaderRow header = headerRow();
    EXPECT_EQ(header.totals[P::Tax], 500);
    EXPECT_EQ(header.totals[P::Payments], 499);

    // The whole recalculation and the conversion of labour-factor totals carry the same.
    whole().RecalcWholeEstimate();
    whole().ConvertLabourFactorTotals();
    const LineRow recalculated = lineAt(0, 1);
    EXPECT_EQ(carriedValues(recalculated).values(), carriedValues(rolled).values());
    EXPECT_EQ(headerRow().totals.values(), header.totals.values());
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
}

TEST_F(CarryTest, TheConsistencyCheckComparesEveryTotal)
{
    using Change = std::function<void(CarryTest&)>;
    // A reference line that carried by another rule, the header summed from it.
    auto changeReference = [](std::function<void(LineRow&)> change) -> Change {
        return [change](CarryTest& t) {
            LineRow line = t.lineAt(0, 1);
            change(line);
            t.tables.updateLine(line);
            t.rollup().RecalcWorkItemTotals(0);
        };
    };
    auto changeItem = [](int kouNo, int position) -> Change {
        return [kouNo, position](CarryTest& t) {
            WorkItemRow row = t.itemAt(kouNo);
            row.totals[position] += 1;
            t.tables.updateWorkItem(row);
        };
    };
    auto changeHeader = [](int position) -> Change {
        return [position](CarryTest& t) {
            HeaderRow row = t.headerRow();
            row.totals[position] += 0.001;
            t.tables.updateHeader(row);
        };
    };
    auto addItem = [](int flg) -> Change {
        return [flg](CarryTest& t) {
            WorkItemRow row;
            row.misNo = t.context.misNo;
            row.kouNo = 7;
            row.flg = flg;
            row.oKouNo = flg ? 0 : DetachedParentNo;
            t.tables.appendWorkItem(row);
            t.build.item(7, 1001, 1, 100);
        };
    };
    struct Case {
        const char* name;
        Change change;
        int expected;
        int nyuKu = 0;
    };
    const Case cases[] = {
        {"consistent", [](CarryTest&) {}, -1},
        {"carried tax rounded by the amount rounding",
            changeReference([](LineRow& l) { l.mKake[0] = 499; }), 1},
        {"carried payments at four decimals",
            changeReference([](LineRow& l) { l.tanStr = QStringLiteral("499.5"); }), 1},
        {"carried labour factor off", changeReference([](LineRow& l) { l.masTan += 0.001; }), 1},
        {"carried material", changeReference([](LineRow& l) { l.amounts[P::Material] += 1; }), 1},
        {"unit price", changeReference([](LineRow& l) { l.mTan = QStringLiteral("3664"); }), 1},
        {"work item's stored material", changeItem(1, P::Material), 1},
        {"work item's stored tax", changeItem(1, P::Tax), 1},
        {"header tax", changeHeader(P::Tax), 0},
        {"header labour factor", changeHeader(P::LabourFactorEstimate), 0},
        {"header payments", changeHeader(P::Payments), 0},
        {"header payments entered by hand", changeHeader(P::Payments), -1, 1},
        {"attached work item no reference reaches: in no total", addItem(1), -1},
        {"its stale reference to a work item of the tree",
            [&](CarryTest& t) {
                addItem(1)(t);
                t.build.reference(7, 1, 2);
            },
            -1},
        {"detached work item", addItem(0), -1},
    };
    for (const Case& c : cases) {
        tables = MemoryEstimateTables();
        buildEstimate(c.nyuKu);
        c.change(*this);
        EXPECT_EQ(whole().FindInconsistentWorkItem(), c.expected) << c.name;
    }
    EXPECT_TRUE(services.warnings.isEmpty());
}

// An estimate carried under another amount rounding than the installation's now (saved before
// the setting changed, opened after): the check before printing judges the figures stored and
// finds them agreeing; judged at today's settings, as the wholeness check does, they are not.
TEST_F(CarryTest, TheCheckJudgesTheCarryAsStoredUnderAnotherAmountRounding)
{
    buildEstimate(); // 1.5 x 3663 = 5494.5 carried as 5494
    for (const RoundingMode now : {RoundingMode::HalfAwayFromZero, RoundingMode::AwayFromZero}) {
        context.amountRounding = now;
        EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
        EXPECT_EQ(
            TotalsConsistency(scope(), CarriedFigures::AtTheContext).FindInconsistentWorkItem(), 1);
    }
    LineRow reference = lineAt(0, 1);
    reference.amounts[P::Amount] = 5493; // no rounding of 5494.5
    tables.updateLine(reference);
    rollup().RecalcWorkItemTotals(0);
    EXPECT_EQ(whole().FindInconsistentWorkItem(), 1);
    EXPECT_TRUE(services.warnings.isEmpty());
}

TEST_F(EngineTest, LinkQuantitiesFollowTheCostModeLikeTheCarriedTotals)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        tables = MemoryEstimateTables();
        context.costCalcMode = CostBasis(mode);
        build.header();
        build.subItem(0, 2, 3, {}, 2); // estimate quantity 3, cost quantity 2
        build.subItem(2, 5, 1.5, {}, 4);
        LineRow compound = build.item(5, 1001, 1, 100, 0, 100, LineCompound);
        compound.kake = 0.5;
        tables.updateLine(compound);
        rollUpAll();
        const TotalsVector rolled = headerRow().totals;

        double costQuantity = 1;
        double estimateQuantity = 1;
        whole().MultiplyLinkQuantities(5, {}, costQuantity, estimateQuantity);
        EXPECT_EQ(estimateQuantity, 4.5);
        EXPECT_EQ(costQuantity, mode == 1 ? 8 : 4.5);
        // The cost-side labour-factor total of the compound line rises by the same quantities.
        EXPECT_EQ(rolled[P::LabourFactorAllCost], 0.5 * costQuantity);
        whole().ConvertLabourFactorTotals();
        EXPECT_EQ(headerRow().totals[P::LabourFactorAllCost], 0.5 * costQuantity);
        EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
    }
}

TEST(MoneyRange, ConversionsRefuseAValueOutsideTheMoneyRange)
{
    const double tooLarge = 1e16;
    const std::vector<std::pair<const char*, std::function<void()>>> conversions = {
        {"decimalText", [&] { decimalText(tooLarge); }},
        {"toCurrencyValue", [&] { toCurrencyValue(-tooLarge); }},
        {"roundWhole", [&] { roundWhole(RoundingMode::HalfAwayFromZero, tooLarge); }},
        {"roundDigits", [&] { roundDigits(RoundingMode::TowardZero, 2, tooLarge); }},
        {"RoundWithPercent",
            [] {
                RoundWithPercent(RoundingMode::HalfAwayFromZero, 0, 10,
                    Currency::fromScaled(std::numeric_limits<std::int64_t>::max()));
            }},
    };
    for (const auto& [name, convert] : conversions)
        EXPECT_THROW(convert(), MoneyOutOfRange) << name;
    EXPECT_EQ(decimalText(922337203685477.0), QStringLiteral("922337203685477"));
    EXPECT_EQ(
        MoneyOutOfRange(1e16).what(), std::string("金額 10,000,000,000,000,000 は大きすぎます"));
    EXPECT_EQ(MoneyOutOfRange(-1234567e10).what(),
        std::string("金額 -12,345,670,000,000,000 は大きすぎます"));
}

// A product beyond the range is refused with every digit of it and the figure it is: the amount
// a reference line of an eleven-digit quantity carries of a thirteen-digit sub-item, a line's
// tax-included amount, a tax-included total.
TEST_F(EngineTest, AProductBeyondTheRangeIsNamedExactly)
{
    const auto refusal = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const MoneyOutOfRange& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    build.header();
    build.subItem(0, 1, 1);
    build.item(1, 1001, 1, 9999999999999);
    rollUpAll();
    LineRow reference = lineAt(0, 1);
    reference.mSu = QStringLiteral("99999999999");
    tables.updateLine(reference);
    EXPECT_EQ(refusal([&] { rollup().RecalcWorkItemTotals(1); }),
        u"金額 999,999,999,989,900,000,000,001 は大きすぎます");

    LineRow line = lineAt(1, 1);
    line.mSu = QStringLiteral("100000");
    line.mTan = QStringLiteral("8999991000"); // 899,999,100,000,000 fits
    line.souTan = 9899990100;
    EXPECT_EQ(refusal([&] { computeLineAmounts(line, context); }),
        u"税込金額 989,999,010,000,000 は大きすぎます");
    TotalsVector totals;
    totals[P::TaxIncluded] = 1e15;
    EXPECT_EQ(refusal([&] { totals.checkMoneyRange(); }),
        u"税込金額 1,000,000,000,000,000 は大きすぎます");
}

// A text field keeps a cut number, so a number its field cannot hold whole is refused; a
// field of width 0 holds any length.
TEST(MoneyRange, ADecimalTextMustFitItsFieldWhole)
{
    EXPECT_EQ(decimalTextWithin(-1234567890.5, 13), QStringLiteral("-1234567890.5"));
    EXPECT_THROW(decimalTextWithin(10000000000000.0, 13), MoneyOutOfRange);
    EXPECT_THROW(decimalTextWithin(-123456789012.5, 13), MoneyOutOfRange);
    EXPECT_EQ(decimalTextWithin(10000000000000.0, 0), QStringLiteral("10000000000000"));
}

TEST_F(EngineTest, ATotalBeyondTheMoneyRangeIsRefusedAndTheOldTotalsStay)
{
    const double large = 600000000000000; // 6e14: two of them leave the money range
    // The most a sub-item may total: its reference line's unit price holds thirteen digits.
    const double subItem = 9999999999999;
    auto stored = [this] {
        return std::tuple(headerRow().totals.values(), itemAt(1).totals.values(),
            carriedValues(lineAt(0, 2)).values());
    };
    struct Case {
        const char* name;
        int recalculated;
        std::function<void(EngineTest&)> change;
    };
    const Case cases[] = {
        {"header", 0, [&](EngineTest& t) { t.build.item(0, 1002, 1, large); }},
        {"work item and reference", 1, [&](EngineTest& t) { t.build.item(1, 1002, 1, large); }},
        {"carried through the quantity", 1,
            [&](EngineTest& t) {
                LineRow reference = t.lineAt(0, 2);
                reference.mSu = QStringLiteral("40");
                t.tables.updateLine(reference);
            }},
    };
    for (const Case& c : cases) {
        tables = MemoryEstimateTables();
        build.header();
        build.item(0, 1001, 1, large - subItem);
        build.subItem(0, 1, 1);
        build.item(1, 1001, 1, subItem);
        rollUpAll();
        const auto before = stored();
        EXPECT_EQ(headerRow().totals[P::Amount], large) << c.name;
        c.change(*this);
        EXPECT_THROW(rollup().RecalcWorkItemTotals(c.recalculated), MoneyOutOfRange) << c.name;
        EXPECT_EQ(stored(), before) << c.name;
        EXPECT_EQ(tables.transactionDepth(), 0) << c.name;
    }

    tables = MemoryEstimateTables();
    build.header();
    build.item(0, 1001, 1, large);
    build.item(0, 1002, 1, large);
    LineRow subtotal = build.subtotal(0, 1, 2);
    EXPECT_THROW(TotalsRollup::CalcSubtotalLine(
                     subtotal, tables.lines(context.misNo, 0), 2, 1, subtotal.gyoNo),
        MoneyOutOfRange);
}

} // namespace
} // namespace rova::test
