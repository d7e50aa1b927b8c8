#pragma once

#include "model/columncatalogue.h"
#include "model/columnlayoutentry.h"

#include <QList>
#include <QString>

namespace rova::settings {

/// The layout the column-layout dialog edits: the shown columns as catalogue
/// positions in display order and the width table of all 60 catalogue
/// columns. Kept apart from the widgets so files and rules are one place.
class ColumnLayoutDraft {
public:
    ColumnLayoutDraft();

    /// The shown columns: catalogue positions in display order.
    const QList<int>& columns() const { return columns_; }
    void setColumns(const QList<int>& columns) { columns_ = columns; }
    /// The width of the catalogue column at `index`.
    std::int16_t width(int index) const { return widths_[std::size_t(index)]; }
    void setWidth(int index, std::int16_t width) { widths_[std::size_t(index)] = width; }

    /// Appends the columns of a layout file and takes their widths, a column of
    /// figures at least its least width (an earlier version's layout); the
    /// tax-included columns are left out. False with `error` when the file
    /// cannot be read (the draft is then unchanged).
    bool appendFile(const QString& fileName, QString* error = nullptr);
    /// Writes the columns with their widths. False with `error` on failure.
    bool writeFile(const QString& fileName, QString* error = nullptr) const;

    /// The shown columns as file entries.
    model::ColumnLayoutList entries() const;
    /// Shows the built-in list of the layout.
    void showDefaultList(model::GridLayoutNo layout);
    /// Every width back to the catalogue default.
    void resetWidths();

private:
    QList<int> columns_;
    model::ColumnCatalogue::Widths widths_; ///< by catalogue position
};

} // namespace rova::settings
