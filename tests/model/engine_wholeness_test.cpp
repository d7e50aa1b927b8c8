// The rule of a whole line (the settling step) and of a whole estimate, and the roll-up of tax
// lines whose ranges hold one another and of a subtotal over a reference line.

#include "engine/enginefixture.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatewholeness.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linesettling.h"

namespace rova::test {
namespace {

using namespace rova::model;

/// An item line of quantity `quantity` at the unit price `price` and the tax-included price
/// `taxIncluded`, its amounts as given.
LineRow itemLine(const char* quantity, const char* price, double taxIncluded, double amount,
    double taxIncludedAmount, int kind = LineNormal)
{
    LineRow line;
    line.hinCD = QStringLiteral("5001");
    line.gyoKu = kind;
    line.hinsyu = 100;
    line.mSu = line.gSu = QString::fromLatin1(quantity);
    line.mTan = QString::fromLatin1(price);
    line.mGen = QStringLiteral("0");
    line.souTan = taxIncluded;
    line.amounts[0] = line.amounts[2] = amount;
    line.souKin = taxIncludedAmount;
    return line;
}

QStringList fieldsOf(const UnwholeList& unwhole)
{
    QStringList fields;
    for (const Unwhole& u : unwhole)
        fields << QStringLiteral("%1 %2>%3").arg(u.field, u.held, u.whole);
    return fields;
}

TEST(LineSettlingTest, SettlesThePairTheAmountsAndAPriceTextLine)
{
    EstimateContext context;
    context.taxRate = 10;
    context.taxMode = TaxMode::Included;
    const LineSettling settling(context);
    struct Case {
        const char* name;
        LineRow line;
        QStringList unwhole;
    } const cases[] = {
        {"whole", itemLine("2", "200", 220, 400, 440), {}},
        {"a tax-included amount left at the old price", itemLine("1", "200", 220, 200, 110),
            {"fSouKin 110>220"}},
        {"a disagreeing pair follows the tax-included price of tax mode 3",
            itemLine("1", "150", 220, 150, 220), {"fMTan 150>200", "fKin 150>200", "fZai 150>200"}},
        {"a price alone is completed", itemLine("1", "200", 0, 200, 0),
            {"fSouTan 0>220", "fSouKin 0>220"}},
        {"a price-text line holds no price", itemLine("2", "1000", 1100, 2000, 2200, LinePriceText),
            {"fMTan 1000>0", "fSouTan 1100>0", "fKin 2000>0", "fZai 2000>0", "fSouKin 2200>0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fieldsOf(settling.unwhole(c.line)), c.unwhole);
        LineRow settled = c.line;
        EXPECT_EQ(settling.settle(settled), !c.unwhole.isEmpty());
        EXPECT_TRUE(settling.unwhole(settled).empty()) << "settled once is whole";
    }
}

TEST(LineSettlingTest, LeavesTheLinesOtherLinesGiveTheirValues)
{
    EstimateContext context;
    context.taxRate = 10;
    LineRow reference = itemLine("2", "500", 0, 1, 0);
    reference.hinCD = QStringLiteral("12");
    LineRow tax = itemLine("1", "0", 0, 77, 0, LineTax);
    tax.hinCD = QStringLiteral("91002");
    LineRow formula = itemLine("1", "100", 0, 5, 0, LineFormula);
    LineRow noCode = itemLine("1", "100", 0, 5, 0);
    noCode.hinCD.clear();
    for (LineRow line : {reference, tax, formula, noCode}) {
        EXPECT_FALSE(LineSettling::settles(line)) << line.hinCD.toStdString() << line.gyoKu;
        EXPECT_FALSE(LineSettling(context).settle(line));
    }
}

class EstimateWholenessTest : public EngineTest {
protected:
    EstimateWholenessTest()
    {
        build.header();
        build.item(0, 5001, 2, 1000);
        build.subItem(0, 1, 3);
        build.item(1, 5002, 4, 250);
        build.item(1, 5003, 1, 99.5);
        build.tax(0, 1, 2);
        build.subtotal(0, 1, 3);
        settleEveryLine();
        rollUpAll();
    }

    /// Every line as the settling step leaves it (the builder gives no tax-included prices).
    void settleEveryLine()
    {
        const LineSettling settling(context);
        for (const int kouNo : {0, 1})
            for (LineRow line : tables.lines(context.misNo, kouNo))
                if (settling.settle(line))
                    tables.updateLine(line);
    }

    QStringList unwhole() { return textsOf(EstimateWholeness(scope()).find()); }

    static QStringList textsOf(const UnwholeList& list)
    {
        QStringList texts;
        for (const Unwhole& u : list)
            texts << u.text();
        return texts;
    }

    void store(int kouNo, int gyoNo, const std::function<void(LineRow&)>& change)
    {
        LineRow line = lineAt(kouNo, gyoNo);
        change(line);
        tables.updateLine(line);
    }

    /// A new quantity posted as the editor posts it: the line settled, then its range lines
    /// and the roll-up.
    void post(int kouNo, int gyoNo, const char* quantity)
    {
        store(kouNo, gyoNo, [&](LineRow& l) {
            l.mSu = l.gSu = QString::fromLatin1(quantity);
            LineSettling(context).settle(l);
        });
        rollup().RecalcSubtotalAndTaxLines(kouNo);
        rollup().RecalcWorkItemTotals(kouNo);
    }
};

TEST_F(EstimateWholenessTest, AnEstimateRolledUpFromWholeLinesIsWhole)
{
    EXPECT_EQ(unwhole(), QStringList());
}

TEST_F(EstimateWholenessTest, NamesEachValueThatIsNotWhole)
{
    const double tax = lineAt(0, 3).amounts[0];
    const double taxIncludedAmount = lineAt(1, 1).souKin;
    ASSERT_EQ(taxIncludedAmount, 1100);
    store(1, 1, [](LineRow& l) { l.souKin = 1; });
    store(0, 3, [](LineRow& l) { l.amounts[0] += 1; }); // the tax line's tax
    EXPECT_EQ(unwhole(),
        (QStringList{QStringLiteral("line 0:3 fKin %1, whole %2").arg(tax + 1).arg(tax),
            "line 1:1 fSouKin 1, whole 1100", "header totals"}))
        << "the lines in work-item order, then the first totals that disagree";
}

TEST_F(EstimateWholenessTest, NamesALineWhoseAmountsWouldLeaveTheMoneyRange)
{
    store(1, 2, [](LineRow& l) { l.mSu = l.gSu = QStringLiteral("999999.999"); });
    store(1, 2, [](LineRow& l) { l.mTan = QStringLiteral("9999999999.9"); });
    const UnwholeList found = EstimateWholeness(scope()).find();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().gyoNo, 2);
    EXPECT_EQ(found.front().field, QStringLiteral("amounts"));
}

// A tax line over the lines of another tax line taxes the lines of kinds 0 to 3 only: when the
// sub-item below changes, its base follows the reference line's amount, not the other tax.
TEST_F(EstimateWholenessTest, TaxLinesHoldingOneAnotherFollowAChangeBelowThem)
{
    build.tax(0, 1, 3); // line 5: lines 1 and 2, and the tax line 3
    settleEveryLine();
    rollUpAll();
    ASSERT_EQ(unwhole(), QStringList());
    post(1, 1, "40");
    EXPECT_EQ(lineAt(0, 5).masTan, lineAt(0, 3).masTan);
    EXPECT_EQ(unwhole(), QStringList());
}

// A subtotal over a reference line takes the change of everything the line carries up, its
// list-price amount as well (it kept the list-price amount of before until the next 再計算).
TEST_F(EstimateWholenessTest, ASubtotalFollowsTheListPriceAReferenceLineCarries)
{
    store(1, 1, [](LineRow& l) { l.teiTan = 300; });
    post(1, 1, "5");
    EXPECT_EQ(lineAt(0, 2).teiKin, 4500) << "3 × 5 × 300";
    EXPECT_EQ(lineAt(0, 4).teiKin, 4500);
    EXPECT_EQ(unwhole(), QStringList());
}

} // namespace
} // namespace rova::test
