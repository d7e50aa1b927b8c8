// Compound unit prices, formula lines and the letter-bound evaluator.

#include "engine/enginefixture.h"

#include "model/engine/compoundprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/formulalineevaluation.h"
#include "model/engine/letterformula.h"

namespace rova::test {
namespace {

using namespace rova::model;

// Evaluates `formula` with the letter A worth 2 and B worth 10. Any other letter gets no value, so
// it is unknown to the evaluator. Warnings are recorded in `services`.
double evaluate(const QString& formula, RecordingServices& services)
{
    LetterFormula evaluator(
        [](QChar c) -> std::optional<double> {
            if (c == u'A')
                return 2;
            if (c == u'B')
                return 10;
            return std::nullopt;
        },
        CompoundDivisionByZeroMessage, services);
    return evaluator.evaluate(formula);
}

TEST(EngineLetterFormula, EvaluatesGroupsAndPrecedence)
{
    struct Case {
        const char* formula;
        double value;
    };
    // Operands and results come from the letters' values. For example, (A+B)*(B-A) is 12*8 = 96.
    // B/-A reads the minus after the slash as a sign, giving 10/-2 = -5.
    for (const Case c : {Case{"3+4*2", 11}, {"10/4-1", 1.5}, {"-2*3", -6}, {"((1+2))*3", 9},
             {"A*B+1", 21}, {"(A+B)*(B-A)", 96}, {"B/-A", -5}, {"1.5*A", 3}, {"0", 0}}) {
        RecordingServices services;
        EXPECT_DOUBLE_EQ(evaluate(QString::fromLatin1(c.formula), services), c.value) << c.formula;
        // A formula that reads well must leave no warning.
        EXPECT_TRUE(services.warnings.isEmpty()) << c.formula;
    }
}

TEST(EngineLetterFormula, DivisionByZeroZeroesOnlyItsStretch)
{
    RecordingServices services;
    // The zero divisor clears only the parenthesised group, and the 5 after it still adds. There
    // is one division warning.
    EXPECT_EQ(evaluate(QStringLiteral("(A/0)+5"), services), 5);
    EXPECT_EQ(services.warnings, QStringList{CompoundDivisionByZeroMessage.toString()});
    services.warnings.clear();
    // Without parentheses the whole expression gives 0, not 5. A further call warns again.
    EXPECT_EQ(evaluate(QStringLiteral("5+0/0"), services), 0);
    EXPECT_EQ(services.warnings.size(), 1);
}

TEST(EngineLetterFormula, UnreadableFormulasWarnAndGiveZero)
{
    // Eleven groups are unreadable, while the ten groups checked at the end still give 10.
    const QString elevenGroups = QStringLiteral("(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)");
    // Each case is unreadable: an unknown letter, two decimal points, unbalanced parentheses, a
    // trailing operator, two letters side by side, a letter followed by a digit, or a space. Each
    // one must give 0 and exactly one warning. That warning is the malformed message followed by
    // the formula text.
    for (const QString& formula : {QStringLiteral("A+N"), QStringLiteral("1..2"),
             QStringLiteral("(1+2"), QStringLiteral("1+2)"), QStringLiteral("2*"),
             QStringLiteral("AB"), QStringLiteral("Z0"), QStringLiteral("1 + 2"), elevenGroups}) {
        RecordingServices services;
        EXPECT_EQ(evaluate(formula, services), 0) << qPrintable(formula);
        ASSERT_EQ(services.warnings.size(), 1) << qPrintable(formula);
        EXPECT_TRUE(services.warnings[0].startsWith(MalformedFormulaMessage.toString()));
        EXPECT_TRUE(services.warnings[0].endsWith(formula));
    }
    RecordingServices services;
    EXPECT_EQ(evaluate(QStringLiteral("(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)+(1)"), services), 10);
}

class CompoundPriceTest : public EngineTest {
public:
    // In these figures A is masTan scaled by priceRate percent: 1000 * 90 / 100 = 900. C*E is
    // mKake[0] times the first labour price: 0.5 * 20000 = 10000.
    CompoundPriceTest()
    {
        context.priceRate = 90;
        context.labourPrices = {20000, 18000, 0, 0, 0};
        line.masTan = 1000;
        line.mKake[0] = 0.5;
    }
    // Passes `fixed`, the rounding position that overrides the settings, when it is given. Also
    // passes `slot`, which EvaluateCompoundPrice writes back and the tests read after the call.
    double price(const QString& formula, CompoundValueSource source = CompoundValueSource::Master,
        std::optional<int> fixed = std::nullopt)
    {
        return EvaluateCompoundPrice(formula, fixed, slot, source, line, context, services);
    }
    LineRow line;
    // Starts at -1, so a test that reads 0 knows the evaluation wrote it.
    int slot = -1;
};

TEST_F(CompoundPriceTest, WorkedExample)
{
    EXPECT_EQ(price(QStringLiteral("A")), 900);
    // 900 + 0.5 * 20000 = 10900. The slot read back is 1.
    EXPECT_EQ(price(QStringLiteral("A+C*E")), 10900);
    EXPECT_EQ(slot, 1);
    // D*F adds 0 because the second factor, mKake[1], is zero.
    EXPECT_EQ(price(QStringLiteral("A+D*F+Q")), 900);
    EXPECT_EQ(slot, 3); // the last factor letter met
    // An empty formula gives 0 and sets the slot to 0.
    EXPECT_EQ(price(QString()), 0);
    EXPECT_EQ(slot, 0);
}

TEST_F(CompoundPriceTest, ValueSources)
{
    line.masTan = 0;
    line.mTan = QStringLiteral("2000");
    line.kake = 0.25;
    struct Case {
        CompoundValueSource source;
        double a;
        double c;
    };
    // With masTan at 0, Master gives A = 0. MasterOrLine and Line take A from the line's mTan
    // instead: 2000 * 0.9 = 1800. Only Line takes C from the line's kake (0.25) rather than
    // mKake[0] (0.5).
    for (const Case c :
        {Case{CompoundValueSource::Master, 0, 0.5}, {CompoundValueSource::MasterOrLine, 1800, 0.5},
            {CompoundValueSource::Line, 1800, 0.25}}) {
        EXPECT_EQ(price(QStringLiteral("A"), c.source), c.a);
        EXPECT_EQ(price(QStringLiteral("C*100"), c.source), c.c * 100);
    }
}

TEST_F(CompoundPriceTest, RoundingPositions)
{
    context.unitPricePositions = {0, 0, 0, 2, 0, 0}; // 10000-99999: tens
    EXPECT_EQ(price(QStringLiteral("A+C*E")), 10900);
    // 12345 falls in the tens band and its 5 rounds up to 12350. With a fixed position of 2 it
    // rounds at the hundreds to 12300.
    EXPECT_EQ(price(QStringLiteral("12345")), 12350);
    EXPECT_EQ(price(QStringLiteral("12345"), CompoundValueSource::Master, 2), 12300); // hundreds
    context.unitPriceRounding = RoundingMode::TowardZero;
    // With TowardZero the 9 is dropped rather than rounded up.
    EXPECT_EQ(price(QStringLiteral("12349")), 12340);
    context.unitPricePositions = {};
    context.unitPriceDecimals = 1;
    // Once the positions are cleared, one decimal applies: 10/3 gives 3.3.
    EXPECT_EQ(price(QStringLiteral("10/3")), 3.3);
}

TEST_F(CompoundPriceTest, UnknownLettersWarn)
{
    // N, O, P and T each count as unknown here. Each one gives 0 and one warning.
    for (const char* formula : {"A+N", "O", "P*2", "T"}) {
        services.warnings.clear();
        EXPECT_EQ(price(QString::fromLatin1(formula)), 0) << formula;
        EXPECT_EQ(services.warnings.size(), 1) << formula;
    }
}

class FormulaLineTest : public EngineTest {
public:
    FormulaLineTest()
    {
        build.header();
        formula.siki1 = QStringLiteral("K*0.05");
        formula.syuTai = 2;
        formula.keiKu = 3;
    }
    // Appends a formula line of kind 500 and code 5001 to the top work item. Its quantity is
    // written to both mSu and gSu. The current `formula` is registered under that kind and code.
    // Returns the appended row.
    LineRow& formulaLine(double quantity = 1)
    {
        LineRow row;
        row.kouNo = 0;
        row.hinCD = QStringLiteral("5001");
        row.hinsyu = 500;
        row.gyoKu = LineAutoFormula;
        row.mSu = row.gSu = decimalText(quantity);
        tables.setCalcFormula(500, 5001, formula);
        return build.append(row);
    }
    CalcFormula formula;
};

TEST_F(FormulaLineTest, WorkedExampleRoundsToTens)
{
    // The lines above sum to 100000 + 23456 = 123456, so K*0.05 = 6172.8. The tens setting makes
    // that 6170, and quantity 2 gives 12340.
    build.item(0, 1001, 1, 100000);
    build.item(0, 1002, 1, 23456);
    formulaLine(2);
    context.unitPricePositions = {0, 0, 2, 0, 0, 0}; // 1000-9999: tens
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 0);
    const LineRow line = lineAt(0, 3);
    EXPECT_EQ(line.mTan, QStringLiteral("6170"));
    EXPECT_EQ(line.amounts[0], 12340);
    EXPECT_EQ(line.amounts[TotalsVector::Material], 12340); // classified
}

TEST_F(FormulaLineTest, FixedPositionWinsOverSettings)
{
    build.item(0, 1001, 1, 123456);
    formula.maru1 = 2;
    formulaLine();
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 0);
    // 6172.8 rounded at maru1's hundreds is 6200, whatever the unit-price settings say.
    EXPECT_EQ(lineAt(0, 2).mTan, QStringLiteral("6200"));
}

TEST_F(FormulaLineTest, CountedLinesFollowTheCountingMode)
{
    build.item(0, 1001, 2, 1000, 0, 100).kake = 0;
    build.item(0, 1002, 1, 500, 0, 9900);
    build.item(0, 1003, 1, 300, 0, 0); // item kind 0 never counts
    struct Case {
        int syuTai;
        double k;
    };
    // Each case pairs a syuTai with the K it sums. Mode 2 takes only the first line (2 * 1000).
    // Mode 3 takes only the second line (500). Mode 4 takes no line.
    for (const Case c : {Case{2, 2000}, {3, 500}, {4, 0}}) {
        formula.syuTai = c.syuTai;
        formula.siki1 = QStringLiteral("K");
        const auto lines = tables.lines(context.misNo, 0);
        LineRow target;
        EvaluateFormulaLine(target, formula, lines, LineCursor::Lines, context, services);
        EXPECT_EQ(target.mTan, decimalText(c.k)) << c.syuTai;
    }
    formula.syuTai = 1; // kinds 100-200, codes 1001-1001 or 1003-1005
    formula.hSyuS = 100;
    formula.hSyuE = 200;
    formula.hinS1 = 1001;
    formula.hinE1 = 1001;
    const auto lines = tables.lines(context.misNo, 0);
    LineRow target;
    // Only the first line meets both the kind range and the code range, so K is 2000.
    EvaluateFormulaLine(target, formula, lines, LineCursor::Lines, context, services);
    EXPECT_EQ(target.mTan, QStringLiteral("2000"));
}

TEST_F(FormulaLineTest, SumsOfPriceTextLinesAndQuantities)
{
    build.item(0, 1001, 2, 1000).kake = 0;
    LineRow text = build.item(0, 1002, 3, 100, 0, 100, LinePriceText);
    text.kake = 2;
    tables.updateLine(text);
    const auto lines = tables.lines(context.misNo, 0);
    // The price-text line adds no amount, but its quantity 3 times kake 2 gives factorEstimate 6.
    // Both quantities, 2 + 3, give estimateQuantity 5.
    const FormulaLineSums sums = sumLinesAbove(lines, formula);
    EXPECT_EQ(sums.amount, 2000); // price-text lines add no amount
    EXPECT_EQ(sums.factorEstimate, 6);
    EXPECT_EQ(sums.estimateQuantity, 5);
}

TEST_F(FormulaLineTest, LabourFactorChoice)
{
    formula.siki1 = QStringLiteral("T*1000");
    struct Case {
        std::array<double, 5> factors;
        std::optional<int> answer;
        bool asked;
        double price;
    };
    // The cases are laid out as follows. One nonzero factor is used without asking. Two nonzero
    // factors ask the user: answer 3 takes the third factor (0.3), and no answer takes the first
    // nonzero factor (0.5). All zero factors give 0 without asking.
    for (const Case& c :
        {Case{{0, 0, 0.3, 0, 0}, std::nullopt, false, 300}, Case{{0.5, 0, 0.3, 0, 0}, 3, true, 300},
            Case{{0.5, 0, 0.3, 0, 0}, std::nullopt, true, 500},
            Case{{0, 0, 0, 0, 0}, std::nullopt, false, 0}}) {
        services.choiceRequests.clear();
        services.choices = {c.answer};
        LineRow line;
        line.hinsyu = 500;
        line.hinCD = QStringLiteral("5001");
        line.mKake = c.factors;
        EvaluateFormulaLine(line, formula, {}, LineCursor::KindOrder, context, services);
        EXPECT_EQ(line.mTan, decimalText(c.price));
        ASSERT_EQ(services.choiceRequests.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const LabourFactorRequest& request = services.choiceRequests[0];
            EXPECT_EQ(request.message1, LabourFactorChoiceMessage.toString());
            // The second message carries the formula text after a fixed prefix.
            EXPECT_EQ(request.message2, QStringLiteral("式：T*1000"));
            EXPECT_EQ(request.source, LineCursor::KindOrder);
            EXPECT_EQ(request.itemKind, 500);
        }
    }
}

TEST_F(FormulaLineTest, FormulaLinesRunInLineOrderWhateverTheirKind)
{
    build.item(0, 1001, 1, 1000);
    LineRow& first = formulaLine(); // kind 3 at line 2: 5 % of 1000
    first.gyoKu = LineAutoFormula;
    LineRow second = first;
    second.gyoKu = LineFormula; // kind 2 at line 3: sees line 2's fresh amount
    second.hinCD = QStringLiteral("5002");
    build.append(second);
    CalcFormula onAll = formula;
    onAll.siki1 = QStringLiteral("K");
    tables.setCalcFormula(500, 5002, onAll);
    formula.syuTai = 2;
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 0);
    EXPECT_EQ(lineAt(0, 2).amounts[0], 50);
    EXPECT_EQ(lineAt(0, 3).mTan, QStringLiteral("1050"));
}

TEST_F(FormulaLineTest, ModesAndAfterLine)
{
    build.item(0, 1001, 1, 1000);
    // keiKu 2 keeps the line out of an AutomaticOnly pass, so its mTan stays empty.
    formula.keiKu = 2; // recalculated only on demand (mode 1)
    formulaLine();
    formulas().RecalcFormulaLines(0, FormulaLineSelection::AutomaticOnly, 0);
    EXPECT_EQ(lineAt(0, 2).mTan, QString());
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 2); // lines after 2 only
    EXPECT_EQ(lineAt(0, 2).mTan, QString());
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 1);
    EXPECT_EQ(lineAt(0, 2).mTan, QStringLiteral("50"));
}

TEST_F(FormulaLineTest, TaxIncludedPriceAndCost)
{
    context.taxRate = 10;
    formula.siki1 = QStringLiteral("1234");
    formula.siki2 = QStringLiteral("1000");
    formulaLine(3);
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 0);
    const LineRow line = lineAt(0, 1);
    // 1234 plus 10 % tax is 1357.4, which is kept as 1357. Times quantity 3 that is 4071. The cost
    // 1000 times 3 gives amounts[1] = 3000.
    EXPECT_EQ(line.souTan, 1357);
    EXPECT_EQ(line.souKin, 4071);
    EXPECT_EQ(line.mGen, QStringLiteral("1000"));
    EXPECT_EQ(line.amounts[1], 3000);
}

TEST_F(FormulaLineTest, CalculationDivisionByZeroMessage)
{
    formula.siki1 = QStringLiteral("1/0");
    formulaLine();
    formulas().RecalcFormulaLines(0, FormulaLineSelection::All, 0);
    // A formula line's division by zero raises the formula message, not the compound one, and
    // leaves mTan at "0".
    EXPECT_EQ(services.warnings, QStringList{FormulaDivisionByZeroMessage.toString()});
    EXPECT_EQ(lineAt(0, 1).mTan, QStringLiteral("0"));
}

} // namespace
} // namespace rova::test
