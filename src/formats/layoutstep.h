#pragma once

#include "formats/row.h"

#include <optional>

namespace rova::formats {

/// One step of storing the grid-layout rows of a file under an estimate key, in file order:
/// put a row at its (layout number, position), or remove the rows of a layout number from a
/// position upward. Replaying the steps replaces the key's layouts position by position.
struct LayoutStep {
    /// The row to put (fPHyo and fNo set), or empty for a truncation.
    std::optional<Row> row;
    int layoutNo = 0;
    int fromPosition = 0; ///< first position removed by a truncation
};

} // namespace rova::formats
