#pragma once

#include "features/reports/layout/printablesize.h"
#include "platform/print/drawingtools.h"

#include <QString>

namespace rova::reports {

/// The kinds of a layout shape, as layouts store them.
enum class ShapeKind {
    Rectangle = 0,
    Circle,
    VerticalLine,
    HorizontalLine,
    TopAndBottom,
    LeftAndRight
};

/// A shape of a layout ("SPr" names): a rectangle, a circle or single edges of its rectangle.
struct LayoutShape {
    QString name;
    PrintableSize<double> size; ///< tenths of a millimetre
    print::Pen pen;
    print::Brush brush;
    ShapeKind kind = ShapeKind::Rectangle;
};

} // namespace rova::reports
