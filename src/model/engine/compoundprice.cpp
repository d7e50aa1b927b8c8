/*
 * Evaluates a compound-price formula for one line. CompoundLetters maps each letter to a value
 * from the line, the estimate context or the labour prices; LetterFormula evaluates the text;
 * roundComputedPrice rounds the result. The letter resolver also records which factor slot the
 * formula read.
 */
#include "model/engine/compoundprice.h"

#include "model/engine/computedprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/itempriceforline.h"
#include "model/engine/labourletters.h"
#include "model/engine/letterformula.h"
#include "model/engine/linerow.h"

namespace rova::model {

namespace {

class CompoundLetters {
public:
    CompoundLetters(CompoundValueSource source, const LineRow& line, const EstimateContext& context)
        : source_(source)
        , line_(line)
        , context_(context)
    {
    }

    std::optional<double> operator()(QChar letter)
    {
        if (const auto factor = factorIndexOf(letter)) {
            // One-based, so 0 means no factor letter was read; with several factor letters, the
            // last one resolved is kept.
            slot_ = static_cast<int>(*factor) + 1;
            return pick(line_.mKake[*factor], line_.kake);
        }
        // Labour letters are tried before the switch, so a letter that labourPriceOf accepts never
        // reaches it.
        if (const auto labourPrice = labourPriceOf(letter, context_))
            return labourPrice;
        switch (letter.unicode()) {
        case u'A':
            return priceAtRate(pick(line_.masTan, decimalTextValue(line_.mTan)), context_);
        case u'B':
            return pick(line_.masGen, decimalTextValue(line_.mGen));
        case u'J':
            // Rates are stored as percentages: a ritsu1 of 8 gives 0.08.
            return line_.ritsu1 / 100.0;
        case u'K':
            return line_.ritsu2 / 100.0;
        case u'L':
            return context_.formulaConstantL;
        case u'M':
            return context_.formulaConstantM;
        case u'U':
            return line_.hokyu;
        case u'V':
            return line_.teiTan;
        default:
            return std::nullopt;
        }
    }

    int slot() const { return slot_; }

private:
    double pick(double master, double own) const
    {
        switch (source_) {
        case CompoundValueSource::Master:
            return master;
        case CompoundValueSource::MasterOrLine:
            // A master value of 0 counts as absent and falls back to the line's own value.
            return master != 0 ? master : own;
        case CompoundValueSource::Line:
            break;
        }
        // Line, and any value outside the enum, takes the line's own value.
        return own;
    }

    CompoundValueSource source_;
    const LineRow& line_;
    const EstimateContext& context_;
    int slot_ = 0;
};

} // namespace

double EvaluateCompoundPrice(const QString& formula, std::optional<int> fixedPosition,
    int& factorSlot, CompoundValueSource source, const LineRow& line,
    const EstimateContext& context, EngineServices& services)
{
    // Reset first so that an empty formula reports no slot.
    factorSlot = 0;
    if (formula.isEmpty())
        return 0;
    CompoundLetters letters(source, line, context);
    LetterFormula evaluator(
        [&letters](QChar c) { return letters(c); }, CompoundDivisionByZeroMessage, services);
    const double value = evaluator.evaluate(formula);
    factorSlot = letters.slot();
    return roundComputedPrice(value, fixedPosition, context);
}

} // namespace rova::model
