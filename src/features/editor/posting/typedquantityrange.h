#pragma once

#include <QString>

namespace rova::editor {

/// The largest quantity, either way, a line takes typed (見積数, 原価数) and the largest set
/// count: six integer digits.
inline constexpr double TypedQuantityLimit = 999999.999;

/// The message of a quantity beyond TypedQuantityLimit, naming the quantity field's display
/// label.
QString quantityRangeText(const QString& label);

} // namespace rova::editor
