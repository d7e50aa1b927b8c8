/*
 * Decides whether text typed into a number cell should be evaluated as arithmetic, and evaluates
 * it: continued() puts the current value in front of a text that opens with an operator, and
 * evaluate() rejects malformed text through FormulaHasError before handing it to EvaluateFormula.
 */
#include "features/editor/grid/cellarithmetic.h"

#include "platform/text/decimalparts.h"
#include "platform/text/numberformat.h"

namespace rova::editor {

namespace {

bool opensWithOperator(const QString& text)
{
    // Only the first character is checked, so "-5" is a continuation too: on a current value of 10
    // it becomes "10-5".
    return !text.isEmpty() && QStringView(u"*+-/").contains(text.front());
}

} // namespace

QString CellArithmetic::continued(const QString& typed, std::optional<double> current)
{
    if (!opensWithOperator(typed))
        return typed;
    return text::FloatToStr(current.value_or(0)) + typed;
}

bool CellArithmetic::isArithmetic(const QString& typed)
{
    // Any text that splitDecimal cannot split as a plain decimal also counts as arithmetic, e.g.
    // "2*3".
    return opensWithOperator(typed) || !text::splitDecimal(QStringView(typed).trimmed());
}

model::FormulaResult CellArithmetic::evaluate(const QString& typed, std::optional<double> current)
{
    const QString text = continued(typed, current);
    if (model::FormulaHasError(text))
        return {0, model::FormulaError::Malformed};
    return model::EvaluateFormula(text);
}

} // namespace rova::editor
