/*
 * Evaluates the price and cost formulas of one formula line. chooseFactorSlot settles which master
 * factor the letter T stands for, asking the user only when several are set. sumLinesAbove gathers
 * the K to P sums over the earlier lines the formula counts, and FormulaLineLetters answers every
 * letter from the line, those sums and the context. evaluateOne substitutes T, runs LetterFormula
 * and rounds the result; EvaluateFormulaLine writes the price through LinePricePair and the cost
 * as decimal text.
 */
#include "model/engine/formulalineevaluation.h"

#include "model/engine/calcformula.h"
#include "model/engine/computedprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/labourletters.h"
#include "model/engine/letterformula.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"

namespace rova::model {

namespace {

// Both ends must be set; with either missing the range accepts no code.
bool inCodeRange(int code, const std::optional<int>& first, const std::optional<int>& last)
{
    return first && last && *first <= code && code <= *last;
}

bool acceptedByMode(const LineRow& line, const CalcFormula& formula)
{
    // Mode 1 needs the kind range and either code range; 2 takes material kinds, 3 expense kinds,
    // any other mode none. Missing kind bounds read as 0, which no counted line (kind at least 1)
    // falls within.
    switch (formula.syuTai) {
    case 1:
        return formula.hSyuS.value_or(0) <= line.hinsyu && line.hinsyu <= formula.hSyuE.value_or(0)
            && (inCodeRange(line.code(), formula.hinS1, formula.hinE1)
                || inCodeRange(line.code(), formula.hinS2, formula.hinE2));
    case 2:
        return line.hinsyu < FirstExpenseItemKind;
    case 3:
        return line.hinsyu >= FirstExpenseItemKind;
    default:
        return false;
    }
}

// The letters K to P are the sums, so only a formula holding one of them needs the pass over the
// lines above.
bool usesSums(const QString& formula)
{
    for (QChar c : formula)
        if (c >= u'K' && c <= u'P')
            return true;
    return false;
}

class FormulaLineLetters {
public:
    FormulaLineLetters(
        const LineRow& line, const FormulaLineSums& sums, const EstimateContext& context)
        : line_(line)
        , sums_(sums)
        , context_(context)
    {
    }

    // Factor letters are looked up first, then labour-price letters, then the fixed letters; a
    // letter none of them knows gives nullopt.
    std::optional<double> operator()(QChar letter) const
    {
        if (const auto factor = factorIndexOf(letter))
            return line_.mKake[*factor];
        if (const auto labourPrice = labourPriceOf(letter, context_))
            return labourPrice;
        switch (letter.unicode()) {
        case u'A':
            return line_.masTan;
        case u'B':
            return line_.masGen;
        case u'J':
            // The price rate is a per cent: 85 gives 0.85.
            return context_.priceRate / 100.0;
        case u'K':
            return sums_.amount;
        case u'L':
            return sums_.cost;
        case u'M':
            return sums_.factorEstimate;
        case u'N':
            return sums_.factorCost;
        case u'O':
            return sums_.estimateQuantity;
        case u'P':
            return sums_.costQuantity;
        case u'V':
            return line_.teiTan;
        default:
            return std::nullopt;
        }
    }

private:
    const LineRow& line_;
    const FormulaLineSums& sums_;
    const EstimateContext& context_;
};

double evaluateOne(QString formula, std::optional<int> fixedPosition, int slot,
    const FormulaLineLetters& letters, const EstimateContext& context, EngineServices& services)
{
    // An empty formula evaluates as 0, still rounded by its fixed position.
    if (formula.isEmpty())
        formula = QStringLiteral("0");
    // Slot 2 turns every T into FactorLetters[1]; slot 0 means neither formula holds T.
    if (slot > 0)
        formula.replace(u'T', QChar(FactorLetters[slot - 1]));
    LetterFormula evaluator(letters, FormulaDivisionByZeroMessage, services);
    return roundComputedPrice(evaluator.evaluate(formula), fixedPosition, context);
}

} // namespace

bool countsForFormula(const LineRow& line, const CalcFormula& formula)
{
    // Counted line kinds run from LineNormal to LineAutoFormula, plus price-text lines.
    const bool kind = (line.gyoKu >= LineNormal && line.gyoKu <= LineAutoFormula)
        || line.gyoKu == LinePriceText;
    return line.hinsyu >= 1 && kind && acceptedByMode(line, formula);
}

FormulaLineSums sumLinesAbove(std::span<const LineRow> above, const CalcFormula& formula)
{
    FormulaLineSums sums;
    for (const LineRow& line : above) {
        if (!countsForFormula(line, formula))
            continue;
        // Price-text lines add nothing to K and L but their quantities still count in M to P.
        if (line.gyoKu != LinePriceText) {
            sums.amount += line.amounts[0];
            sums.cost += line.amounts[1];
        }
        // M and N weight each quantity by the line's kake: quantity 2 with kake 1.5 adds 3.
        sums.factorEstimate += line.estimateQuantity() * line.kake;
        sums.factorCost += line.costQuantity() * line.kake;
        sums.estimateQuantity += line.estimateQuantity();
        sums.costQuantity += line.costQuantity();
    }
    return sums;
}

int chooseFactorSlot(
    const LineRow& line, const QString& formula, LineCursor source, EngineServices& services)
{
    // Counts the non-zero factors and keeps the highest: {0, 1.2, 0, 0, 0} gives slot 2 with no
    // dialog; all zero gives slot 1.
    int count = 0;
    int slot = 1;
    for (int i = 0; i < 5; ++i)
        if (line.mKake[static_cast<std::size_t>(i)] != 0) {
            ++count;
            slot = i + 1;
        }
    if (count <= 1)
        return slot;
    LabourFactorRequest request;
    request.itemKind = line.hinsyu;
    request.source = source;
    request.code = line.hinCD;
    request.name = line.mei;
    request.factors = line.mKake;
    request.message1 = LabourFactorChoiceMessage.toString();
    // The dialog shows the formula with T still in it, after the formula caption.
    request.message2 = FormulaCaption.toString() + formula;
    const auto chosen = services.chooseLabourFactor(request);
    // A cancel, or a slot outside 1 to 5, falls back to slot 1.
    return chosen && *chosen >= 1 && *chosen <= 5 ? *chosen : 1;
}

void EvaluateFormulaLine(LineRow& line, const CalcFormula& formula, std::span<const LineRow> above,
    LineCursor source, const EstimateContext& context, EngineServices& services)
{
    // The price formula decides when it holds T; one slot then serves both formulas, so the user
    // is asked at most once.
    const QString& withFactor = formula.siki1.contains(u'T') ? formula.siki1 : formula.siki2;
    const int slot
        = withFactor.contains(u'T') ? chooseFactorSlot(line, withFactor, source, services) : 0;
    FormulaLineSums sums;
    // Without K to P in either formula the sums stay zero.
    if (usesSums(formula.siki1) || usesSums(formula.siki2))
        sums = sumLinesAbove(above, formula);
    const FormulaLineLetters letters(line, sums, context);
    // The price is evaluated before the cost; each evaluation gets the division-by-zero message
    // and the services.
    const double price
        = evaluateOne(formula.siki1, formula.maru1, slot, letters, context, services);
    const double cost = evaluateOne(formula.siki2, formula.maru2, slot, letters, context, services);
    // The price goes through LinePricePair, which sets fMTan and fSouTan together; the cost has no
    // tax pair and is stored as decimal text.
    LinePricePair(context).setPrice(line, price);
    line.mGen = decimalText(cost);
}

} // namespace rova::model
