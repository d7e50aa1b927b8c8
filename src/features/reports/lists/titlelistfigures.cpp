#include "features/reports/lists/titlelistfigures.h"

#include "features/reports/form/taxfigures.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"

namespace rova::reports {

using model::moneyOf;

TitleRowFigures titleRowFiguresOf(const QVariantMap& header)
{
    const model::TaxMode mode = taxModeOf(header);
    if (mode != model::TaxMode::Computed && mode != model::TaxMode::NotComputed
        && mode != model::TaxMode::Included)
        return {moneyOf(header, fld::fKin).toDouble(), 0, moneyOf(header, fld::fZei).toDouble(), 0};
    const TaxFigures figures = taxFiguresOf(header);
    const double amount = mode == model::TaxMode::Included ? moneyOf(header, fld::fSouKin).toDouble()
                                                           : moneyOf(header, fld::fKin).toDouble();
    return {amount, figures.withoutTax.toDouble(), figures.tax.toDouble(),
        figures.withTax.toDouble()};
}

void TitleListTotals::add(const QVariantMap& header, const TitleRowFigures& figures)
{
    amount += figures.amount;
    cost += moneyOf(header, fld::fGenka).toDouble();
    withoutTax += figures.withoutTax;
    withTax += figures.withTax;
    tax += figures.tax;
    for (const char* name : kTitleListTotalFields) {
        const QString key = QString::fromLatin1(name);
        fields.insert(key, fields.value(key).toDouble() + moneyOf(header, name).toDouble());
    }
}

double TitleListTotals::field(const char* name) const
{
    return fields.value(QString::fromLatin1(name)).toDouble();
}

} // namespace rova::reports
