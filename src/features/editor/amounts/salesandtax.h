#pragma once

#include "model/taxfigures.h"

#include <optional>

namespace rova::editor {

/// The sales (before tax) and the tax of an estimate by its tax mode fZSyori
/// (model::taxFiguresOf). Any other mode gives sales 0, no tax and no tax-included amount.
struct SalesAndTax {
    double sales = 0;
    double tax = 0;
    std::optional<double> taxIncluded;
};

SalesAndTax salesAndTaxOf(const model::HeaderTaxFields& fields);

} // namespace rova::editor
