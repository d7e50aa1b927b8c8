#pragma once

#include "documents/gridlayoutcolumn.h"
#include "platform/ui/gridcolumn.h"

#include <QString>

#include <memory>
#include <vector>

namespace rova::controls {
class RecordGrid;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::formats {
class Row;
}

namespace rova::editor {

class LineLookups;

/// The columns of the detail grid DBGrd1: the columns it starts with, the stored layouts it
/// shows (Q7Grid of the document), the detail columns older files bring, the columns DOS files
/// lack, its fonts and the colours of the line-number column, and its columns handed back as a
/// layout to be stored. Layout rows naming a look-up field (LineLookups) show it; rows naming
/// a field the grid cannot show stay as hidden columns, so a stored layout never loses a row.
class DetailGrid {
public:
    /// `grid`: the detail page's grid on the document's line source; `registryFile`: where
    /// the line-number column's colours are kept.
    DetailGrid(controls::RecordGrid& grid, documents::EstimateDocument& document,
        const QString& registryFile);
    ~DetailGrid();
    DetailGrid(const DetailGrid&) = delete;
    DetailGrid& operator=(const DetailGrid&) = delete;

    /// Line mode selects whole rows and marks several; table input edits cells in place.
    void setInputMode(bool tableInput);
    /// The columns every estimate starts with.
    void applyInitialColumns();
    /// Rebuilds the columns from the stored layout `layoutNo` (a layout without rows keeps the
    /// columns).
    void ApplyGridLayout(int layoutNo);
    /// Layout `layoutNo` is read from the default layout file `fileName` when the estimate
    /// has no row of it yet (a layout used before keeps its columns); true when it was read.
    bool loadLayoutFileOnce(int layoutNo, const QString& fileName);
    /// MarkCompoundTitles: the price and cost columns are titled by their fields' labels,
    /// with "（複合）" while compound prices are shown.
    void MarkCompoundTitles(bool compoundPrices);
    /// The columns a file of generation 1 to 4 carried (layout rows in column order); none
    /// keeps the columns.
    void applyDetailColumns(const std::vector<formats::Row>& rows);
    /// Drops the columns DOS files have no values for (the class amounts to the supply rate
    /// and the tax-included columns).
    void removeDosColumns();
    /// Removes `count` columns from position `first` (counted from 0), as many as there are.
    void removeColumns(int first, int count);
    /// The columns as a layout.
    std::vector<documents::GridLayoutColumn> layoutColumns() const;
    /// The font of the settings record and the line-number column's colours.
    void applyFonts();
    /// The column titles follow the fields' display labels.
    void retitleColumns();

    /// The visible column of field `name`; -1 when there is none.
    int columnOf(const QString& name) const;
    /// The column of the code field fHinCD, shown or not; -1 when there is none.
    int codeColumn() const;

private:
    ui::GridColumn gridColumnOf(const documents::GridLayoutColumn& layout) const;
    static documents::GridLayoutColumn layoutColumnOf(const ui::GridColumn& column);
    void setGridColumns(const std::vector<documents::GridLayoutColumn>& columns);
    void applyRowNumberLook();

    controls::RecordGrid& grid_;
    documents::EstimateDocument& document_;
    QString registryFile_;
    std::unique_ptr<LineLookups> lookups_;
};

} // namespace rova::editor
