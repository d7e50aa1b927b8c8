/*
 * Computes a line's amounts and its compound price and cost on an engine LineRow, then writes back
 * only the changed fields into the window's line cursor. The table routines read the current row
 * with LineFields::readLine and compute on a copy. They then put the cursor in edit mode and pass
 * both rows to LineFields::writeLineChanges. A reference line finds its sub-item on the shared
 * work-item cursor by estimate number and line code. CalcLineAmounts uses calculating_ to ignore
 * the callbacks that its own writes start.
 */
#include "features/editor/posting/lineamounts.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/linefields.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/compoundprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/lineamountrule.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrules.h"

#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include <QScopedValueRollback>

#include <array>

namespace rova::editor {

namespace {

using model::LineRow;

/// Letters of the labour classes 1 to 5 in compound formulas.
constexpr std::array<char16_t, 5> LabourClassLetters = {u'C', u'D', u'Q', u'R', u'S'};

// Each evaluated compound value goes through toCurrencyValue before it is stored or returned.
double toFourDecimals(double value)
{
    return model::toCurrencyValue(value);
}

/// Evaluates one compound formula; an empty one stands for the line's own value text.
double evaluateCompound(const QString& formula, const QString& ownValue,
    std::optional<int> rounding, int labourClass, int valueSource, const LineRow& line,
    const model::EstimateContext& context, model::EngineServices& services)
{
    // The labour class letter is put into the formula first; ownValue is used only when the
    // formula text is empty.
    QString text = LineAmounts::withLabourClass(formula, labourClass);
    if (text.isEmpty())
        text = ownValue;
    // The evaluator needs a slot argument, but its value is not used afterwards.
    int slot = 0;
    return toFourDecimals(model::EvaluateCompoundPrice(
        text, rounding, slot, model::CompoundValueSource(valueSource), line, context, services));
}

} // namespace

LineAmounts::LineAmounts(db::Table& lines, db::Table& workItems, LineMasters& masters,
    const model::EstimateContext& context, model::EngineServices& services)
    : lines_(lines)
    , workItems_(workItems)
    , masters_(masters)
    , context_(context)
    , services_(services)
{
}

void LineAmounts::computeAmounts(
    LineRow& line, const model::WorkItemRow* subItem, const model::EstimateContext& context)
{
    // A line without a code keeps its amounts as they are.
    if (line.hinCD.trimmed().isEmpty())
        return;
    // A reference line whose sub-item is missing falls through to the ordinary line computation.
    if (line.isReference() && subItem) {
        model::carryIntoReference(line, subItem->totals, context, model::CarriedScope::All);
        return;
    }
    model::computeLineAmounts(line, context);
}

QString LineAmounts::withLabourClass(QString formula, int labourClass)
{
    // Example: "T*2" with class 2 gives "D*2". Class 0 or class 6 returns the formula unchanged.
    if (labourClass >= 1 && labourClass <= int(LabourClassLetters.size()))
        formula.replace(u'T', QChar(LabourClassLetters[std::size_t(labourClass - 1)]));
    return formula;
}

void LineAmounts::computeCompoundPrice(LineRow& line, const CompoundFormula& formula,
    int labourClass, int valueSource, const model::EstimateContext& context,
    model::EngineServices& services)
{
    // Both formulas read this copy, so the cost is evaluated against the line as it was before
    // setPrice changed it.
    const LineRow source = line;
    const double price = evaluateCompound(formula.priceFormula, source.mTan, formula.priceRounding,
        labourClass, valueSource, source, context, services);
    model::LinePricePair(context).setPrice(line, price);
    const double cost = evaluateCompound(formula.costFormula, source.mGen, formula.costRounding,
        labourClass, valueSource, source, context, services);
    // The cost is stored back as decimal text.
    line.mGen = model::decimalText(cost);
}

// One computation gives every amount at once; the change events of the fields it writes
// call back here and are answered by it. (Near the top of the money range a value read back
// can differ in its last binary digit, so answering them anew would never end.)
void LineAmounts::CalcLineAmounts()
{
    if (calculating_)
        return;
    // Restores calculating_ to false on every return, the early ones below included.
    const QScopedValueRollback calculating(calculating_, true);
    const LineRow before = LineFields::readLine(lines_);
    if (before.hinCD.trimmed().isEmpty())
        return;
    LineRow after = before;
    // The work-item cursor is moved only for reference lines.
    const auto subItem = after.isReference() ? subItemOf(after) : std::nullopt;
    computeAmounts(after, subItem ? &*subItem : nullptr, context_);
    ensureEditing();
    // Only fields whose values differ are assigned, so unchanged fields raise no change events.
    LineFields::writeLineChanges(lines_, before, after);
}

void LineAmounts::CalcCompoundPrice(int valueSource)
{
    const LineRow before = LineFields::readLine(lines_);
    // When the item kind has no compound code, or the code has no formula, the call ends without
    // editing the line.
    const auto code = masters_.compoundCode(before.hinsyu);
    const auto formula = code ? masters_.compoundFormula(*code) : std::nullopt;
    if (!formula)
        return;
    // The labour class comes from fKake1 of the current row.
    const int labourClass = lines_.field(fld::fKake1).asInteger();
    LineRow after = before;
    computeCompoundPrice(after, *formula, labourClass, valueSource, context_, services_);
    ensureEditing();
    LineFields::writeLineChanges(lines_, before, after);
}

std::optional<double> LineAmounts::CompoundValue(bool price, int valueSource)
{
    const LineRow line = LineFields::readLine(lines_);
    const auto code = masters_.compoundCode(line.hinsyu);
    const auto formula = code ? masters_.compoundFormula(*code) : std::nullopt;
    if (!formula)
        return std::nullopt;
    // ownValue is empty here, so an empty formula is evaluated as empty text rather than as the
    // line's own value.
    return evaluateCompound(price ? formula->priceFormula : formula->costFormula, QString(),
        price ? formula->priceRounding : formula->costRounding,
        lines_.field(fld::fKake1).asInteger(), valueSource, line, context_, services_);
}

void LineAmounts::DefaultCodeForLine(int defaultCode, int defaultKind)
{
    db::Field& code = lines_.field(fld::fHinCD);
    // A line that already has a code, or a default code of 0, is left alone.
    if (!code.asString().trimmed().isEmpty() || defaultCode == 0)
        return;
    ensureEditing();
    {
        // The validate handlers are detached only for this block; setting fHinsyu afterwards runs
        // its handlers as usual.
        db::DetachHandlers detached(code.events().onValidate);
        code.setAsString(QString::number(defaultCode));
    }
    const auto kind = defaultKind != 0 ? std::optional<int>(defaultKind)
                                       : masters_.classificationKind(defaultCode / 1000);
    if (kind)
        lines_.field(fld::fHinsyu).setAsInteger(*kind);
}

std::optional<model::WorkItemRow> LineAmounts::subItemOf(const LineRow& line)
{
    // Moves the shared work-item cursor onto the sub-item. On a miss, the reference line is
    // computed like an item line.
    if (!workItems_.findKey({context_.misNo, line.code()}))
        return std::nullopt;
    return LineFields::readWorkItem(workItems_);
}

void LineAmounts::ensureEditing()
{
    if (!lines_.isEditing())
        lines_.edit();
}

} // namespace rova::editor
