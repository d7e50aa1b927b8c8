#pragma once

#include "model/taxfigures.h"

#include <QVariantMap>

namespace rova::reports {

using model::TaxFigures;
using model::taxModeOf;

/// The cover figures of a header row by its tax mode (model::taxFiguresOf); any other mode:
/// `fKin` without tax. An `fZHasu` that is no number raises text::ConvertError.
TaxFigures taxFiguresOf(const QVariantMap& header);

} // namespace rova::reports
