/*
 * Shows a letter legend: a heading row, then one row per entry with the letter in column 0 and its
 * meaning in column 1. meaning and setMeaning find a row through rowOf, which matches the letter
 * text in column 0. On every resize, fitRows shares the viewport height out among the rows and
 * gives column 1 the width left over after the letter column.
 */
#include "features/masters/formulas/formulalegend.h"

#include <QHeaderView>

#include <cmath>

namespace rova::masters {

namespace {

constexpr int kLetterWidth = 24;

void paint(QTableWidgetItem* cell, const QColor& background)
{
    cell->setBackground(background);
    cell->setForeground(Qt::white);
    // Setting only ItemIsEnabled makes the cells neither selectable nor editable.
    cell->setFlags(Qt::ItemIsEnabled);
}

} // namespace

FormulaLegend::FormulaLegend(std::vector<LegendEntry> entries, QWidget* parent)
    : StringGrid(2, int(entries.size()) + 1, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRowTexts(0, {QString(), QStringLiteral("計算式記号")});
    for (int row = 1; row <= int(entries.size()); ++row)
        setRowTexts(row, {entries[row - 1].first, entries[row - 1].second});
    for (int row = 0; row < rowCount(); ++row) {
        paint(item(row, 0), QColor(Qt::darkBlue));
        paint(item(row, 1), QColor(Qt::darkGreen));
        item(row, 0)->setTextAlignment(Qt::AlignCenter);
    }
    setColWidth(0, kLetterWidth);
    // Without this, row heights smaller than the header's default minimum set by fitRows would be
    // raised, and the rows would no longer fit the viewport.
    verticalHeader()->setMinimumSectionSize(1);
    setMinimumWidth(170);
}

QString FormulaLegend::meaning(const QString& letter) const
{
    const int row = rowOf(letter);
    return row < 0 ? QString() : cells(1, row);
}

void FormulaLegend::setMeaning(const QString& letter, const QString& text)
{
    const int row = rowOf(letter);
    if (row >= 0)
        setCells(1, row, text);
}

int FormulaLegend::rowOf(const QString& letter) const
{
    // The scan starts at 1 to skip the heading. The first matching row wins, so "-" finds the
    // first divider.
    for (int row = 1; row < rowCount(); ++row) {
        if (cells(0, row) == letter)
            return row;
    }
    return -1;
}

void FormulaLegend::resizeEvent(QResizeEvent* event)
{
    StringGrid::resizeEvent(event);
    fitRows();
}

void FormulaLegend::fitRows()
{
    // For example, a viewport 400 high with 21 rows gives lround(19.05) = 19, minus 1, so each row
    // is 18 high. The max guards against dividing by zero rows.
    const int height = int(std::lround(double(viewport()->height()) / std::max(rowCount(), 1))) - 1;
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, std::max(height, 1));
    // For example, a viewport 170 wide gives the meaning column 146.
    setColWidth(1, std::max(viewport()->width() - kLetterWidth, 1));
}

} // namespace rova::masters
