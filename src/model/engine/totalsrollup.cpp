#include "model/engine/totalsrollup.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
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

} // namespace

TotalsRollup::TotalsRollup(const EngineScope& scope)
    : scope_(scope)
{
}

TotalsRollup::ItemTotals TotalsRollup::sumLines(const std::vector<LineRow>& lines)
{
    ItemTotals result;
    for (const LineRow& line : lines) {
        result.totals += lineContribution(line);
        if (!carriesLabourPrice(line))
            continue;
        if (line.rouTan != 0)
            result.rouTan = line.rouTan;
        if (line.rouGen != 0)
            result.rouGen = line.rouGen;
    }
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
    // Summed afresh from the top-level lines, as a work item is: a change taken and added back
    // may move the last binary digit of a total kept at four decimals (the labour factors).
    const TotalsVector sums = sumLines(scope_.tables.lines(misNo, 0)).totals;
    checkComputedTaxFits(taxFieldsOf(sums, scope_.context));
    for (int p = 0; p < P::Size; ++p) {
        if (p == P::Payments && header->nyuKu != 0)
            continue;
        header->totals[p] = sums[p];
    }
    scope_.tables.updateHeader(*header);
}

// Settles one work item from its lines, once every line below it carries its change (summed
// afresh rather than by differences, so that what its reference lines carry is what the check
// computes from the lines), and carries it into every line that refers to it. A changed work
// item takes the labour unit price and cost of its lines, one above it those carried up.
void TotalsRollup::PropagateItemTotals(ReachedWorkItem& reached, bool changed, Carried& carried)
{
    const QString& misNo = scope_.context.misNo;
    WorkItemRow& item = *reached.row;
    const ItemTotals sums = sumLines(scope_.tables.lines(misNo, reached.kouNo));
    item.totals = sums.totals;
    const auto labour = carried.labour.find(reached.kouNo);
    if (changed)
        std::tie(item.rouTan, item.rouGen) = std::pair(sums.rouTan, sums.rouGen);
    else if (labour != carried.labour.end())
        std::tie(item.rouTan, item.rouGen) = labour->second;
    scope_.tables.updateWorkItem(item);
    for (const LineRow& found : reached.references) {
        auto reference = scope_.tables.line(misNo, found.kouNo, found.gyoNo);
        if (!reference)
            continue;
        TotalsVector oldTotals = carriedValues(*reference);
        TotalsVector newTotals
            = carryIntoReference(*reference, item.totals, scope_.context, CarriedScope::All);
        reference->rouTan = item.rouTan;
        reference->rouGen = item.rouGen;
        scope_.tables.updateLine(*reference);
        AdjustRangeLines(reference->kouNo, newTotals, oldTotals, reference->gyoNo);
        carryChange(*reference, item, carried);
    }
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

void TotalsRollup::AdjustRangeLines(
    int kouNo, TotalsVector& newTotals, TotalsVector& oldTotals, int lineNo)
{
    std::vector<LineRow> rangeLines = scope_.tables.rangeLines(scope_.context.misNo, kouNo);
    auto adjustSubtotals = [&](int containedLine, auto&& change) {
        for (LineRow& subtotal : rangeLines)
            if (subtotal.gyoKu == LineSubtotal && subtotal.rangeContains(containedLine)) {
                change(subtotal);
                scope_.tables.updateLine(subtotal);
            }
    };
    adjustSubtotals(lineNo, [&](LineRow& subtotal) {
        for (int p = 0; p < P::AmountFieldCount; ++p)
            subtotal.amounts[static_cast<std::size_t>(p)] += newTotals[p] - oldTotals[p];
        subtotal.souKin += newTotals[P::TaxIncluded] - oldTotals[P::TaxIncluded];
        subtotal.teiKin += newTotals[P::ListPrice] - oldTotals[P::ListPrice];
    });
    // A tax line's base holds the lines of kinds 0 to 3: the changed line's own amount, not
    // the tax another tax line of the range adds below.
    const double baseChange = newTotals[P::Amount] - oldTotals[P::Amount];
    for (LineRow& tax : rangeLines) {
        if (tax.gyoKu != LineTax || !tax.rangeContains(lineNo))
            continue;
        tax.masTan += baseChange;
        const double oldTax = tax.amounts[0];
        const double newTax = taxOn(tax.masTan, scope_.context);
        oldTotals[P::Tax] += oldTax;
        oldTotals[P::Amount] += oldTax;
        tax.amounts[0] = newTax;
        newTotals[P::Tax] += newTax;
        newTotals[P::Amount] += newTax;
        scope_.tables.updateLine(tax);
        adjustSubtotals(
            tax.gyoNo, [&](LineRow& subtotal) { subtotal.amounts[0] += newTax - oldTax; });
    }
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
