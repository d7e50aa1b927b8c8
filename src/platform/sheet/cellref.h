#pragma once

#include <QString>

namespace rova::sheet {

/// A cell by 1-based row and column (column 1 is "A").
struct CellRef {
    int row = 1;
    int column = 1;
    friend bool operator==(const CellRef&, const CellRef&) = default;
    friend auto operator<=>(const CellRef&, const CellRef&) = default;
};

/// The rectangle between two cells, both included.
struct CellRange {
    CellRef first;
    CellRef last;
    friend bool operator==(const CellRange&, const CellRange&) = default;

    bool contains(CellRef cell) const
    {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column
            && cell.column <= last.column;
    }
    bool overlaps(const CellRange& other) const
    {
        return first.row <= other.last.row && other.first.row <= last.row
            && first.column <= other.last.column && other.first.column <= last.column;
    }
};

/// "A" for 1, "Z" for 26, "AA" for 27.
QString columnName(int column);
/// The column of a name such as "K"; 0 when the text is no column name.
int columnOf(const QString& name);
/// "B12" -> row 12, column 2. Throws std::invalid_argument for a text that names no cell.
CellRef cellAt(const QString& a1);
/// "B5:D5", or one cell "B5". Throws std::invalid_argument for a text that names no range.
CellRange rangeAt(const QString& a1);
/// The cell in A1 notation.
QString cellName(CellRef cell);

} // namespace rova::sheet
