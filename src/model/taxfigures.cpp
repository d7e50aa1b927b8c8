#include "model/taxfigures.h"
#include "model/schema/fieldnames.h"

#include "model/rowvalues.h"
#include "platform/db/table.h"
#include "platform/text/numberparse.h"

namespace rova::model {

namespace {

/// `value` rounded to whole units by the header's tax rounding.
Currency roundedTax(const HeaderTaxFields& f, double value)
{
    return moneyOf(RoundCurrency(f.taxRounding, 0, moneyOf(value)));
}

} // namespace

std::optional<TaxFigures> taxFiguresOf(const HeaderTaxFields& f)
{
    switch (f.taxMode) {
    case TaxMode::Computed: { // a tax line (of a file from another mode) is no sale
        const Currency sales = minus(f.amount, f.taxOfLines);
        const Currency tax = roundedTax(f, sales.toDouble() * f.taxRate / 100.0);
        return TaxFigures{sales, tax, plus(sales, tax)};
    }
    case TaxMode::NotComputed:
        return TaxFigures{minus(f.amount, f.taxOfLines), f.taxOfLines, f.amount};
    case TaxMode::Included: {
        const Currency net = roundedTax(f, f.taxIncluded.toDouble() * 100.0 / (100.0 + f.taxRate));
        return TaxFigures{net, minus(f.taxIncluded, net), f.taxIncluded};
    }
    }
    return std::nullopt;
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
    f.amount = moneyOf(header.field(fld::fKin).asFloat());
    f.taxOfLines = moneyOf(header.field(fld::fZei).asFloat());
    f.taxIncluded = moneyOf(header.field(fld::fSouKin).asFloat());
    f.taxRate = header.field(fld::fZRitsu).asInteger();
    f.taxRounding = RoundingMode(header.field(fld::fZHasu).asInteger());
    return f;
}

} // namespace rova::model
