#pragma once

#include "model/largestfigures.h"

namespace rova::model {

/// The kind of figure a column of the material totals grid shows (TotalsColumn): its
/// quantities, prices, amounts and labour hours; FigureKind::None for its codes, texts and the
/// profit rate.
FigureKind totalsColumnFigure(int column);

} // namespace rova::model
