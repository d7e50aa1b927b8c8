/*
 * Turns one estimate header into the amounts a title list row shows, and adds them into running
 * totals for the page foot. titleRowFiguresOf picks the figures by tax mode. TitleListTotals::add
 * then takes those figures together with the same header, adding the cost and the fourteen class,
 * balance and payment fields by name.
 */
#include "features/reports/lists/titlelistfigures.h"

#include "features/reports/form/taxfigures.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"

namespace rova::reports {

using model::moneyOf;

TitleRowFigures titleRowFiguresOf(const QVariantMap& header)
{
    const model::TaxMode mode = taxModeOf(header);
    // Only the modes Computed, NotComputed and Included go through the tax figures. Any other mode
    // gives the header's fKin, the header's fZei as tax, and default-constructed without-tax and
    // with-tax amounts.
    if (mode != model::TaxMode::Computed && mode != model::TaxMode::NotComputed
        && mode != model::TaxMode::Included)
        return {moneyOf(header, fld::fKin), {}, moneyOf(header, fld::fZei), {}};
    const TaxFigures figures = taxFiguresOf(header);
    // Under Included the amount column shows fSouKin instead of fKin.
    const model::Currency amount = mode == model::TaxMode::Included ? moneyOf(header, fld::fSouKin)
                                                                    : moneyOf(header, fld::fKin);
    return {amount, figures.withoutTax, figures.tax, figures.withTax};
}

void TitleListTotals::add(const QVariantMap& header, const TitleRowFigures& figures)
{
    amount += figures.amount;
    cost += moneyOf(header, fld::fGenka);
    withoutTax += figures.withoutTax;
    withTax += figures.withTax;
    tax += figures.tax;
    // Each field is keyed by its name so that field() can find it later; a name not yet present
    // starts from a default MoneySum through map operator[].
    for (const char* name : kTitleListTotalFields)
        fields[QString::fromLatin1(name)] += moneyOf(header, name);
}

model::MoneySum TitleListTotals::field(const char* name) const
{
    const auto found = fields.find(QString::fromLatin1(name));
    // A name that was never added yields an empty sum without inserting a key, which keeps this
    // method const.
    return found == fields.end() ? model::MoneySum() : found->second;
}

} // namespace rova::reports
