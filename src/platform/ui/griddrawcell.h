#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace rova::db {
class Field;
}

namespace rova::ui {

struct GridColumn;

/// One cell a data grid is about to paint, for the owner-draw hook: the hook may change the
/// colours and font and call the grid's default drawing, or paint the cell itself. While the
/// hook runs, the data set's fields show the painted row.
struct GridDrawCell {
    QPainter* painter = nullptr;
    QRect rect; ///< the cell, less the button the current cell shows at its right
    int row = -1; ///< model row
    int columnIndex = -1;
    const GridColumn* column = nullptr;
    db::Field* field = nullptr; ///< null when the column's field does not exist
    bool selected = false; ///< highlighted (current cell, current row in row select, marked)
    bool focused = false; ///< the current cell while the grid has the focus
    bool marked = false;
    QColor background;
    QColor foreground;
    QFont font;
};

} // namespace rova::ui
