#pragma once

#include "formats/estimatecontent.h"

namespace rova::formats {

/// A small, believable estimate for a first look at the program (`estimate-tool sample`): an
/// exterior renovation whose top level refers to two work items, one of which refers to two
/// more, with title, reference, subtotal and tax lines (tax entered as a line, 自動計算しない at
/// 10 %), the estimate layout's usual columns at readable widths, and every total as the
/// program computes it from the lines, so the consistency check passes and a recalculation
/// changes nothing. Its item codes lie in classification 1, which a fresh installation has.
EstimateContent demoEstimate();

} // namespace rova::formats
