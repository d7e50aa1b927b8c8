#pragma once

#include "imemode.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace rova::ui {

/// One column of a data grid: the field it shows and how. Forms build the column list at run
/// time (from stored layout rows, for example) and hand it to the grid.
struct GridColumn {
    QString fieldName;
    /// Title text; empty shows the field's display name.
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    /// Cell alignment; empty aligns numbers right and everything else left.
    Qt::Alignment alignment = {};
    int width = 64;
    /// The least width a width kept for this column takes, in the layouts' pixels (a column of
    /// figures: the room of its largest figure): the grid raises a narrower one when it takes
    /// the column (keptColumnWidth). 0: no least.
    int leastWidth = 0;
    bool readOnly = false;
    bool visible = true;
    /// Cell background and text colour; invalid colours use the grid's.
    QColor color;
    QColor fontColor;
    /// The cells' text is bold.
    bool bold = false;
    /// For a column whose name is no field of the data set (a look-up of another table): the
    /// text of the row being shown or painted (its fields read that row). Such a cell is never
    /// edited. Empty: the cells of a column without a field stay empty.
    std::function<QString()> lookupText;
    /// Input method of the cell editor in this column.
    ImeMode imeMode = ImeMode::DontCare;
    /// Decides which typed characters the cell takes; a refused one beeps and is dropped.
    /// Empty: every character passes.
    std::function<bool(QChar)> keyFilter;
    /// Texts the current cell offers in a drop-down list (its button, or Alt+Down); the text
    /// picked goes into the field as a typed one would.
    QStringList pickList;
    /// The current cell shows an ellipsis button (also Ctrl+Enter) that runs the grid's
    /// onEditButtonClick.
    bool editButton = false;
};

/// A width kept for a column (a layout file, an estimate, a grid's column file) as the column
/// takes it: raised to `least` where narrower; 0, a column kept without width, stays 0.
constexpr int keptColumnWidth(int kept, int least)
{
    return kept > 0 && kept < least ? least : kept;
}

} // namespace rova::ui
