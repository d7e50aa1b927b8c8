#pragma once

#include "gridcolumn.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace rova::db {
class DataSet;
class DataSource;
class Field;
} // namespace rova::db

namespace rova::ui {

/// A table model that reads a data source's cursor live: the row count comes from the
/// cursor, every cell is read when it is painted through a row view of the cursor's keyset
/// (no copies of rows are kept), and the data source's notifications tell the views what to
/// repaint. While a row is being inserted it shows as one extra row where the data set puts
/// it. Changes made to the shown rows through other cursors (after-post handlers, for
/// example) show at the next paint; a queued check after every notification picks up a
/// changed row count.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// `dataRowOf` result for the row being inserted.
    static constexpr int InsertedRow = -2;

    explicit DataGridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    /// The data set when it is open, else null.
    db::DataSet* dataSet() const;

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_.at(size_t(index)); }
    /// The field a column shows, or null (no data set, unknown field).
    db::Field* field(int column) const;

    /// The data set's row shown at a model row: its position, InsertedRow, or -1.
    int dataRowOf(int modelRow) const;
    /// The model row of the data set's current row (the inserted row while inserting).
    int currentRow() const;
    /// The model row of a row being inserted, -1 when none.
    int insertRow() const { return insertRow_; }

    /// Runs `action` with the fields showing model row `row`; false when there is no such row.
    /// Nested calls for the same row share one view.
    bool withRow(int row, const std::function<void()>& action) const;

    /// How often the model was reset (a view's indexes from before are stale).
    int resetCount() const { return resets_; }
    /// Re-reads the row count and repaints; a changed count resets the model.
    void sync();
    /// Holds notifications back while the grid commits a cell (a validation may post, append
    /// or move the cursor); the last release syncs once.
    void holdSync();
    void releaseSync();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The text shown in a cell (the field's display text), empty when it cannot be read.
    QString displayText(int row, int column) const;
    /// The cell's alignment: the column's, else numbers right.
    Qt::Alignment alignment(int column) const;

signals:
    /// After every sync: the cursor's current row may have moved.
    void synced();

private:
    void fieldChanged(db::Field* field);
    void scheduleSync();

    QPointer<db::DataSource> source_;
    std::vector<GridColumn> columns_;
    int rows_ = 0;
    int insertRow_ = -1;
    int hold_ = 0;
    int resets_ = 0;
    bool pendingSync_ = false;
    bool queued_ = false;
    mutable int viewedRow_ = -1;
};

} // namespace rova::ui
