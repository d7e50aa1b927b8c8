#pragma once

#include "formats/row.h"

namespace rova::formats {

/// Sets every small-integer, integer, float and currency field of `row` that is still null to
/// 0, as the readers of the older generations leave a row before it is stored (and as every
/// work item is stored).
void setNullNumbersToZero(Row& row);

} // namespace rova::formats
