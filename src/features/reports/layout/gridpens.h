#pragma once

#include "platform/print/drawingtools.h"

namespace rova::reports {

/// The brush and the six pens every grid of a layout draws with.
struct GridPens {
    print::Brush brush;
    print::Pen top;
    print::Pen left;
    print::Pen bottom;
    print::Pen right;
    print::Pen rows; ///< `HorPen`: the rules between rows
    print::Pen columns; ///< `VerPen`: the rules between columns
};

} // namespace rova::reports
