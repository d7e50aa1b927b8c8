/*
 * Keeps a sheet's cells in a map ordered by row and then column, along with its merges, row
 * heights, column widths and page breaks. The range setters pass a change to every cell of a range
 * through forEachCell, so styling alone adds cells. merge folds overlapping merges into one.
 * settleMergedValues, run before writing, moves a merge's value into its top-left cell.
 */
#include "platform/sheet/worksheet.h"

#include "platform/sheet/typedentry.h"

#include <algorithm>

namespace rova::sheet {

Worksheet::Worksheet(QString name)
    : name_(std::move(name))
{
}

template <typename Change>
void Worksheet::forEachCell(const CellRange& range, Change change)
{
    // A range whose first cell lies past its last on either axis visits no cell.
    for (int row = range.first.row; row <= range.last.row; ++row)
        for (int column = range.first.column; column <= range.last.column; ++column)
            change(cells_[CellRef{row, column}]);
}

void Worksheet::setText(CellRef cell, const QString& text)
{
    cells_[cell].value = text;
}

void Worksheet::setNumber(CellRef cell, double value)
{
    cells_[cell].value = value;
}

void Worksheet::setTyped(CellRef cell, const QString& text)
{
    // An empty text leaves the cell untouched. A text that is not a number brings no format, so
    // the cell keeps its own.
    const TypedEntry entry = typedEntryOf(text);
    if (std::holds_alternative<std::monostate>(entry.value))
        return;
    cells_[cell].value = entry.value;
    if (!entry.numberFormat.isEmpty())
        cells_[cell].style.numberFormat = entry.numberFormat;
}

void Worksheet::setFontSize(const CellRange& range, double points)
{
    forEachCell(range, [points](Cell& c) { c.style.fontSize = points; });
}

void Worksheet::setHorizontal(const CellRange& range, HorizontalAlignment alignment)
{
    forEachCell(range, [alignment](Cell& c) { c.style.horizontal = alignment; });
}

void Worksheet::setVertical(const CellRange& range, VerticalAlignment alignment)
{
    forEachCell(range, [alignment](Cell& c) { c.style.vertical = alignment; });
}

void Worksheet::setNumberFormat(const CellRange& range, const QString& format)
{
    forEachCell(range, [&format](Cell& c) { c.style.numberFormat = format; });
}

void Worksheet::setShrinkToFit(const CellRange& range)
{
    forEachCell(range, [](Cell& c) { c.style.shrinkToFit = true; });
}

namespace {

std::optional<BorderLine>& edgeOf(CellStyle& style, Edge edge)
{
    // Edge::Bottom falls through to the return after the switch, so every path returns an edge.
    switch (edge) {
    case Edge::Left:
        return style.left;
    case Edge::Right:
        return style.right;
    case Edge::Top:
        return style.top;
    case Edge::Bottom:
        break;
    }
    return style.bottom;
}

} // namespace

void Worksheet::setBorder(const CellRange& range, Edge edge, BorderLine line)
{
    forEachCell(range, [edge, line](Cell& c) { edgeOf(c.style, edge) = line; });
}

void Worksheet::borderAround(const CellRange& range, BorderLine line)
{
    const CellRef a = range.first;
    const CellRef b = range.last;
    // Each edge is set only on its own side of the range: the top row, the bottom row, the first
    // column or the last column. A single cell gets all four.
    setBorder({a, {a.row, b.column}}, Edge::Top, line);
    setBorder({{b.row, a.column}, b}, Edge::Bottom, line);
    setBorder({a, {b.row, a.column}}, Edge::Left, line);
    setBorder({{a.row, b.column}, b}, Edge::Right, line);
}

void Worksheet::merge(const CellRange& range)
{
    CellRange merged = range;
    // Each overlapping merge is removed and its corners are widened into the result: A1:B2 and
    // then B2:C3 leave one merge, A1:C3.
    std::erase_if(merges_, [&merged](const CellRange& existing) {
        if (!existing.overlaps(merged))
            return false;
        merged = {{std::min(existing.first.row, merged.first.row),
                      std::min(existing.first.column, merged.first.column)},
            {std::max(existing.last.row, merged.last.row),
                std::max(existing.last.column, merged.last.column)}};
        return true;
    });
    // Only a single cell that overlapped no merge is dropped here.
    if (merged.first != merged.last)
        merges_.push_back(merged);
}

void Worksheet::setSheetFontSize(double points)
{
    // Clearing each cell's own size lets the sheet's size apply to every cell.
    sheetFontSize_ = points;
    for (auto& [ref, c] : cells_)
        c.style.fontSize.reset();
}

void Worksheet::setRowHeight(int firstRow, int lastRow, double points)
{
    for (int row = firstRow; row <= lastRow; ++row)
        rowHeights_[row] = points;
}

void Worksheet::setColumnWidth(int column, double characters)
{
    columnWidths_[column] = characters;
}

void Worksheet::addPageBreak(int row)
{
    // A break above row 1 would split nothing. The set drops duplicate breaks.
    if (row > 1)
        pageBreaks_.insert(row);
}

Cell Worksheet::cell(CellRef ref) const
{
    const auto found = cells_.find(ref);
    return found == cells_.end() ? Cell{} : found->second;
}

std::optional<CellRange> Worksheet::mergeOf(CellRef ref) const
{
    for (const CellRange& range : merges_)
        if (range.contains(ref))
            return range;
    return std::nullopt;
}

std::optional<double> Worksheet::rowHeight(int row) const
{
    const auto found = rowHeights_.find(row);
    return found == rowHeights_.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> Worksheet::columnWidth(int column) const
{
    const auto found = columnWidths_.find(column);
    return found == columnWidths_.end() ? std::nullopt : std::optional<double>(found->second);
}

void Worksheet::settleMergedValues()
{
    for (const CellRange& range : merges_) {
        // operator[] creates the top-left cell when it is missing, so that it can take the value.
        Cell& topLeft = cells_[range.first];
        if (topLeft.hasValue())
            continue;
        // Cells are ordered by row and then column, so the scan goes through the merge's rows in
        // order. It skips cells outside the merge's columns and stops after the last row.
        for (auto it = cells_.lower_bound(range.first); it != cells_.end(); ++it) {
            if (it->first.row > range.last.row)
                break;
            if (!range.contains(it->first) || !it->second.hasValue())
                continue;
            Cell& source = it->second;
            // Only the first value found moves and its source is emptied. Font size and alignments
            // carry over only when they were set, so defaults never overwrite the top-left cell's
            // own.
            topLeft.value = std::exchange(source.value, CellValue{});
            if (source.style.fontSize)
                topLeft.style.fontSize = source.style.fontSize;
            if (source.style.horizontal != HorizontalAlignment::General)
                topLeft.style.horizontal = source.style.horizontal;
            if (source.style.vertical != VerticalAlignment::Bottom)
                topLeft.style.vertical = source.style.vertical;
            break;
        }
    }
}

} // namespace rova::sheet
