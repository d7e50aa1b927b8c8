/*
 * Derives the amount, tax and total that an estimate header's cover shows. The tax mode chooses
 * which stored amount is the starting point; RoundCurrency rounds either the computed tax or the
 * net amount to whole units, and the remaining figure is found by addition or subtraction.
 */
#include "features/reports/taxfigures.h"

#include "features/reports/headervalues.h"
#include "model/rounding.h"
#include "model/schema/fieldnames.h"
#include "platform/text/numberparse.h"

namespace rova::reports {

namespace {

using model::Currency;
using model::TaxMode;

/// The header's tax rounding mode; an empty field rounds half away from zero.
model::RoundingMode taxRoundingOf(const QVariantMap& header)
{
    const QString text = textOf(header, fld::fZHasu).trimmed();
    // An empty field gives mode 0. Any other text goes through StrToInt.
    return model::RoundingMode(text.isEmpty() ? 0 : text::StrToInt(text));
}

} // namespace

TaxMode taxModeOf(const QVariantMap& header)
{
    return TaxMode(codeOf(header, fld::fZSyori));
}

TaxFigures taxFiguresOf(const QVariantMap& header)
{
    const Currency kin = moneyOf(header, fld::fKin);
    const int rate = header.value(QString::fromLatin1(fld::fZRitsu)).toInt();
    switch (taxModeOf(header)) {
    case TaxMode::Computed: {
        // For example, fKin 10000 at rate 10 gives a base of 1000.0. It is then rounded by the
        // header's mode to 0 decimals, and the total is 11000.
        const Currency base = moneyOf(kin.toDouble() * rate / 100.0);
        const Currency tax = moneyOf(model::RoundCurrency(taxRoundingOf(header), 0, base));
        return {kin, tax, plus(kin, tax)};
    }
    case TaxMode::NotComputed: {
        const Currency tax = moneyOf(header, fld::fZei);
        return {minus(kin, tax), tax, kin};
    }
    case TaxMode::Included: {
        const Currency total = moneyOf(header, fld::fSouKin);
        // For example, fSouKin 11000 at rate 10 gives 11000 × 100 / 110 = 10000 as the net amount,
        // and the tax is 11000 − 10000 = 1000.
        const Currency base = moneyOf(total.toDouble() * 100.0 / (100.0 + rate));
        const Currency net = moneyOf(model::RoundCurrency(taxRoundingOf(header), 0, base));
        return {net, minus(total, net), total};
    }
    default:
        // Any other mode shows no tax, and fKin is both the amount and the total.
        return {kin, Currency(), kin};
    }
}

} // namespace rova::reports
