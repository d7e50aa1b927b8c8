#pragma once

#include "features/masters/estimatelist/estimatelistrows.h"

#include <QAbstractTableModel>

#include <vector>

namespace rova::masters {

/// The rows of the estimate list as the grid shows them: column 0 the row number (centred),
/// columns 1 to 13 the row's texts, marked rows in the highlight colours.
class EstimateListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EstimateListModel(QObject* parent = nullptr);

    /// The column titles ("No.", "ファイル名" … "フォルダ名").
    static QStringList titles();
    /// The initial column widths.
    static QList<int> initialWidths();

    const std::vector<EstimateListRow>& rows() const { return rows_; }
    std::vector<EstimateListRow>& rows() { return rows_; }
    /// Replaces every row.
    void setRows(std::vector<EstimateListRow> rows);
    /// Tells the views the rows were reordered or their marks changed.
    void rowsChanged();
    /// Removes row `row`; the following rows move up.
    void removeListRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<EstimateListRow> rows_;
};

} // namespace rova::masters
