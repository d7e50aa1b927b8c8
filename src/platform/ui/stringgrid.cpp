#include "stringgrid.h"

#include <QHeaderView>

namespace rova::ui {

StringGrid::StringGrid(QWidget* parent)
    : StringGrid(0, 0, parent)
{
}

StringGrid::StringGrid(int cols, int rows, QWidget* parent)
    : QTableWidget(rows, cols, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(NoEditTriggers);
}

QTableWidgetItem& StringGrid::cellItem(int col, int row)
{
    if (row >= rowCount())
        setRowCount(row + 1);
    if (col >= columnCount())
        setColumnCount(col + 1);
    QTableWidgetItem* cell = QTableWidget::item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        if (row < fixedRows_) {
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(palette().color(QPalette::Button));
        }
        setItem(row, col, cell);
    }
    return *cell;
}

QString StringGrid::cells(int col, int row) const
{
    const QTableWidgetItem* cell = QTableWidget::item(row, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString& text)
{
    cellItem(col, row).setText(text);
}

QVariant StringGrid::object(int col, int row) const
{
    const QTableWidgetItem* cell = QTableWidget::item(row, col);
    return cell ? cell->data(Qt::UserRole) : QVariant();
}

void StringGrid::setObject(int col, int row, const QVariant& value)
{
    cellItem(col, row).setData(Qt::UserRole, value);
}

QStringList StringGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int col = 0; col < columnCount(); ++col)
        texts << cells(col, row);
    return texts;
}

void StringGrid::setRowTexts(int row, const QStringList& texts)
{
    for (int col = 0; col < texts.size(); ++col)
        setCells(col, row, texts[col]);
}

void StringGrid::setFixedRows(int rows)
{
    fixedRows_ = rows;
    styleFixedRows();
}

void StringGrid::styleFixedRows()
{
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            QTableWidgetItem& cell = cellItem(col, row);
            cell.setFlags(Qt::ItemIsEnabled);
            cell.setBackground(palette().color(QPalette::Button));
        }
}

void StringGrid::setColWidth(int col, int width)
{
    if (col >= columnCount())
        setColumnCount(col + 1);
    setColumnHidden(col, width <= 0);
    if (width > 0)
        setColumnWidth(col, width);
}

int StringGrid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void StringGrid::clearRows(int firstRow, int keep)
{
    setRowCount(firstRow);
    setRowCount(firstRow + keep);
}

} // namespace rova::ui
