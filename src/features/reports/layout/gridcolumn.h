#pragma once

#include "platform/print/drawingtools.h"

#include <QString>

namespace rova::reports {

/// `TMeiColumn`: one column of a detail or take-off grid: its width and the caption or field it
/// shows, with the alignment, font and number flags of its cells.
struct GridColumn {
    double width = 20.0; ///< millimetres
    QString text; ///< caption or field name
    int fieldIndex = -1;
    print::TextAlignment alignment = print::TextAlignment::Left;
    int verticalAlignment = 0; ///< 0 top, 1 centre, 2 bottom
    print::Font font;
    bool comma = false;
    bool yen = false;
    int characterSpacing = 0;
};

} // namespace rova::reports
