#pragma once

namespace rova::reports {

/// `TRVPrintableSize`: the position and size of a layout control in tenths of a millimetre,
/// addressed by index as the designer stores them: 0 height, 1 left, 2 top, 3 width. The detail
/// grid keeps them as 16-bit integers, every other control as floating values.
template <typename T> struct PrintableSize {
    T height = 0;
    T left = 0;
    T top = 0;
    T width = 0;

    /// The value of `index`; 0 for an index outside 0 to 3.
    T value(int index) const
    {
        switch (index) {
        case 0:
            return height;
        case 1:
            return left;
        case 2:
            return top;
        case 3:
            return width;
        default:
            return T();
        }
    }
    /// Stores `newValue` at `index`; an index outside 0 to 3 is ignored.
    void setValue(int index, T newValue)
    {
        switch (index) {
        case 0:
            height = newValue;
            break;
        case 1:
            left = newValue;
            break;
        case 2:
            top = newValue;
            break;
        case 3:
            width = newValue;
            break;
        default:
            break;
        }
    }

    bool operator==(const PrintableSize&) const = default;
};

} // namespace rova::reports
