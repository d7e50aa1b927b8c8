#include "model/taxfigures.h"
#include "model/schema/fieldnames.h"

#include "model/moneyoutofrange.h"
#include "model/moneysum.h"
#include "model/rowvalues.h"
#include "platform/db/table.h"
#include "platform/text/moneyrange.h"
#include "platform/text/numberparse.h"

namespace rova::model {

namespace {

/// Per cent: the rate and the amount it is taken of.
constexpr std::int64_t kWhole = 100;

/// A figure shown from a sum: 0 beyond the money range.
Currency shown(const MoneySum& sum)
{
    return sum.money().value_or(Currency());
}

/// `value` × `numerator` / `denominator` rounded to whole units by the header's tax rounding;
/// 0 beyond the money range.
Currency roundedTax(
    const HeaderTaxFields& f, Currency value, std::int64_t numerator, std::int64_t denominator)
{
    return roundedRatio(f.taxRounding, 0, value, numerator, denominator).value_or(Currency());
}

} // namespace

// Every figure is computed from the scaled amounts, exactly: a product of an amount and a rate
// is taken to the four decimals of money and rounded once to whole units.
std::optional<TaxFigures> taxFiguresOf(const HeaderTaxFields& f)
{
    switch (f.taxMode) {
    case TaxMode::Computed: { // a tax line (of a file from another mode) is no sale
        const Currency sales = shown(MoneySum(f.amount) - f.taxOfLines);
        const Currency tax = roundedTax(f, sales, f.taxRate, kWhole);
        return TaxFigures{sales, tax, shown(MoneySum(sales) + tax)};
    }
    case TaxMode::NotComputed:
        return TaxFigures{shown(MoneySum(f.amount) - f.taxOfLines), f.taxOfLines, f.amount};
    case TaxMode::Included: {
        const Currency net = roundedTax(f, f.taxIncluded, kWhole, kWhole + f.taxRate);
        return TaxFigures{net, shown(MoneySum(f.taxIncluded) - net), f.taxIncluded};
    }
    }
    return std::nullopt;
}

void checkComputedTaxFits(const HeaderTaxFields& f)
{
    if (f.taxMode != TaxMode::Computed)
        return;
    const MoneySum sales = MoneySum(f.amount) - f.taxOfLines;
    const std::optional<Currency> net = sales.money();
    const std::optional<Currency> tax
        = net ? roundedRatio(f.taxRounding, 0, *net, f.taxRate, kWhole) : std::nullopt;
    if (tax && (sales + *tax).money())
        return;
    // A tax past the range (a rate above 100 % an earlier version stored) is named unrounded,
    // with the two decimals of a per cent besides the four of money.
    throw MoneyOutOfRange(tax
            ? ExactFigure{(sales + *tax).scaled(), text::kMoneyDecimals}
            : ExactFigure{sales.scaled() * (kWhole + f.taxRate), text::kMoneyDecimals + 2},
        Figure::TaxIncludedAmount);
}

TaxMode taxModeOf(const QVariantMap& header)
{
    return TaxMode(codeOf(header, fld::fZSyori));
}

HeaderTaxFields headerTaxFieldsOf(const QVariantMap& header)
{
    HeaderTaxFields f;
    f.taxMode = taxModeOf(header);
    f.amount = moneyOf(header, fld::fKin);
    f.taxOfLines = moneyOf(header, fld::fZei);
    f.taxIncluded = moneyOf(header, fld::fSouKin);
    f.taxRate = header.value(QString::fromLatin1(fld::fZRitsu)).toInt();
    const QString rounding = textOf(header, fld::fZHasu).trimmed();
    f.taxRounding = RoundingMode(rounding.isEmpty() ? 0 : text::StrToInt(rounding));
    return f;
}

HeaderTaxFields headerTaxFieldsOf(const db::Table& header)
{
    HeaderTaxFields f;
    f.taxMode = TaxMode(header.field(fld::fZSyori).asInteger());
    f.amount = moneyOf(header.field(fld::fKin));
    f.taxOfLines = moneyOf(header.field(fld::fZei));
    f.taxIncluded = moneyOf(header.field(fld::fSouKin));
    f.taxRate = header.field(fld::fZRitsu).asInteger();
    f.taxRounding = RoundingMode(header.field(fld::fZHasu).asInteger());
    return f;
}

} // namespace rova::model
