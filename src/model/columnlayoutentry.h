#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace rova::model {

/// One column of a detail-column layout: the detail-line field it shows and
/// its width in pixels.
struct ColumnLayoutEntry {
    QString field;
    std::int16_t width = 0;

    bool operator==(const ColumnLayoutEntry&) const = default;
};

/// The columns of a layout in display order.
using ColumnLayoutList = QList<ColumnLayoutEntry>;

/// Widths a layout may hold: what the width box of the layout dialog accepts
/// (up to four digits). Entries outside are skipped when a file is read.
inline constexpr int kMinColumnWidth = 0;
inline constexpr int kMaxColumnWidth = 9999;

} // namespace rova::model
