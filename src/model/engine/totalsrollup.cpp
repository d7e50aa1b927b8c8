#include "model/engine/totalsrollup.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/totalsrules.h"
#include "model/moneyoutofrange.h"

#include <algorithm>

namespace rova::model {

namespace {

using P = TotalsVector;

/// Exact four-decimal sum of amounts; an amount or a sum outside the money range throws
/// MoneyOutOfRange.
class CurrencySum {
public:
    void add(double value)
    {
        if (__builtin_add_overflow(scaled_, checkedCurrency(value).scaled(), &scaled_))
            throw MoneyOutOfRange(Currency::fromScaled(scaled_).toDouble() + value);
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

double taxOn(double base, const EstimateContext& context)
{
    return roundWhole(context.taxRounding, base * context.taxRate / 100.0);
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
    runInTransaction(scope_, [&] { recalc(kouNo); });
}

void TotalsRollup::recalc(int kouNo)
{
    const QString& misNo = scope_.context.misNo;
    auto header = scope_.tables.header(misNo);
    if (!header)
        return;
    const ItemTotals item = sumLines(scope_.tables.lines(misNo, kouNo));
    TotalsVector newTotals = item.totals;
    TotalsVector oldTotals;
    if (kouNo == 0) {
        oldTotals = header->totals;
    } else {
        auto row = scope_.tables.workItem(misNo, kouNo);
        if (!row)
            return;
        row->totals = newTotals;
        row->rouTan = item.rouTan;
        row->rouGen = item.rouGen;
        scope_.tables.updateWorkItem(*row);
        if (!PropagateItemTotals(kouNo, item.rouGen, item.rouTan, newTotals, oldTotals))
            return;
    }
    for (int p = 0; p < P::Size; ++p) {
        if (p == P::Payments && header->nyuKu != 0)
            continue;
        header->totals[p] += newTotals[p] - oldTotals[p];
    }
    header->totals.checkMoneyRange();
    scope_.tables.updateHeader(*header);
}

bool TotalsRollup::PropagateItemTotals(
    int kouNo, double rouGen, double rouTan, TotalsVector& newTotals, TotalsVector& oldTotals)
{
    const QString& misNo = scope_.context.misNo;
    VisitedWorkItems visited;
    while (kouNo > 0) {
        visited.enter(kouNo);
        auto reference = scope_.tables.referenceLine(misNo, kouNo);
        const auto item = scope_.tables.workItem(misNo, kouNo);
        if (!reference || !item || item->oKouNo == DetachedParentNo)
            return false;
        oldTotals = carriedValues(*reference);
        const TotalsVector carried
            = carryIntoReference(*reference, newTotals, scope_.context, CarriedScope::All);
        reference->rouTan = rouTan;
        reference->rouGen = rouGen;
        scope_.tables.updateLine(*reference);
        newTotals = carried;
        AdjustRangeLines(reference->kouNo, newTotals, oldTotals, reference->gyoNo);
        kouNo = reference->kouNo;
        if (kouNo == 0)
            return true;
        auto parent = scope_.tables.workItem(misNo, kouNo);
        if (!parent)
            return false;
        parent->totals += newTotals;
        parent->totals -= oldTotals;
        parent->totals.checkMoneyRange();
        parent->rouTan = rouTan;
        parent->rouGen = rouGen;
        scope_.tables.updateWorkItem(*parent);
        newTotals = parent->totals;
    }
    return true;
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
    });
    for (LineRow& tax : rangeLines) {
        if (tax.gyoKu != LineTax || !tax.rangeContains(lineNo))
            continue;
        tax.masTan += newTotals[P::Amount] - oldTotals[P::Amount];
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
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (isRangeLine(lines[i].gyoKu))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return lines[a].gyoKu < lines[b].gyoKu; });
    TablesTransaction transaction(scope_.tables);
    for (std::size_t i : order) {
        LineRow target = lines[i];
        const int first = target.rangeFirst();
        const int last = target.rangeLast();
        if (target.gyoKu == LineTax)
            CalcTaxLine(target, lines, last, first, target.gyoNo, context);
        else
            CalcSubtotalLine(target, lines, last, first, target.gyoNo);
        scope_.tables.updateLine(target);
        lines[i] = std::move(target);
    }
    transaction.commit();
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
