/*
 * Converts the model's tax figures for the header into doubles, or returns default values when
 * model::taxFiguresOf yields none.
 */
#include "features/editor/amounts/salesandtax.h"

namespace rova::editor {

SalesAndTax salesAndTaxOf(const model::HeaderTaxFields& fields)
{
    const std::optional<model::TaxFigures> figures = model::taxFiguresOf(fields);
    if (!figures)
        return {};
    return {figures->withoutTax.toDouble(), figures->tax.toDouble(), figures->withTax.toDouble()};
}

} // namespace rova::editor
