/*
 * Lets a cell entry that opens with an operator continue the cell's number instead of replacing
 * it, then checks and evaluates the combined text.
 */
#include "workspace/cellarithmetic.h"

#include "platform/text/numberformat.h"

namespace rova::workspace {

namespace {

bool opensWithOperator(const QString& text)
{
    return !text.isEmpty() && QStringView(u"*+-/").contains(text.front());
}

} // namespace

QString CellArithmetic::continued(const QString& typed, std::optional<double> current)
{
    if (!opensWithOperator(typed))
        return typed;
    // With current 150, typed "*2" becomes FloatToStr(150) followed by "*2"; with no current value
    // the number is 0.
    return text::FloatToStr(current.value_or(0)) + typed;
}

core::FormulaResult CellArithmetic::evaluate(const QString& typed, std::optional<double> current)
{
    const QString text = continued(typed, current);
    // Malformed text is never evaluated: it yields 0 with FormulaError::Malformed.
    if (core::FormulaHasError(text))
        return {0, core::FormulaError::Malformed};
    return core::EvaluateFormula(text);
}

} // namespace rova::workspace
