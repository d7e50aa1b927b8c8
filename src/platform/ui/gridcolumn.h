#pragma once

#include "imemode.h"

#include <QColor>
#include <QString>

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
    bool readOnly = false;
    bool visible = true;
    /// Cell background and text colour; invalid colours use the grid's.
    QColor color;
    QColor fontColor;
    /// Input method of the cell editor in this column.
    ImeMode imeMode = ImeMode::DontCare;
    /// Decides which typed characters the cell takes; a refused one beeps and is dropped.
    /// Empty: every character passes.
    std::function<bool(QChar)> keyFilter;
};

} // namespace rova::ui
