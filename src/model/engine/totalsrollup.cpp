#include "model/engine/totalsrollup.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/exacttotals.h"
#include "model/engine/rangeshare.h"
#include "model/engine/totalsrules.h"
#include "model/engine/workitemsabove.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "model/taxfigures.h"
#include "platform/text/moneyrange.h"

#include <algorithm>
#include <tuple>

namespace rova::model {

namespace {

using P = TotalsVector;

constexpr std::int64_t kPerCent = 100;

/// Exact four-decimal sum of amounts; an amount or a sum outside the money range throws
/// MoneyOutOfRange.
class CurrencySum {
public:
    /// The sum beyond the range is named from the sum before it, which the overflow leaves.
    void add(double value)
    {
        const Currency amount = checkedCurrency(value);
        std::int64_t sum = 0;
        if (__builtin_add_overflow(scaled_, amount.scaled(), &sum))
            throw MoneyOutOfRange(ExactFigure{
                text::WideScaledMoney(scaled_) + amount.scaled(), text::kMoneyDecimals});
        scaled_ = sum;
    }
    double value() const { return Currency::fromScaled(scaled_).toDouble(); }

private:
    std::int64_t scaled_ = 0;
};

/// The index of line `first` in `lines`, or lines.size() when no line has that number.
std::size_t findLine(const std::vector<LineRow>& lines, int lineNo)
{
    const auto it = std::find_if(
        lines.begin(), lines.end(), [lineNo](const LineRow& l) { return l.gyoNo == lineNo; });
    return static_cast<std::size_t>(it - lines.begin());
}

/// Calls `visit` for the lines of a range: from line `first` while the number is at most
/// `last` and is not the range line's own.
template <typename Visit>
void walkRange(const std::vector<LineRow>& lines, int last, int first, int self, Visit visit)
{
    for (std::size_t i = findLine(lines, first); i < lines.size(); ++i) {
        const LineRow& line = lines[i];
        if (line.gyoNo > last || line.gyoNo == self)
            break;
        visit(line);
    }
}

/// The tax of a tax line: its base at the estimate's rate, taken to four decimals and rounded
/// to whole units by the tax rounding, exactly.
double taxOn(double base, const EstimateContext& context)
{
    const Currency amount = checkedCurrency(base);
    const std::optional<Currency> tax
        = roundedRatio(context.taxRounding, 0, amount, context.taxRate, kPerCent);
    if (!tax) // the product carries the two decimals of a per cent besides the four of money
        throw MoneyOutOfRange(ExactFigure{
            text::WideScaledMoney(amount.scaled()) * context.taxRate, text::kMoneyDecimals + 2});
    return tax->toDouble();
}

/// The header's tax fields as the header will hold them with `sums`.
HeaderTaxFields taxFieldsOf(const TotalsVector& sums, const EstimateContext& context)
{
    HeaderTaxFields fields;
    fields.taxMode = context.taxMode;
    fields.amount = checkedCurrency(sums[P::Amount]);
    fields.taxOfLines = checkedCurrency(sums[P::Tax]);
    fields.taxRate = context.taxRate;
    fields.taxRounding = context.taxRounding;
    return fields;
}

/// `value`, a figure of four decimals, changed by `change`, exactly; a result outside the money
/// range throws MoneyOutOfRange.
double changedBy(double value, const MoneySum& change)
{
    return checkedMoney(MoneySum(checkedCurrency(value)) + change).toDouble();
}

/// What a change of a line makes to the range lines reaching it.
RangeShare shareChange(const TotalsRollup::LineChange& change)
{
    RangeShare share = RangeShare::of(change.after);
    share -= RangeShare::of(change.before);
    return share;
}

/// The change of a work item's totals that changes of its lines make, exactly.
ExactTotals differenceOf(const std::vector<TotalsRollup::LineChange>& changes)
{
    ExactTotals difference;
    for (const TotalsRollup::LineChange& change : changes) {
        difference += ExactTotals(lineContribution(change.after));
        difference -= ExactTotals(lineContribution(change.before));
    }
    return difference;
}

/// The labour unit price and cost a line gives its work item when it is the last line to have
/// them (none when it does not count in the totals).
std::pair<double, double> labourPriceOf(const LineRow& line)
{
    return carriesLabourPrice(line) ? std::pair(line.rouTan, line.rouGen) : std::pair(0.0, 0.0);
}

/// Whether the roll-up takes a change of a line by its difference: a line that is neither a
/// reference nor a range line before and after, keeping its number and the labour unit price
/// and cost it gives its work item.
bool takenByDifference(const LineRow& before, const LineRow& after)
{
    const auto plain
        = [](const LineRow& line) { return !line.isReference() && !isRangeLine(line.gyoKu); };
    return plain(before) && plain(after) && before.gyoNo == after.gyoNo
        && labourPriceOf(before) == labourPriceOf(after);
}

/// Whether the walks of a work item's range lines reach a line; whether a range's first line
/// exists is looked up once.
class RangeWalks {
public:
    RangeWalks(const EngineScope& scope, int kouNo)
        : scope_(scope)
        , kouNo_(kouNo)
    {
    }

    bool reach(const RangeSpan& range, int lineNo)
    {
        return walkReaches(range, lineNo, true) && firstExists(range.first);
    }

private:
    bool firstExists(int first)
    {
        auto known = exists_.find(first);
        if (known == exists_.end())
            known = exists_
                        .emplace(first,
                            scope_.tables.line(scope_.context.misNo, kouNo_, first).has_value())
                        .first;
        return known->second;
    }

    const EngineScope& scope_;
    int kouNo_;
    std::map<int, bool> exists_;
};

} // namespace

TotalsRollup::TotalsRollup(const EngineScope& scope)
    : scope_(scope)
{
}

TotalsRollup::ItemTotals TotalsRollup::sumLines(const std::vector<LineRow>& lines)
{
    ItemTotals result;
    ExactTotals sum;
    for (const LineRow& line : lines) {
        sum += ExactTotals(lineContribution(line));
        if (!carriesLabourPrice(line))
            continue;
        if (line.rouTan != 0)
            result.rouTan = line.rouTan;
        if (line.rouGen != 0)
            result.rouGen = line.rouGen;
    }
    result.totals = sum.totals();
    result.totals.checkMoneyRange();
    return result;
}

void TotalsRollup::RecalcWorkItemTotals(int kouNo)
{
    RecalcWorkItemTotals(std::set<int>{kouNo});
}

void TotalsRollup::RecalcWorkItemTotals(const std::set<int>& changed)
{
    runInTransaction(scope_, [&] { recalc(changed); });
}

void TotalsRollup::recalc(const std::set<int>& changed)
{
    const QString& misNo = scope_.context.misNo;
    auto header = scope_.tables.header(misNo);
    if (!header)
        return;
    Carried carried;
    for (ReachedWorkItem& item : workItemsAbove(scope_.tables, misNo, changed))
        if (item.row)
            PropagateItemTotals(item, changed.count(item.kouNo) != 0, carried);
    if (!changed.count(0) && !carried.headerReached)
        return;
    settleHeader(*header, sumLines(scope_.tables.lines(misNo, 0)).totals);
}

bool TotalsRollup::RollUpLineChange(int kouNo, const LineRow& before)
{
    const std::optional<LineRow> after
        = scope_.tables.line(scope_.context.misNo, kouNo, before.gyoNo);
    if (!after || !takenByDifference(before, *after))
        return false;
    runInTransaction(scope_, [&] { rollUpByDifference(kouNo, {before, *after}); });
    return true;
}

// The work item and each one above take the changes of their lines, the header those of the
// top-level lines, as recalc settles them from all their lines.
void TotalsRollup::rollUpByDifference(int kouNo, const LineChange& change)
{
    const QString& misNo = scope_.context.misNo;
    auto header = scope_.tables.header(misNo);
    if (!header)
        return;
    Carried carried;
    noteChange(kouNo, change, carried);
    for (ReachedWorkItem& item : workItemsAbove(scope_.tables, misNo, {kouNo}))
        if (item.row)
            settleByDifference(item, item.kouNo == kouNo, carried);
    if (kouNo != 0 && !carried.headerReached)
        return;
    ExactTotals sums(header->totals);
    sums += differenceOf(carried.changes[0]);
    TotalsVector totals = sums.totals();
    totals.checkMoneyRange();
    settleHeader(*header, totals);
}

void TotalsRollup::settleHeader(HeaderRow& header, const TotalsVector& sums)
{
    checkComputedTaxFits(taxFieldsOf(sums, scope_.context));
    for (int p = 0; p < P::Size; ++p) {
        if (p == P::Payments && header.nyuKu != 0)
            continue;
        header.totals[p] = sums[p];
    }
    scope_.tables.updateHeader(header);
}

// Settles one work item from its lines, once every line below it carries its change (summed
// afresh, so that what its reference lines carry is what the check computes from the lines),
// and carries it into every line that refers to it. A changed work item takes the labour unit
// price and cost of its lines.
void TotalsRollup::PropagateItemTotals(ReachedWorkItem& reached, bool changed, Carried& carried)
{
    WorkItemRow& item = *reached.row;
    const ItemTotals sums = sumLines(scope_.tables.lines(scope_.context.misNo, reached.kouNo));
    item.totals = sums.totals;
    if (changed)
        std::tie(item.rouTan, item.rouGen) = std::pair(sums.rouTan, sums.rouGen);
    storeAndCarryUp(reached, changed, carried);
}

// The same from the changes of its lines alone: its totals change by their difference, which
// gives what summing its lines gives as long as its totals were their sum. The labour unit price
// and cost of a changed work item stay, as the change leaves its lines' own.
void TotalsRollup::settleByDifference(ReachedWorkItem& reached, bool changed, Carried& carried)
{
    WorkItemRow& item = *reached.row;
    ExactTotals totals(item.totals);
    totals += differenceOf(carried.changes[reached.kouNo]);
    item.totals = totals.totals();
    item.totals.checkMoneyRange();
    storeAndCarryUp(reached, changed, carried);
}

// A work item above a change takes the labour unit price and cost carried up to it.
void TotalsRollup::storeAndCarryUp(ReachedWorkItem& reached, bool changed, Carried& carried)
{
    WorkItemRow& item = *reached.row;
    const auto labour = carried.labour.find(reached.kouNo);
    if (!changed && labour != carried.labour.end())
        std::tie(item.rouTan, item.rouGen) = labour->second;
    scope_.tables.updateWorkItem(item);
    for (const LineRow& found : reached.references)
        carryToReference(found, item, carried);
}

void TotalsRollup::carryToReference(const LineRow& found, const WorkItemRow& item, Carried& carried)
{
    auto reference = scope_.tables.line(scope_.context.misNo, found.kouNo, found.gyoNo);
    if (!reference)
        return;
    LineChange change{*reference, *reference};
    model::carryIntoReference(change.after, item.totals, scope_.context, CarriedScope::All);
    change.after.rouTan = item.rouTan;
    change.after.rouGen = item.rouGen;
    scope_.tables.updateLine(change.after);
    noteChange(reference->kouNo, change, carried);
    carryChange(change.after, item, carried);
}

// A changed top-level line reaches the header; the work item holding any other line takes the
// labour unit price and cost (its totals follow from its lines when its turn comes).
void TotalsRollup::carryChange(const LineRow& reference, const WorkItemRow& item, Carried& carried)
{
    if (reference.kouNo != 0) {
        carried.labour[reference.kouNo] = {item.rouTan, item.rouGen};
        return;
    }
    carried.headerReached = true;
}

// A changed line of work item `kouNo` and the tax lines it changes there.
void TotalsRollup::noteChange(int kouNo, const LineChange& change, Carried& carried)
{
    std::vector<LineChange>& changes = carried.changes[kouNo];
    changes.push_back(change);
    for (LineChange& tax : AdjustRangeLines(kouNo, change))
        changes.push_back(std::move(tax));
}

// The subtotal and tax lines whose walk reaches the changed line take its change, exactly as
// summing their ranges again gives them: each tax line its base and tax, each subtotal the
// change of the line and of the tax lines of its range. Only the range lines reached are read.
std::vector<TotalsRollup::LineChange> TotalsRollup::AdjustRangeLines(
    int kouNo, const LineChange& change)
{
    const RangeShare share = shareChange(change);
    std::vector<LineChange> taxes;
    if (share.empty())
        return taxes;
    const std::vector<RangeSpan> spans = scope_.tables.rangeSpans(scope_.context.misNo, kouNo);
    RangeWalks walks(scope_, kouNo);
    const int lineNo = change.after.gyoNo;
    for (const RangeSpan& tax : spans)
        if (tax.kind == LineTax && !share.base.isZero() && walks.reach(tax, lineNo))
            taxes.push_back(retax(kouNo, tax.gyoNo, share.base));
    for (const RangeSpan& subtotal : spans) {
        if (subtotal.kind != LineSubtotal)
            continue;
        RangeShare taken;
        if (walks.reach(subtotal, lineNo))
            taken += share;
        for (const LineChange& tax : taxes)
            if (walks.reach(subtotal, tax.after.gyoNo))
                taken += shareChange(tax);
        if (!taken.empty())
            addToSubtotal(kouNo, subtotal.gyoNo, taken);
    }
    return taxes;
}

// The tax line `gyoNo`, whose base changes by `baseChange`, and its tax with it.
TotalsRollup::LineChange TotalsRollup::retax(int kouNo, int gyoNo, const MoneySum& baseChange)
{
    const LineRow tax = *scope_.tables.line(scope_.context.misNo, kouNo, gyoNo);
    LineChange change{tax, tax};
    change.after.masTan = changedBy(tax.masTan, baseChange);
    change.after.amounts[0] = taxOn(change.after.masTan, scope_.context);
    scope_.tables.updateLine(change.after);
    return change;
}

void TotalsRollup::addToSubtotal(int kouNo, int gyoNo, const RangeShare& taken)
{
    LineRow subtotal = *scope_.tables.line(scope_.context.misNo, kouNo, gyoNo);
    const std::size_t amounts = subtotal.amounts.size();
    for (std::size_t p = 0; p < amounts; ++p)
        subtotal.amounts[p] = changedBy(subtotal.amounts[p], taken.subtotal[p]);
    subtotal.souKin = changedBy(subtotal.souKin, taken.subtotal[amounts]);
    subtotal.teiKin = changedBy(subtotal.teiKin, taken.subtotal[amounts + 1]);
    scope_.tables.updateLine(subtotal);
}

void TotalsRollup::RecalcSubtotalAndTaxLines(int kouNo)
{
    const EstimateContext& context = scope_.context;
    std::vector<LineRow> lines = scope_.tables.lines(context.misNo, kouNo);
    TablesTransaction transaction(scope_.tables);
    for (std::size_t i : computeRangeLines(lines, context))
        scope_.tables.updateLine(lines[i]);
    transaction.commit();
}

std::vector<std::size_t> TotalsRollup::computeRangeLines(
    std::vector<LineRow>& lines, const EstimateContext& context)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (isRangeLine(lines[i].gyoKu))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return lines[a].gyoKu < lines[b].gyoKu; });
    for (std::size_t i : order) {
        LineRow target = lines[i];
        const int first = target.rangeFirst();
        const int last = target.rangeLast();
        if (target.gyoKu == LineTax)
            CalcTaxLine(target, lines, last, first, target.gyoNo, context);
        else
            CalcSubtotalLine(target, lines, last, first, target.gyoNo);
        lines[i] = std::move(target);
    }
    return order;
}

void TotalsRollup::CalcSubtotalLine(
    LineRow& target, const std::vector<LineRow>& lines, int last, int first, int self)
{
    std::array<CurrencySum, P::AmountFieldCount> amounts;
    CurrencySum taxIncluded;
    CurrencySum listPrice;
    walkRange(lines, last, first, self, [&](const LineRow& line) {
        if (line.gyoKu < LineNormal || line.gyoKu > LineTax)
            return;
        for (std::size_t p = 0; p < amounts.size(); ++p)
            amounts[p].add(line.amounts[p]);
        taxIncluded.add(line.souKin);
        listPrice.add(line.teiKin);
    });
    for (std::size_t p = 0; p < amounts.size(); ++p)
        target.amounts[p] = amounts[p].value();
    target.souKin = taxIncluded.value();
    target.teiKin = listPrice.value();
}

void TotalsRollup::CalcTaxLine(LineRow& target, const std::vector<LineRow>& lines, int last,
    int first, int self, const EstimateContext& context)
{
    CurrencySum base;
    walkRange(lines, last, first, self, [&](const LineRow& line) {
        if (line.gyoKu >= LineNormal && line.gyoKu <= LineAutoFormula)
            base.add(line.amounts[0]);
    });
    target.masTan = base.value();
    target.amounts[0] = taxOn(target.masTan, context);
}

} // namespace rova::model
