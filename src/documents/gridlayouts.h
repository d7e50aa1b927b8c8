#pragma once

#include "documents/gridlayoutcolumn.h"
#include "model/taxmode.h"

#include <QString>

#include <optional>
#include <vector>

namespace rova::db {
class DataSet;
class Table;
} // namespace rova::db

namespace rova::os {
class Registry;
}

namespace rova::documents {

/// The column layouts of an open estimate's detail grid, kept as rows of the layout table
/// (Q7Grid: key fMisNo, fPHyo layout number, fNo position from 1): building the grid's columns
/// from a layout, replacing a layout by a default layout file, and storing the grid's columns.
/// The layout table is opened for each call and closed again.
class GridLayouts {
public:
    /// Colours and weight of the line-number column fGyoNo (registry values GyoFColor,
    /// GyoBColor, GyoBold of the settings dialog).
    struct RowNumberLook {
        std::int32_t fontColour;
        std::int32_t colour;
        bool bold = false;

        static RowNumberLook read(const os::Registry& registry);
    };

    /// `layoutTable`: a closed cursor on the layout table; `misNo`: the estimate's key.
    GridLayouts(db::Table& layoutTable, const QString& misNo);

    /// The grid columns of layout `layoutNo`, titled by the display labels of `lineTable`'s
    /// fields; nullopt when the layout has no rows (the grid keeps its columns). The
    /// tax-included columns fSouTan and fSouKin appear only when prices include the tax. Rows
    /// naming a field the line table lacks (a look-up, or a name unknown here) are kept,
    /// untitled: the grid decides how to show them.
    std::optional<std::vector<GridLayoutColumn>> ApplyGridLayout(int layoutNo,
        model::TaxMode taxMode, const db::DataSet& lineTable, const RowNumberLook& look);

    /// The estimate has rows of layout `layoutNo` (its first column).
    bool hasLayout(int layoutNo);

    /// Replaces the rows of layout `layoutNo` by the columns of a default layout file; rows
    /// behind the last loaded column are deleted. A missing file or one without columns
    /// changes nothing (false). A file that cannot be read throws std::runtime_error and
    /// leaves the rows as they were.
    bool LoadGridLayoutFile(const QString& fileName, int layoutNo);

    /// Stores `columns` (the grid's, in order) as the rows of layout `layoutNo`; rows behind
    /// the last column are deleted.
    void SaveGridLayout(int layoutNo, const std::vector<GridLayoutColumn>& columns);

    /// The caption of the detail page: "明細", or "明細 [name]" when user pattern
    /// `checkedPattern` (1 to 5, 0 none) named `patternName` is chosen.
    static QString DetailTabCaption(int checkedPattern, const QString& patternName);

    /// Whether a line field is read-only and left-aligned when its layout comes from a
    /// default file, and the input method its cells use.
    static bool isReadOnlyByDefault(const QString& fieldName);
    static bool isLeftAlignedByDefault(const QString& fieldName);
    static ui::ImeMode imeModeOf(const QString& fieldName);

private:
    void writeRow(int layoutNo, int position, const GridLayoutColumn& column, bool withColours);
    void deleteRowsFrom(int layoutNo, int position);

    db::Table& table_;
    QString misNo_;
};

} // namespace rova::documents
