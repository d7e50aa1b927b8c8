#pragma once

#include "model/columnlayoutentry.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rova::formats {

/// The 220-byte record of the detail-column layout files: 20 field names of
/// 9 bytes (ASCII, NUL-padded, at most 8 characters) followed by the 20
/// widths as little-endian signed 16-bit integers. A file is a plain sequence
/// of these records; only the last one holds empty (all-zero) entries.
class ColumnLayoutRecord {
public:
    static constexpr int kSize = 220;
    static constexpr int kEntries = 20;
    static constexpr int kNameSlot = 9; ///< bytes per name, the last one always NUL
    static constexpr int kWidthsOffset = kEntries * kNameSlot;

    /// Up to 20 entries as one record; the slots after them are zero. Names
    /// longer than 8 bytes are cut. Throws std::invalid_argument for more than
    /// 20 entries.
    static QByteArray encode(const model::ColumnLayoutList& entries);

    /// The entries of one record up to its first empty name, unfiltered.
    /// Throws std::out_of_range when `record` is shorter than kSize.
    static model::ColumnLayoutList decode(QByteArrayView record);
};

} // namespace rova::formats
