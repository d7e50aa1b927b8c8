/*
 * Computes the cost details' derived amounts from the current line with exact decimals. Each
 * factor is read as money and multiplied exactly, and only the final product is rounded to whole
 * units under the caller's rounding mode.
 */
#include "features/reports/estimate/costdetailamounts.h"

#include "model/exactdecimal.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

model::ExactDecimal figureOf(const db::Table& lines, const char* field)
{
    return model::ExactDecimal(model::moneyOf(lines.field(field)));
}

/// amt(): the exact figure rounded to whole units.
model::MoneySum amountOf(const model::ExactDecimal& value, model::RoundingMode rounding)
{
    // Rounds to zero decimals; when roundedWide gives no value, the amount becomes 0.
    return model::MoneySum::ofScaled(value.roundedWide(rounding, 0).value_or(0));
}

} // namespace

CostDetailAmounts CostDetailAmounts::ofItemLine(const db::Table& lines, model::RoundingMode rounding)
{
    const model::ExactDecimal quantity = figureOf(lines, fld::fMSu);
    const model::ExactDecimal costQuantity = figureOf(lines, fld::fGSu);
    const model::ExactDecimal masterPrice = figureOf(lines, fld::fMasTan);
    const model::ExactDecimal masterCost = figureOf(lines, fld::fMasGen);
    CostDetailAmounts amounts;
    amounts.masterPrice = amountOf(quantity * masterPrice, rounding);
    amounts.masterCost = amountOf(costQuantity * masterCost, rounding);
    // The price difference is multiplied before rounding, so 3 × (1000.5 − 1000) = 1.5 is rounded
    // only once.
    amounts.priceDifference
        = amountOf(quantity * (figureOf(lines, fld::fMTan) - masterPrice), rounding);
    amounts.costDifference
        = amountOf(costQuantity * (figureOf(lines, fld::fMGen) - masterCost), rounding);
    return amounts;
}

CostDetailAmounts CostDetailAmounts::ofRates(const db::Table& lines, model::RoundingMode rounding)
{
    const model::ExactDecimal lineAmount = figureOf(lines, fld::fKin);
    CostDetailAmounts amounts;
    // percent divides the exact product by 100; for example, rate 8 on 12345 gives 987.6 before
    // rounding.
    amounts.rate1 = amountOf((figureOf(lines, fld::fRitsu1) * lineAmount).percent(), rounding);
    amounts.rate2 = amountOf((figureOf(lines, fld::fRitsu2) * lineAmount).percent(), rounding);
    return amounts;
}

} // namespace rova::reports
