#pragma once

namespace rova::model {

/// Where a subtotal or tax line stands, its kind and the first and last line of its range: what
/// finding the range lines that hold a line needs, without reading them whole.
struct RangeSpan {
    int gyoNo = 0;
    int kind = 0;
    int first = 0;
    int last = 0;
};

} // namespace rova::model
