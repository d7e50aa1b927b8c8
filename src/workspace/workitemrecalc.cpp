/*
 * Recalculates a work item and, depth first, every work item its lines refer to, all in one
 * database transaction. A referencing line first recalculates its target, then copies that item's
 * stored totals into its prices. Every line then has its prices and amounts recomputed and is
 * posted. After the lines come the formula lines and the subtotal and tax lines, and the sums are
 * stored on the work-item row, or on the header for kouNo 0. A CyclicEstimate cancels pending
 * edits, rolls back and warns.
 */
#include "workspace/workitemrecalc.h"

#include "core/engine/decimaltext.h"
#include "core/engine/enginemessages.h"
#include "core/engine/engineservices.h"
#include "core/engine/estimatecontext.h"
#include "core/engine/estimatetables.h"
#include "core/engine/formulalines.h"
#include "core/engine/linekind.h"
#include "core/engine/totalsrollup.h"
#include "core/rounding.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "workspace/lineamounts.h"
#include "workspace/linefields.h"

namespace rova::workspace {

namespace {

// Under this tax mode fSouTan is given and fMTan is derived from it.
constexpr int TaxIncludedMode = 3;
/// RecalcFormulaLines mode for both kinds of formula lines.
constexpr int AllFormulas = 1;

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

void zeroWhenNull(db::Table& table, const char* name)
{
    db::Field& field = fieldOf(table, name);
    if (field.isNull())
        field.setAsFloat(0);
}

} // namespace

WorkItemRecalc::WorkItemRecalc(db::Table& lines, db::Table& workItems, db::Table& header,
    LineAmounts& amounts, const core::EngineScope& scope)
    : lines_(lines)
    , workItems_(workItems)
    , header_(header)
    , amounts_(amounts)
    , scope_(scope)
{
}

bool WorkItemRecalc::RecalcWorkItem(int kouNo, int taxMode, int compoundOption)
{
    db::Transaction transaction;
    try {
        core::VisitedWorkItems visited;
        recalc(kouNo, taxMode, compoundOption, visited);
    } catch (const core::CyclicEstimate&) {
        // A cycle can be thrown while a row is still in edit; those changes are discarded before
        // the rollback.
        for (db::Table* table : {&lines_, &workItems_, &header_})
            if (table->isEditing())
                table->cancel();
        transaction.rollback();
        scope_.services.warn(core::CyclicEstimateMessage.toString());
        return false;
    }
    transaction.commit();
    return true;
}

void WorkItemRecalc::recalc(
    int kouNo, int taxMode, int compoundOption, core::VisitedWorkItems& visited)
{
    visited.enter(kouNo);
    const QString& misNo = scope_.context.misNo;
    for (const core::LineRow& line : scope_.tables.lines(misNo, kouNo)) {
        if (line.isReference()) {
            recalc(line.code(), taxMode, compoundOption, visited);
            // The recursive call moves the cursor to other rows, so it is put back on this line
            // before the prices are copied.
            lines_.findKey({misNo, kouNo, line.gyoNo});
            takeSubItemPrices(line.code());
        } else {
            lines_.findKey({misNo, kouNo, line.gyoNo});
        }
        recalcLine(taxMode, compoundOption);
    }
    // Formula, subtotal and tax lines are refreshed only after every line is posted, and the
    // totals are summed after them.
    core::FormulaLines(scope_).RecalcFormulaLines(kouNo, AllFormulas, 0);
    core::TotalsRollup(scope_).RecalcSubtotalAndTaxLines(kouNo);
    storeTotals(kouNo);
}

void WorkItemRecalc::takeSubItemPrices(int code)
{
    if (!workItems_.findKey({scope_.context.misNo, code}))
        return;
    lines_.edit();
    fieldOf(lines_, "fMTan").setAsString(core::decimalText(fieldOf(workItems_, "fTKin").asFloat()));
    fieldOf(lines_, "fMGen").setAsString(core::decimalText(fieldOf(workItems_, "fTGen").asFloat()));
    fieldOf(lines_, "fSouTan").setAsFloat(fieldOf(workItems_, "fTSouKin").asFloat());
    fieldOf(lines_, "fTeiTan").setAsFloat(fieldOf(workItems_, "fTTeiKin").asFloat());
}

void WorkItemRecalc::recalcLine(int taxMode, int compoundOption)
{
    const core::EstimateContext& context = scope_.context;
    lines_.edit();
    const int code = core::decimalTextInt(fieldOf(lines_, "fHinCD").asString());
    // Only codes above MaxWorkItemNo get their nulls zeroed and, for compound lines, the compound
    // price.
    if (code > core::MaxWorkItemNo) {
        zeroWhenNull(lines_, "fSouTan");
        zeroWhenNull(lines_, "fSouKin");
    }
    const int kind = fieldOf(lines_, "fGyoKu").asInteger();
    if (kind == core::LineNormal || kind == core::LineCompound) {
        // compoundOption 0 skips this step; any other option is passed less one, so option 1 gives
        // 0.
        if (code > core::MaxWorkItemNo && kind == core::LineCompound && compoundOption != 0)
            amounts_.CalcCompoundPrice(compoundOption - 1);
        if (taxMode == TaxIncludedMode) {
            // With fSouTan 1100 and taxRate 10, net is 1100 * 100 / 110 = 1000, which is then
            // rounded to unitPriceDecimals.
            const double net
                = fieldOf(lines_, "fSouTan").asFloat() * 100.0 / (context.taxRate + 100);
            fieldOf(lines_, "fMTan")
                .setAsString(core::decimalText(
                    core::roundDigits(context.taxRounding, context.unitPriceDecimals, net)));
        } else if (const auto price
            = core::Currency::fromText(fieldOf(lines_, "fMTan").asString().trimmed())) {
            fieldOf(lines_, "fSouTan")
                .setAsFloat(core::RoundWithPercent(
                    context.taxRounding, context.unitPriceDecimals, context.taxRate, *price));
        }
        amounts_.CalcLineAmounts();
    }
    // Lines of other kinds are posted too, keeping any prices takeSubItemPrices set.
    lines_.post();
}

void WorkItemRecalc::storeTotals(int kouNo)
{
    const QString& misNo = scope_.context.misNo;
    const core::TotalsVector sums
        = core::TotalsRollup::sumLines(scope_.tables.lines(misNo, kouNo)).totals;
    if (kouNo == 0) {
        if (!header_.findKey({misNo}))
            return;
        header_.edit();
        // Payments are written only when fNyuKu is 0.
        LineFields::writeHeaderTotals(header_, sums, fieldOf(header_, "fNyuKu").asInteger() == 0);
        header_.post();
        return;
    }
    if (!workItems_.findKey({misNo, kouNo}))
        return;
    // Reading the row first keeps its other values while the totals are replaced.
    core::WorkItemRow row = LineFields::readWorkItem(workItems_);
    row.totals = sums;
    workItems_.edit();
    LineFields::writeWorkItem(workItems_, row);
    workItems_.post();
}

} // namespace rova::workspace
