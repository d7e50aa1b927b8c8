#pragma once

#include "platform/sheet/cellref.h"
#include "platform/sheet/cellstyle.h"
#include "platform/sheet/pagesetup.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace rova::sheet {

/// The height of a row whose height is not set: the spreadsheet's own for its Japanese font at
/// 11 points (libxlsxwriter's would be 15, for its Latin default font).
inline constexpr double kDefaultRowHeight = 13.5;

/// The manual page breaks a sheet can hold: the spreadsheet programs keep no more on one sheet
/// (their file format names 1,026; 1,023 is what they take).
inline constexpr std::size_t kMostPageBreaks = 1023;

enum class Edge { Left, Right, Top, Bottom };

/// One sheet of a buffered workbook: the state the operations of a spreadsheet program leave,
/// held in memory until the workbook is written (XlsxFile) and readable by tests. Rows and
/// columns are 1-based. A range operation applies to every cell of the range.
class Worksheet {
public:
    explicit Worksheet(QString name = {});

    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    void setText(CellRef cell, const QString& text);
    void setNumber(CellRef cell, double value);
    /// The text as if typed into the cell (typedEntryOf): a number with the format that shows
    /// it so, else the text. An empty text leaves the cell as it is.
    void setTyped(CellRef cell, const QString& text);

    void setFontSize(const CellRange& range, double points);
    void setHorizontal(const CellRange& range, HorizontalAlignment alignment);
    void setVertical(const CellRange& range, VerticalAlignment alignment);
    void setNumberFormat(const CellRange& range, const QString& format);
    void setShrinkToFit(const CellRange& range);
    /// Borders(edge) of every cell of the range.
    void setBorder(const CellRange& range, Edge edge, BorderLine line);
    /// A frame around the range: the outer edges of its border cells.
    void borderAround(const CellRange& range, BorderLine line);
    /// Merges the range; merges it overlaps become part of one merge over both.
    void merge(const CellRange& range);

    /// The font size of every cell, also of those written later without a size of their own.
    void setSheetFontSize(double points);
    double sheetFontSize() const { return sheetFontSize_; }

    void setRowHeight(int firstRow, int lastRow, double points);
    void setColumnWidth(int column, double characters);
    /// A manual page break above `row`.
    void addPageBreak(int row);
    void addBox(const SheetBox& box) { boxes_.push_back(box); }
    std::vector<SheetBox>& boxes() { return boxes_; }
    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }

    /// The cell as written (an empty default for a cell never touched).
    Cell cell(CellRef cell) const;
    Cell cell(const QString& a1) const { return cell(cellAt(a1)); }
    const std::map<CellRef, Cell>& cells() const { return cells_; }
    const std::vector<CellRange>& merges() const { return merges_; }
    /// The merge the cell belongs to, when one.
    std::optional<CellRange> mergeOf(CellRef cell) const;
    /// The row's height; empty for the default height.
    std::optional<double> rowHeight(int row) const;
    std::optional<double> columnWidth(int column) const;
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    const std::map<int, double>& columnWidths() const { return columnWidths_; }
    const std::set<int>& pageBreaks() const { return pageBreaks_; }
    const std::vector<SheetBox>& boxes() const { return boxes_; }

    /// The cells of a merge whose value stands in another cell than its top left one show that
    /// value: it moves to the top left cell with the font size and alignments it was given (as
    /// the spreadsheet program shows the merged area). Run before writing.
    void settleMergedValues();

private:
    template <typename Change>
    void forEachCell(const CellRange& range, Change change);

    QString name_;
    std::map<CellRef, Cell> cells_;
    std::vector<CellRange> merges_;
    std::map<int, double> rowHeights_;
    std::map<int, double> columnWidths_;
    std::set<int> pageBreaks_;
    std::vector<SheetBox> boxes_;
    PageSetup pageSetup_;
    double sheetFontSize_ = 11;
};

} // namespace rova::sheet
