#pragma once

#include "formats/row.h"

namespace rova::formats {

/// Rows of one table handed out one at a time in their order, so an estimate can be encoded
/// straight from the work tables without holding every row in memory.
class RowSource {
public:
    virtual ~RowSource() = default;
    /// The next row, valid until the following call; nullptr after the last one.
    virtual const Row* next() = 0;
};

} // namespace rova::formats
