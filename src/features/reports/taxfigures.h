#pragma once

#include "model/currency.h"
#include "model/taxmode.h"

#include <QVariantMap>

namespace rova::reports {

/// The amount, tax and total an estimate's cover shows.
struct TaxFigures {
    model::Currency withoutTax;
    model::Currency tax;
    model::Currency withTax;
};

/// The header's tax mode `fZSyori` (empty or no number: 0).
model::TaxMode taxModeOf(const QVariantMap& header);

/// The cover figures of a header row by its tax mode: computed (1) from `fKin` and the rate,
/// the tax rounded by `fZHasu` to whole units; entered as tax lines (2) from `fKin` and `fZei`;
/// prices including tax (3) from `fSouKin`, the net amount rounded by `fZHasu`. Any other
/// mode: `fKin` without tax. An `fZHasu` that is no number raises text::ConvertError.
TaxFigures taxFiguresOf(const QVariantMap& header);

} // namespace rova::reports
