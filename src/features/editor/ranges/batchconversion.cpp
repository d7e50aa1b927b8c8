/*
 * Converts a range of one work item's lines in two passes. A Conversion reads the row the table
 * cursor is on and returns its before and after rows, or nothing when the line stays. The changes
 * are only collected during the scan. When some line changed, they are written back by key, and
 * the work item's formula, subtotal, tax and total lines are recalculated, all in one engine
 * transaction inside the caller's undo step. If no line would change, nothing is written and the
 * undo step is never called.
 */
#include "features/editor/ranges/batchconversion.h"
#include "model/schema/fieldnames.h"

#include "documents/estimaterows.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linefields.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/compoundprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/exactdecimal.h"
#include "model/moneyoutofrange.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"

#include <algorithm>
#include <vector>

namespace rova::editor {

namespace {

// Decimals kept for a converted labour factor: kake 1.25 at rate 90 gives 1.125, which keeps all
// three.
constexpr int LabourFactorDecimals = 3;

/// A line the conversion changes: its row before and after, and for a compound price the
/// labour-factor slot and its name.
struct LineChange {
    // The row as read: its gyoNo is the key writeChange finds it by again, and it is the base that
    // writeLineChanges receives next to the new row.
    model::LineRow before;
    model::LineRow after;
    // Set only by the compound source, as the slot the formula evaluation reports it used;
    // writeChange stores it in fKake1.
    std::optional<int> slot;
    // Set only when the slot is 1 to 5: that slot's fKaMei name, which writeChange stores in
    // fKaMei0.
    std::optional<QString> slotName;
};

// Works on the row the lines table is currently on. changeOf reads that row, and compoundValue and
// convertPrice read further fields of the same row, so they must run before the cursor moves on.
class Conversion {
public:
    Conversion(const model::EngineScope& scope, db::Table& lines, LineMasters& masters,
        QuantityRounding quantities, const ConversionRequest& request)
        : scope_(scope)
        , context_(scope.context)
        , lines_(lines)
        , masters_(masters)
        , quantities_(quantities)
        , request_(request)
    {
    }

    /// The change of the current line of `lines`; nullopt when it stays.
    std::optional<LineChange> changeOf();

private:
    bool priceConversion() const
    {
        return request_.kind == ConversionKind::Price || request_.kind == ConversionKind::Cost;
    }
    double sourceValue(const model::LineRow& line, LineChange& change);
    double compoundValue(const model::LineRow& line, LineChange& change);
    double priceAtRate(double source) const;
    QString roundedQuantity(double value, model::Figure figure) const;
    bool convertPrice(LineChange& change);
    bool convertQuantities(LineChange& change) const;
    bool convertLabourFactor(LineChange& change) const;

    const model::EngineScope& scope_;
    const model::EstimateContext& context_;
    db::Table& lines_;
    LineMasters& masters_;
    const QuantityRounding quantities_;
    const ConversionRequest& request_;
};

std::optional<LineChange> Conversion::changeOf()
{
    const model::LineRow line = LineFields::readLine(lines_);
    if ((line.gyoKu != model::LineNormal && line.gyoKu != model::LineCompound) || line.code() < 1000)
        return std::nullopt;
    // Both rows start equal; the convert functions change only `after`, so a line that returns
    // false is dropped unchanged.
    LineChange change{line, line, {}, {}};
    bool changed = false;
    if (priceConversion())
        changed = convertPrice(change);
    else if (request_.kind == ConversionKind::LabourFactor)
        changed = convertLabourFactor(change);
    else
        changed = convertQuantities(change);
    if (!changed)
        return std::nullopt;
    // Amounts are recomputed from the new price or quantity; a labour-factor change leaves the
    // stored amounts as they were.
    if (request_.kind != ConversionKind::LabourFactor)
        LineAmounts::computeAmounts(change.after, nullptr, context_);
    return change;
}

double Conversion::sourceValue(const model::LineRow& line, LineChange& change)
{
    // The Master source gives masTan for the price conversion and masGen for the cost conversion;
    // ListPrice gives teiTan for both.
    const bool price = request_.kind == ConversionKind::Price;
    switch (request_.source) {
    case PriceSource::Price:
        return model::decimalTextValue(line.mTan);
    case PriceSource::Cost:
        return model::decimalTextValue(line.mGen);
    case PriceSource::Master:
        return price ? line.masTan : line.masGen;
    case PriceSource::Compound:
        return compoundValue(line, change);
    case PriceSource::ListPrice:
        return line.teiTan;
    }
    return 0;
}

// The compound price of the line's item kind, with the line's labour-factor slot (0 counting
// as 1) in place of T; no kind row or compound row gives 0.
double Conversion::compoundValue(const model::LineRow& line, LineChange& change)
{
    const std::optional<int> code = masters_.compoundCode(line.hinsyu);
    const std::optional<CompoundFormula> formula = code ? masters_.compoundFormula(*code) : std::nullopt;
    if (!formula)
        return 0;
    const bool price = request_.kind == ConversionKind::Price;
    const int slot = std::max(1, lines_.field(fld::fKake1).asInteger());
    int used = 0;
    const double value = model::EvaluateCompoundPrice(
        LineAmounts::withLabourClass(price ? formula->priceFormula : formula->costFormula, slot),
        price ? formula->priceRounding : formula->costRounding, used,
        model::CompoundValueSource(request_.compoundValues), line, context_, scope_.services);
    // `used` is the slot the evaluation reports it took; convertPrice copies that slot's factor
    // and name from it.
    change.slot = used;
    return value;
}

// `source` times the rate from the exact product; a digit count d rounds it to 10^d (2: to
// hundreds), without one it is rounded to the unit-price decimals.
double Conversion::priceAtRate(double source) const
{
    // Example: source 1234 at rate 80 gives 987.2 exactly. With digits 2 it is rounded at the
    // hundreds, so 1000 when rounding half up and 900 when truncating; the mode comes from the
    // context.
    const model::ExactDecimal atRate = (model::ExactDecimal(model::checkedCurrency(source))
        * model::ExactDecimal::whole(request_.rate))
                                           .percent();
    const int digits = request_.digits ? -*request_.digits : context_.unitPriceDecimals;
    return atRate.checkedRounded(context_.unitPriceRounding, digits).toDouble();
}

bool Conversion::convertPrice(LineChange& change)
{
    model::LineRow& line = change.after;
    const double source = sourceValue(change.before, change);
    // A zero source leaves the line as it is, so a line without a master, list or compound value
    // is skipped rather than set to zero.
    if (source == 0)
        return false;
    const double value = priceAtRate(source);
    if (request_.kind == ConversionKind::Price) {
        model::LinePricePair(context_).setPrice(line, value);
    } else {
        line.mGen = model::decimalText(value);
    }
    // Taking a master value marks the line as a normal line.
    if (request_.source == PriceSource::Master)
        line.gyoKu = model::LineNormal;
    if (request_.source != PriceSource::Compound)
        return true;
    // A price taken from the compound formula marks the line as compound, whatever its kind was
    // before.
    line.gyoKu = model::LineCompound;
    const int slot = change.slot.value_or(0);
    // With a slot outside 1 to 5, kake and the slot name stay as they were, but the slot number
    // itself is still written.
    if (slot < 1 || slot > 5)
        return true;
    change.slotName = lines_.field(fld::numbered(fld::fKaMei, slot)).asString();
    const double master = line.mKake[std::size_t(slot - 1)];
    // RgFuku 0 always takes the slot's master factor, 1 takes it only when it is not 0, and 2
    // keeps the line's typed kake. For example, slot 3 with mKake[2] equal to 0 under choice 1
    // keeps kake.
    if (request_.compoundValues == 0 || (request_.compoundValues == 1 && master != 0))
        line.kake = master;
    return true;
}

// A quantity times the rate is rounded once, from the exact product.
QString Conversion::roundedQuantity(double value, model::Figure figure) const
{
    // Here the digits are decimals, not a place to the left of the point as for prices; without
    // them QtyDecimals applies. For example, 12.345 at rate 110 with 2 decimals is 13.5795, which
    // becomes 13.58 when rounding half away from zero.
    const int digits = request_.digits.value_or(quantities_.decimals);
    return model::decimalText(model::RoundAtRate(
        quantities_.mode, digits, model::checkedCurrency(value, figure), request_.rate, figure));
}

bool Conversion::convertQuantities(LineChange& change) const
{
    model::LineRow& line = change.after;
    const double estimate = change.before.estimateQuantity();
    const double cost = change.before.costQuantity();
    if (request_.kind == ConversionKind::Quantities) {
        // Both quantities change together, and the line is skipped only when both are 0; a 0
        // quantity stays 0 after the rate.
        if (estimate == 0 && cost == 0)
            return false;
        line.mSu = roundedQuantity(estimate, model::Figure::EstimateQuantity);
        line.gSu = roundedQuantity(cost, model::Figure::CostQuantity);
        return true;
    }
    // The single-quantity kinds read from the chosen side and write to their own side, so a
    // cost-quantity conversion from 見積数 puts estimate × rate into gSu.
    const double source = request_.fromCostQuantity ? cost : estimate;
    if (source == 0)
        return false;
    if (request_.kind == ConversionKind::CostQuantity)
        line.gSu = roundedQuantity(source, model::Figure::CostQuantity);
    else
        line.mSu = roundedQuantity(source, model::Figure::EstimateQuantity);
    return true;
}

bool Conversion::convertLabourFactor(LineChange& change) const
{
    if (change.before.kake == 0)
        return false;
    // The rounding is the dialog's Combo2 choice; the product is checked against the currency
    // range before rounding.
    change.after.kake = model::RoundCurrency(request_.factorRounding, LabourFactorDecimals,
        model::checkedCurrency(change.before.kake * request_.rate / 100));
    return true;
}

// Finds the row again by estimate key, work item and the line number read in the first pass; a row
// that is not found is skipped. The slot and its name are written after the line fields.
void writeChange(db::Table& lines, const QString& key, int kouNo, const LineChange& change)
{
    if (!lines.findKey({key, kouNo, change.before.gyoNo}))
        return;
    lines.edit();
    LineFields::writeLineChanges(lines, change.before, change.after);
    if (change.slot)
        lines.field(fld::fKake1).setAsInteger(*change.slot);
    if (change.slotName)
        lines.field(fld::fKaMei0).setAsString(*change.slotName);
    lines.post();
}

// Only automatic formula lines are recalculated, then subtotal and tax lines, then the totals, in
// that order. A labour-factor change alters no line amounts, so it runs only the totals.
void rollUp(const model::EngineScope& scope, const ConversionRequest& request)
{
    model::TotalsRollup rollup(scope);
    if (request.kind != ConversionKind::LabourFactor) {
        model::FormulaLines(scope).RecalcFormulaLines(
            request.kouNo, model::FormulaLineSelection::AutomaticOnly, 0);
        rollup.RecalcSubtotalAndTaxLines(request.kouNo);
    }
    rollup.RecalcWorkItemTotals(request.kouNo);
}

} // namespace

bool RunConversion(const model::EngineScope& scope, db::Session& session, LineMasters& masters,
    QuantityRounding quantities, const ConversionRequest& request,
    const documents::UndoStep& undoStep)
{
    const QString& key = scope.context.misNo;
    db::Table lines(session);
    documents::OpenWorkTable(lines, model::schema::kLinesTable);
    // The range is limited to lines first..last of the work item, within this estimate's key.
    lines.setRange({key, request.kouNo, request.first}, {key, request.kouNo, request.last});
    Conversion conversion(scope, lines, masters, quantities, request);
    std::vector<LineChange> changes;
    // The first pass only reads, so when no line would change, nothing is written and no undo step
    // is recorded.
    for (lines.first(); !lines.eof(); lines.next())
        if (std::optional<LineChange> change = conversion.changeOf())
            changes.push_back(std::move(*change));
    if (changes.empty())
        return false;
    // The result is whatever undoStep returns: the writes and the recalculation run inside it as
    // one transaction.
    return undoStep([&] {
        return model::runInTransaction(scope, [&] {
            for (const LineChange& change : changes)
                writeChange(lines, key, request.kouNo, change);
            rollUp(scope, request);
        });
    });
}

} // namespace rova::editor
