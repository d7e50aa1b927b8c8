/*
 * Serves the estimate list rows to views as a flat table, with column 0 computed and the other
 * columns taken from each row's cells. Changes to the row vector go through setRows (a full
 * reset), removeListRow (one row removed) or rowsChanged (a repaint of every cell), so views stay
 * in step.
 */
#include "features/masters/estimatelist/estimatelistmodel.h"

#include <QApplication>
#include <QPalette>

namespace rova::masters {

EstimateListModel::EstimateListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QStringList EstimateListModel::titles()
{
    return {QStringLiteral("No."), QStringLiteral("ファイル名"), QStringLiteral("見積No."),
        QStringLiteral("工 事 名"), QStringLiteral("提 出 先（上）"),
        QStringLiteral("提 出 先（下）"), QStringLiteral("提出日"), QStringLiteral("担当者"),
        QStringLiteral("受区"), QStringLiteral("見積区分"), QStringLiteral("作成日"),
        QStringLiteral("修正日"), QStringLiteral("印刷日"), QStringLiteral("フォルダ名")};
}

QList<int> EstimateListModel::initialWidths()
{
    // One width per title, in the same column order.
    return {24, 180, 80, 210, 210, 210, 70, 70, 32, 64, 70, 70, 70, 256};
}

void EstimateListModel::setRows(std::vector<EstimateListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void EstimateListModel::rowsChanged()
{
    // An empty list is skipped because index(rowCount() - 1, …) would be invalid.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kEstimateListColumns - 1));
}

void EstimateListModel::removeListRow(int row)
{
    // `row` must be a valid row; views are told before and after the erase.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

int EstimateListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int EstimateListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kEstimateListColumns;
}

QVariant EstimateListModel::data(const QModelIndex& index, int role) const
{
    const EstimateListRow& row = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // The number is the display position plus one, so rows renumber after a sort or a removal.
        return index.column() == kRowNumberColumn ? QString::number(index.row() + 1)
                                                  : row.cell(index.column());
    case Qt::TextAlignmentRole:
        return index.column() == kRowNumberColumn ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::BackgroundRole:
        return row.marked ? QVariant(QApplication::palette().highlight()) : QVariant();
    case Qt::ForegroundRole:
        return row.marked ? QVariant(QApplication::palette().highlightedText()) : QVariant();
    default:
        return {};
    }
}

QVariant EstimateListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles().value(section);
    return {};
}

} // namespace rova::masters
