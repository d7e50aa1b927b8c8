/*
 * Reads a header row's tax fields and uses the model's figures for them; when the model gives
 * none, the figures are built from the amount alone, with an empty middle value.
 */
#include "features/reports/form/taxfigures.h"

namespace rova::reports {

TaxFigures taxFiguresOf(const QVariantMap& header)
{
    const model::HeaderTaxFields fields = model::headerTaxFieldsOf(header);
    return model::taxFiguresOf(fields).value_or(TaxFigures{fields.amount, {}, fields.amount});
}

} // namespace rova::reports
