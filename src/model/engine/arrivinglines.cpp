/*
 * Posts the imported lines of one work item inside one transaction, then rolls the totals up. The
 * commit runs only after every line and the roll-up have succeeded.
 */
#include "model/engine/arrivinglines.h"

#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/lineamountrule.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"
#include "model/engine/totalsrollup.h"

namespace rova::model {

ArrivingLines::ArrivingLines(const EngineScope& scope)
    : scope_(scope)
{
}

void ArrivingLines::PostLines(int kouNo, int firstLineNo, int lastLineNo)
{
    const EstimateContext& context = scope_.context;
    const LinePricePair pair(context);
    TablesTransaction transaction(scope_.tables);
    for (LineRow& line : scope_.tables.lines(context.misNo, kouNo)) {
        // Lines outside the range, reference lines and lines with a blank item code keep their
        // figures.
        if (line.gyoNo < firstLineNo || line.gyoNo > lastLineNo || line.isReference()
            || line.hinCD.trimmed().isEmpty())
            continue;
        try {
            pair.settle(line, context.taxMode);
            computeLineAmounts(line, context);
            scope_.tables.updateLine(line);
        } catch (const MoneyOutOfRange& refusal) {
            // The line number is attached so the caller can name the refused line.
            throw ArrivingLineRefused(refusal, line.gyoNo);
        }
    }
    RollUp(kouNo);
    transaction.commit();
}

void ArrivingLines::RollUp(int kouNo, std::set<int> changed)
{
    // Formula lines are recalculated before the subtotals. The set absorbs a duplicate kouNo, so
    // each work item is rolled up once.
    FormulaLines(scope_).RecalcFormulaLines(kouNo, FormulaLineSelection::AutomaticOnly, 0);
    changed.insert(kouNo);
    TotalsRollup rollup(scope_);
    for (const int item : changed)
        rollup.RecalcSubtotalAndTaxLines(item);
    rollup.RecalcWorkItemTotals(changed);
}

} // namespace rova::model
