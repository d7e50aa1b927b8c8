// The cost details: what the detail band prints of a line, by line kind.

#include "features/reports/estimate/costdetailreport.h"
#include "features/reports/estimate/detaillinefigures.h"
#include "features/reports/estimate/detaillinetexts.h"
#include "features/reports/estimate/itemnumbers.h"
#include "model/engine/linekind.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"

namespace rova::reports {

namespace {

/// The class amounts, items 080 to 091 and totals 111 to 122 in this order.
constexpr const char* kClassFields[] = {fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen,
    fld::fKeihi, fld::fKGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2, fld::fEKei,
    fld::fEGen};

// An inclusive range test on line kind numbers.
bool between(int kind, int first, int last)
{
    return kind >= first && kind <= last;
}

/// Kinds whose amounts count: ordinary, compound, formula and automatic formula lines.
bool counted(int kind)
{
    // Every kind numbered from LineNormal through LineAutoFormula counts.
    return between(kind, model::LineNormal, model::LineAutoFormula);
}

bool inMasterGroup(int kind)
{
    // Price text lines join the counted kinds for the master, quantity-difference and labour
    // items, but not for the sums.
    return counted(kind) || kind == model::LinePriceText;
}

bool inProfitGroup(int kind)
{
    // Every kind except note and payment lines prints profit and class amounts.
    return kind != model::LineNote && kind != model::LinePayment;
}

bool inRateGroup(int kind)
{
    // Subtotal lines skip the per-line rate items; fillSubtotal writes their range sums into 77
    // and 79 instead.
    return inProfitGroup(kind) && kind != model::LineSubtotal;
}

QString labourText(double value)
{
    // Labour always prints with exactly four decimals.
    return text::FormatFloat(QStringLiteral("0.0000"), value);
}

} // namespace

// An item line's labour is its factor times the quantity, rounded half away to `decimals`; a
// reference line brings the stored labour of the work item it stands for.
double CostDetailReport::labourOf(const char* referenceField, const char* compoundField,
    double quantity, bool itemLine, int decimals) const
{
    // A reference line reads its labour from a stored field: the compound field when
    // labourWithCompoundLines is set, otherwise the reference field. In that case quantity and
    // decimals are not used.
    if (!itemLine)
        return t_.lines.field(settings_.labourWithCompoundLines ? compoundField : referenceField)
            .asFloat();
    // For example, factor 0.125 × quantity 3 = 0.375; a value of 0.00005 rounds away from zero to
    // 0.0001 at four decimals.
    return roundedFigure(model::RoundingMode::HalfAwayFromZero, decimals,
        t_.lines.field(fld::fKake).asFloat() * quantity);
}

// A computed amount of the line at item `code`, added to the work item's `sum`.
void CostDetailReport::putComputed(
    int bp, int code, const model::MoneySum& amount, model::MoneySum& sum)
{
    // The printed figure and the running sum come from the same MoneySum, so a work item's total
    // equals the sum of its printed amounts.
    controls().setCaption(itemLabelName(bp, code), amountText(amount));
    sum += amount;
}

QString CostDetailReport::ratioText(double numerator, double denominator) const
{
    // Each caller checks that the denominator is non-zero before calling; the result is a
    // percentage with one decimal, so 1200 over 1000 prints 120.0.
    return text::FormatFloat(QStringLiteral("0.0"), numerator / denominator * 100);
}

NegativeValues CostDetailReport::negativeValues() const
{
    // When the band holds no line, no value is flagged negative.
    if (!lineFilled_)
        return {};
    return {t_.lines.field(fld::fMSu).asCurrency() < 0, t_.lines.field(fld::fMTan).asCurrency() < 0,
        t_.lines.field(fld::fKin).asCurrency() < 0};
}

void CostDetailReport::FillDetailCodes()
{
    const int pattern = detailPattern();
    const int bp = 20 + pattern;
    // Blanks the pattern's items first so a previous line's values never survive on a line that
    // leaves them unset.
    blankItems(QStringLiteral("KPr2"), pattern);
    // lineFilled_ is kept for negativeValues, which is read after this fill.
    lineFilled_ = !linesEnded();
    if (!lineFilled_)
        return;
    const int kind = t_.lines.field(fld::fGyoKu).asInteger();
    // An item code above 999, such as "1005", marks an item line; lower codes and text that is not
    // a number (toInt gives 0) mark reference lines.
    const bool itemLine = t_.lines.field(fld::fHinCD).asString().trimmed().toInt() > 999;
    fillLineIdentity(bp, kind);
    // fillSubtotal runs after the other steps, so its range sums replace any per-line value
    // written to items 74, 75, 77, 79 and 92 to 97.
    fillQuantitiesAndPrices(bp, kind);
    fillCalculation(bp, kind, itemLine);
    fillMaster(bp, kind, itemLine);
    fillLineAmounts(bp, kind);
    fillProfitAndRates(bp, kind);
    fillRowPicture(bp, t_.lines.field(fld::fImage).asBytes());
    if (kind == model::LineSubtotal)
        fillSubtotal(bp);
    // The line joins the sums only after all its items are printed.
    addLineToSums(kind);
}

// What every line prints as it is: codes, names, texts, dates and look-ups.
void CostDetailReport::fillLineIdentity(int bp, int kind)
{
    ReportControls& c = controls();
    fillDetailLineTexts(c, bp, t_.lines, t_.suppliers, pageSetup());
    const QString code = t_.lines.field(fld::fHinCD).asString();
    int itemKind = t_.lines.field(fld::fHinsyu).asInteger();
    // When the line has no item kind and the layout has item 67, the kind comes from the
    // classification keyed by code / 1000. For example, code 12034 looks up 12, and a missing
    // classification prints blank.
    if (itemKind <= 0 && c.contains(itemLabelName(bp, 67)))
        itemKind = t_.classifications.findKey({code.trimmed().toInt() / 1000})
            ? t_.classifications.field(fld::fHinsyu).asInteger()
            : 0;
    c.setCaption(itemLabelName(bp, 67), itemKind > 0 ? QString::number(itemKind) : QString());
    c.setCaption(itemLabelName(bp, 68), code);
    fillItemName(bp, t_.lines.field(fld::fMei).asString());
    c.setCaption(itemLabelName(bp, 28), t_.lines.field(fld::fTani).asString());
    c.setCaption(itemLabelName(bp, 98), settings_.itemsMaster);
    // Item 99 is looked up only for compound lines whose layout contains it.
    if (kind == model::LineCompound && c.contains(itemLabelName(bp, 99))) {
        const int lineKind = t_.lines.field(fld::fHinsyu).asInteger();
        c.setCaption(itemLabelName(bp, 99),
            t_.itemKinds.findKey({lineKind}) ? t_.itemKinds.field(fld::fFTanCD).asString()
                                             : QString());
    }
    if (kind == model::LinePriceText) {
        // A price text line prints its price and amount texts in separate labels whose names end
        // in C.
        c.setCaption(itemLabelName(bp, 29) + u'C', t_.lines.field(fld::fTanStr).asString());
        c.setCaption(itemLabelName(bp, 30) + u'C', t_.lines.field(fld::fKinStr).asString());
    }
    c.setCaption(itemLabelName(bp, 277),
        text::FormatFloat(QStringLiteral("0.##;;#"), t_.lines.field(fld::fHokyu).asFloat()));
    c.setCaption(itemLabelName(bp, 142), t_.lines.field(fld::fHatCD).asString());
    c.setCaption(itemLabelName(bp, 333), QString::number(kind));
}

void CostDetailReport::fillQuantitiesAndPrices(int bp, int kind)
{
    const DetailLineFigures figures = detailLineFiguresOf(t_.lines);
    const formats::LayoutPageSetup& page = pageSetup();
    // A note line prints quantities and prices only when its quantity is non-zero.
    const bool noteWithQuantity = kind == model::LineNote && figures.quantity.scaled() != 0;
    // Price text lines show quantities but not unit prices.
    const bool quantities = counted(kind) || kind == model::LinePriceText
        || kind == model::LinePayment || noteWithQuantity;
    const bool prices = counted(kind) || kind == model::LinePayment || noteWithQuantity;
    if (quantities)
        for (int code : {27, 45})
            SetQuantityItem(controls(), bp, code, figures, settings_.quantityDecimals,
                {page.splitDecimals, page.trimDecimals, page.blankZeroQuantities});
    if (prices)
        for (int code : {29, 46, 325})
            SetPriceItem(controls(), bp, code, figures, model::TaxMode(0),
                settings_.unitPriceDecimals, UnitPriceSuppression(page.unitPriceSuppression),
                {page.splitDecimals, page.trimDecimals, page.blankZeroPrices});
}

// Differences of the prices from the costs and from the master's prices.
void CostDetailReport::fillCalculation(int bp, int kind, bool itemLine)
{
    if (!counted(kind))
        return;
    const DetailLineFigures figures = detailLineFiguresOf(t_.lines);
    const formats::LayoutPageSetup& page = pageSetup();
    const ItemNumberOptions options{page.splitDecimals, page.trimDecimals, page.blankZeroPrices};
    const auto suppression = UnitPriceSuppression(page.unitPriceSuppression);
    ReportControls& c = controls();
    SetPriceItem(c, bp, 71, figures, model::TaxMode(0), settings_.unitPriceDecimals,
        suppression, options);
    const double price = t_.lines.field(fld::fMTan).asFloat();
    const double cost = t_.lines.field(fld::fMGen).asFloat();
    // Item 72 is the price as a percentage of the cost; it is printed only for a non-null,
    // non-zero cost and otherwise stays blank from blankItems.
    if (!t_.lines.field(fld::fMGen).isNull() && cost != 0)
        c.setCaption(itemLabelName(bp, 72), ratioText(price, cost));
    // Reference lines stop here, because items 94 to 97 belong to item lines only.
    if (!itemLine)
        return;
    for (int code : {94, 95})
        SetPriceItem(c, bp, code, figures, model::TaxMode(0), settings_.unitPriceDecimals,
            suppression, options);
    const CostDetailAmounts amounts
        = CostDetailAmounts::ofItemLine(t_.lines, settings_.amountRounding);
    putComputed(bp, 96, amounts.priceDifference, sums_.computed.priceDifference);
    putComputed(bp, 97, amounts.costDifference, sums_.computed.costDifference);
}

// Quantity differences, the master's prices and the labour of the line.
void CostDetailReport::fillMaster(int bp, int kind, bool itemLine)
{
    if (!inMasterGroup(kind))
        return;
    const DetailLineFigures figures = detailLineFiguresOf(t_.lines);
    const formats::LayoutPageSetup& page = pageSetup();
    ReportControls& c = controls();
    SetQuantityItem(c, bp, 69, figures, settings_.quantityDecimals,
        {page.splitDecimals, page.trimDecimals, page.blankZeroQuantities});
    const double quantity = t_.lines.field(fld::fMSu).asFloat();
    const double costQuantity = t_.lines.field(fld::fGSu).asFloat();
    // Item 70 compares the estimate quantity with the cost quantity and stays blank when the cost
    // quantity is null or zero.
    if (!t_.lines.field(fld::fGSu).isNull() && costQuantity != 0)
        c.setCaption(itemLabelName(bp, 70), ratioText(quantity, costQuantity));
    if (itemLine) {
        for (int code : {51, 52})
            SetPriceItem(c, bp, code, figures, model::TaxMode(0), settings_.unitPriceDecimals,
                UnitPriceSuppression(page.unitPriceSuppression),
                {page.splitDecimals, page.trimDecimals, page.blankZeroPrices});
        const CostDetailAmounts amounts
            = CostDetailAmounts::ofItemLine(t_.lines, settings_.amountRounding);
        putComputed(bp, 92, amounts.masterPrice, sums_.computed.masterPrice);
        putComputed(bp, 93, amounts.masterCost, sums_.computed.masterCost);
    }
    // Labour is computed for item and reference lines alike, and both figures add to the running
    // labour sums.
    const double labourEstimate = labourOf(fld::fMasTan, fld::fMKake4, quantity, itemLine, 4);
    const double labourCost = labourOf(fld::fMasGen, fld::fMKake5, costQuantity, itemLine, 4);
    c.setCaption(itemLabelName(bp, 74), labourText(labourEstimate));
    c.setCaption(itemLabelName(bp, 75), labourText(labourCost));
    sums_.computed.labourEstimate += labourEstimate;
    sums_.computed.labourCost += labourCost;
}

// The amounts every line prints; a note line without an amount prints blanks.
void CostDetailReport::fillLineAmounts(int bp, int kind)
{
    ReportControls& c = controls();
    const bool note = kind == model::LineNote;
    const double lineAmount = t_.lines.field(fld::fKin).asFloat();
    const double list = t_.lines.field(fld::fTeiKin).asFloat();
    const QString blank = QStringLiteral(" ");
    // For a note line with a zero amount, items 30 and 47 get a single space instead of a zero
    // amount; item 326 follows the same rule for the list amount.
    c.setCaption(itemLabelName(bp, 30), note && lineAmount == 0 ? blank : amountText(lineAmount));
    c.setCaption(itemLabelName(bp, 47),
        note && lineAmount == 0 ? blank : amountText(t_.lines.field(fld::fGen).asFloat()));
    c.setCaption(itemLabelName(bp, 326), note && list == 0 ? blank : amountText(list));
}

void CostDetailReport::fillProfitAndRates(int bp, int kind)
{
    ReportControls& c = controls();
    const double lineAmount = t_.lines.field(fld::fKin).asFloat();
    if (inProfitGroup(kind)) {
        // Profit is the amount minus the cost in exact money; for example, 15000 − 12000 = 3000,
        // whose ratio 20.0 prints only for a non-zero amount.
        const model::MoneySum profit = model::MoneySum(model::moneyOf(t_.lines.field(fld::fKin)))
            - model::moneyOf(t_.lines.field(fld::fGen));
        c.setCaption(itemLabelName(bp, 48), amountText(profit));
        if (lineAmount != 0)
            c.setCaption(itemLabelName(bp, 49), ratioText(profit.toDouble(), lineAmount));
        // The twelve class amounts go to items 80 to 91 in kClassFields order.
        for (int n = 0; n < 12; ++n)
            c.setCaption(
                itemLabelName(bp, 80 + n), amountText(t_.lines.field(kClassFields[n]).asFloat()));
    }
    if (!inRateGroup(kind))
        return;
    const CostDetailAmounts rates = CostDetailAmounts::ofRates(t_.lines, settings_.amountRounding);
    c.setCaption(itemLabelName(bp, 73), labourText(t_.lines.field(fld::fKake).asFloat()));
    c.setCaption(itemLabelName(bp, 76), amountText(t_.lines.field(fld::fRitsu1).asFloat()));
    c.setCaption(itemLabelName(bp, 78), amountText(t_.lines.field(fld::fRitsu2).asFloat()));
    putComputed(bp, 77, rates.rate1, sums_.computed.rate1);
    putComputed(bp, 79, rates.rate2, sums_.computed.rate2);
}

// A subtotal line shows the sums of its range in the computed items; it adds nothing to them.
void CostDetailReport::fillSubtotal(int bp)
{
    // The labour sums of the range are rounded to four decimals again, since adding doubles can
    // leave digits past the fourth.
    const ComputedSums range = AccumulateItemTotals();
    ReportControls& c = controls();
    const auto labour = [](double sum) {
        return labourText(roundedFigure(model::RoundingMode::HalfAwayFromZero, 4, sum));
    };
    c.setCaption(itemLabelName(bp, 74), labour(range.labourEstimate));
    c.setCaption(itemLabelName(bp, 75), labour(range.labourCost));
    // The pairs refer into range, which lives until the function returns.
    const std::pair<int, const model::MoneySum&> amounts[] = {{77, range.rate1},
        {79, range.rate2}, {92, range.masterPrice}, {93, range.masterCost},
        {96, range.priceDifference}, {97, range.costDifference}};
    for (const auto& [code, sum] : amounts)
        c.setCaption(itemLabelName(bp, code), amountText(sum));
}

void CostDetailReport::addLineToSums(int kind)
{
    // Only counted kinds add to the totals.
    if (!counted(kind))
        return;
    sums_.amount += model::moneyOf(t_.lines.field(fld::fKin));
    sums_.cost += model::moneyOf(t_.lines.field(fld::fGen));
    // The loop reads kClassFields by the same index as classes, one entry per class field.
    for (std::size_t n = 0; n < sums_.classes.size(); ++n)
        sums_.classes[n] += model::moneyOf(t_.lines.field(kClassFields[n]));
    sums_.list += model::moneyOf(t_.lines.field(fld::fTeiKin));
}

} // namespace rova::reports
