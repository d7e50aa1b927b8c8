/*
 * Checks an estimate without writing anything. find walks the work items of the tree and hands
 * each one's stored lines to ofLines, which recomputes a copy of them by the engine's rules and
 * reports every field that differs. It then asks TotalsConsistency for the first work item whose
 * totals disagree. A recomputation that leaves the money range becomes a finding too, instead of
 * ending the check.
 */
#include "model/engine/estimatewholeness.h"

#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/formulalines.h"
#include "model/engine/linedifferences.h"
#include "model/engine/linekind.h"
#include "model/engine/linesettling.h"
#include "model/engine/referencelines.h"
#include "model/engine/totalsconsistency.h"
#include "model/engine/totalsrollup.h"
#include "model/moneyoutofrange.h"

namespace rova::model {

namespace {

// The found items are moved over in their order, so the list keeps work-item and line order.
void append(UnwholeList& list, UnwholeList more)
{
    list.insert(list.end(), std::make_move_iterator(more.begin()),
        std::make_move_iterator(more.end()));
}

/// A line whose whole amounts would leave the money range.
Unwhole beyondTheMoneyRange(const LineRow& line, const MoneyOutOfRange& error)
{
    // The finding names the line and carries the range error's text as its message.
    return {line.kouNo, line.gyoNo, QStringLiteral("amounts"), {},
        QString::fromUtf8(error.what())};
}

} // namespace

EstimateWholeness::EstimateWholeness(const EngineScope& scope)
    : scope_(scope)
{
}

UnwholeList EstimateWholeness::find()
{
    const QString& misNo = scope_.context.misNo;
    // Without a header nothing is checked and the list stays empty.
    if (!scope_.tables.header(misNo))
        return {};
    UnwholeList found;
    for (const int kouNo : workItemsInTree(scope_.tables, misNo))
        append(found, ofLines(scope_.tables.lines(misNo, kouNo)));
    if (const int inconsistent
        = TotalsConsistency(scope_, CarriedFigures::AtTheContext).FindInconsistentWorkItem();
        inconsistent >= 0)
        found.push_back({inconsistent, 0, QStringLiteral("totals"), {}, {}});
    return found;
}

// A formula line whose formula the recalculation evaluates; the others keep what they hold.
bool EstimateWholeness::recalculatedFormulaLine(const LineRow& line) const
{
    // Lines of other kinds, and formula lines without a master formula or with one not
    // recalculated, keep what they hold.
    if (!isFormulaKind(line.gyoKu))
        return false;
    const auto formula = scope_.tables.calcFormula(line.hinsyu, line.code());
    return formula && isRecalculatedFormula(*formula);
}

UnwholeList EstimateWholeness::ofLines(const std::vector<LineRow>& lines) const
{
    const EstimateContext& context = scope_.context;
    // The rules are applied to a copy, so lines[i] stays as stored and differences compares it
    // with the recomputed whole[i].
    std::vector<LineRow> whole = lines;
    UnwholeList found;
    try {
        TotalsRollup::computeRangeLines(whole, context);
    } catch (const MoneyOutOfRange& error) {
        // Range lines are computed for the work item as a whole, so a failure is reported on its
        // first line.
        found.push_back(beyondTheMoneyRange(lines.front(), error));
    }
    const LineSettling settling(context);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineRow& line = whole[i];
        try {
            // Range lines are summed before any line is settled, so they sum the stored lines, not
            // the settled copies.
            if (LineSettling::settles(line))
                settling.settle(line);
            else if (recalculatedFormulaLine(line))
                computeFormulaLineAmounts(line, context);
        } catch (const MoneyOutOfRange& error) {
            found.push_back(beyondTheMoneyRange(line, error));
            // A line whose recomputation failed is not compared; the range finding stands for it.
            continue;
        }
        append(found, differences(lines[i], line));
    }
    return found;
}

} // namespace rova::model
