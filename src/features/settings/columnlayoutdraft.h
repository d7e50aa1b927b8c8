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

    QList<int> columns; ///< catalogue positions in display order
    model::ColumnCatalogue::Widths widths; ///< by catalogue position

    /// Appends the columns of a layout file and takes their widths; the
    /// tax-included columns are left out. False with `error` when the file
    /// cannot be read (the draft is then unchanged).
    bool appendFile(const QString& fileName, QString* error = nullptr);
    /// Writes the columns with their widths. False with `error` on failure.
    bool writeFile(const QString& fileName, QString* error = nullptr) const;

    /// The shown columns as file entries.
    model::ColumnLayoutList entries() const;
    /// Shows the built-in list of the layout.
    void showDefaultList(model::TGridLayoutNo layout);
    /// Every width back to the catalogue default.
    void resetWidths();
};

} // namespace rova::settings
