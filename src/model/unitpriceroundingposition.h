#pragma once

#include <array>

namespace rova::model {

/// The settings fields fTHasu1 to fTHasu6: for each magnitude band of unit
/// prices the index chosen in the settings dialog (0 初期設定, 1 整数, 2 "10",
/// ... 7 "1,000,000"); an empty field reads as 0.
using UnitPriceRoundingChoices = std::array<int, 6>;

/// The rounding position for a unit price of this magnitude: -1 when no
/// position is set (the unit-price decimals apply), 0 for whole units, n for
/// multiples of 10^n. The bands include their bounds: 0 to 99, 100 to 999, ...
/// 1,000,000 and more; a value between two bands (99.5, 999.5), a negative
/// or a non-finite value gives -1, as estimates were always computed.
int UnitPriceRoundingPosition(double value, const UnitPriceRoundingChoices& choices);

} // namespace rova::model
