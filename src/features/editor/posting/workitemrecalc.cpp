/*
 * Recalculates a work item tree in one transaction: recalc walks reference lines depth first,
 * posts every line again so its settling runs, then recomputes formula, subtotal and tax lines and
 * stores the line sums in the work item or the header. A circle in the references raises
 * CyclicEstimate, which rolls everything back with a warning; the three cursors are shared with
 * the window, so edits left open are cancelled before any error leaves.
 */
#include "features/editor/posting/workitemrecalc.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linefields.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/formulalines.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/rounding.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace rova::editor {

namespace {

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

// Only a null value becomes 0; a stored value is left as it is.
void zeroWhenNull(db::Table& table, const char* name)
{
    db::Field& field = fieldOf(table, name);
    if (field.isNull())
        field.setAsFloat(0);
}

} // namespace

WorkItemRecalc::WorkItemRecalc(db::Table& lines, db::Table& workItems, db::Table& header,
    LineAmounts& amounts, const model::EngineScope& scope)
    : lines_(lines)
    , workItems_(workItems)
    , header_(header)
    , amounts_(amounts)
    , scope_(scope)
{
}

bool WorkItemRecalc::RecalcWorkItem(int kouNo, int compoundOption)
{
    // Every write of the walk belongs to this transaction, so a failure leaves the estimate
    // unchanged.
    db::Transaction transaction;
    try {
        model::WorkItemPath path;
        recalc(kouNo, compoundOption, path);
    } catch (const model::CyclicEstimate&) {
        // Open edits are cancelled first, so no cursor stays in edit after the rollback.
        cancelEdits();
        transaction.rollback();
        scope_.services.warn(model::CyclicEstimateMessage.toString());
        return false;
    } catch (...) {
        cancelEdits(); // the transaction rolls back as the error passes on
        throw;
    }
    transaction.commit();
    return true;
}

void WorkItemRecalc::cancelEdits()
{
    for (db::Table* table : {&lines_, &workItems_, &header_})
        if (table->isEditing())
            table->cancel();
}

// A sub-item several lines refer to is recalculated once; each of its lines takes its prices.
void WorkItemRecalc::recalc(int kouNo, int compoundOption, model::WorkItemPath& path)
{
    // `inside` keeps kouNo on the path for this call; an item already recalculated returns at
    // once, so one referred to by several lines is walked once.
    const auto inside = path.enter(kouNo);
    if (!path.firstVisit(kouNo))
        return;
    const QString& misNo = scope_.context.misNo;
    for (const model::LineRow& line : scope_.tables.lines(misNo, kouNo)) {
        if (line.isReference()) {
            // The sub-item is finished first, so the prices this line takes are its new totals.
            recalc(line.code(), compoundOption, path);
            // The recursion moved the line cursor, so the line is found again by its key.
            lines_.findKey({misNo, kouNo, line.gyoNo});
            takeSubItemPrices(line.code());
        } else {
            lines_.findKey({misNo, kouNo, line.gyoNo});
        }
        recalcLine(compoundOption);
    }
    model::FormulaLines(scope_).RecalcFormulaLines(kouNo, model::FormulaLineSelection::All, 0);
    model::TotalsRollup(scope_).RecalcSubtotalAndTaxLines(kouNo);
    storeTotals(kouNo);
}

void WorkItemRecalc::takeSubItemPrices(int code)
{
    if (!workItems_.findKey({scope_.context.misNo, code}))
        return;
    lines_.edit();
    fieldOf(lines_, fld::fMTan)
        .setAsString(model::decimalText(fieldOf(workItems_, fld::fTKin).asFloat()));
    fieldOf(lines_, fld::fMGen)
        .setAsString(model::decimalText(fieldOf(workItems_, fld::fTGen).asFloat()));
    fieldOf(lines_, fld::fSouTan).setAsFloat(fieldOf(workItems_, fld::fTSouKin).asFloat());
    fieldOf(lines_, fld::fTeiTan).setAsFloat(fieldOf(workItems_, fld::fTTeiKin).asFloat());
}

// A reference line carries its sub-item; every other line is settled by the settling step its
// post passes (LineSettlingRule), after its compound price was computed again when asked.
void WorkItemRecalc::recalcLine(int compoundOption)
{
    lines_.edit();
    // A reference code recomputes amounts only for a pair kind; a code above MaxWorkItemNo gets
    // null fSouTan and fSouKin set to 0, and a compound line with option 2 recomputes from value
    // source 1; other codes are only posted again.
    const int code = model::decimalTextInt(fieldOf(lines_, fld::fHinCD).asString());
    const int kind = fieldOf(lines_, fld::fGyoKu).asInteger();
    if (model::isReferenceCode(code)) {
        if (model::LinePricePair::isPairKind(kind))
            amounts_.CalcLineAmounts();
    } else if (code > model::MaxWorkItemNo) {
        zeroWhenNull(lines_, fld::fSouTan);
        zeroWhenNull(lines_, fld::fSouKin);
        if (kind == model::LineCompound && compoundOption != 0)
            amounts_.CalcCompoundPrice(compoundOption - 1);
    }
    lines_.post();
}

void WorkItemRecalc::storeTotals(int kouNo)
{
    const QString& misNo = scope_.context.misNo;
    const model::TotalsVector sums
        = model::TotalsRollup::sumLines(scope_.tables.lines(misNo, kouNo)).totals;
    if (kouNo == 0) {
        if (!header_.findKey({misNo}))
            return;
        // withPayments is true only for fNyuKu 0, and the same flag drives both the comparison and
        // the write.
        const bool withPayments = fieldOf(header_, fld::fNyuKu).asInteger() == 0;
        // A header that holds these totals already is not posted: its post would stamp the
        // registration date, so an estimate whose figures stayed would count as changed.
        if (LineFields::headerHoldsTotals(header_, sums, withPayments))
            return;
        header_.edit();
        LineFields::writeHeaderTotals(header_, sums, withPayments);
        header_.post();
        return;
    }
    if (!workItems_.findKey({misNo, kouNo}))
        return;
    // The row is read whole and only its totals replaced, so its other fields are written back
    // unchanged.
    model::WorkItemRow row = LineFields::readWorkItem(workItems_);
    row.totals = sums;
    workItems_.edit();
    LineFields::writeWorkItem(workItems_, row);
    workItems_.post();
}

} // namespace rova::editor
