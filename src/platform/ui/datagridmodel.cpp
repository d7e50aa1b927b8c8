/*
 * Maps a data source's open data set onto a table model without copying rows: the row count and
 * the model row of a pending insertion come from the data set, and each cell is read on demand
 * with the fields put on the requested row. The data source's signals drive sync, which resets the
 * model when the count or the insertion row changes and otherwise asks views to repaint every
 * cell. A field change repaints only the current row. The grid can bracket a commit with holdSync
 * and releaseSync so that syncs asked for meanwhile collapse into one. Reads go through readSafely
 * with fallbacks, so a failing read shows as empty text or -1.
 */
#include "datagridmodel.h"

#include "dataediting.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"

#include <QScopedValueRollback>

namespace rova::ui {

namespace {

// Int16, Int32, Float and Currency fields count as numbers; alignment puts these right when the
// column sets no alignment of its own.
bool isNumeric(db::FieldType type)
{
    using db::FieldType;
    return type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Float
        || type == FieldType::Currency;
}

} // namespace

DataGridModel::DataGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DataGridModel::setDataSource(db::DataSource* source)
{
    // Dropping every connection from the old source keeps its late signals from syncing this
    // model.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &db::DataSource::stateChanged, this, &DataGridModel::scheduleSync);
        connect(source, &db::DataSource::dataSetChanged, this, &DataGridModel::scheduleSync);
        connect(source, &db::DataSource::dataChanged, this, &DataGridModel::fieldChanged);
        // When the source goes away the model syncs again, so the grid does not keep rows of a
        // source that is gone.
        connect(source, &QObject::destroyed, this, &DataGridModel::sync);
    }
    sync();
}

db::DataSet* DataGridModel::dataSet() const
{
    return activeDataSet(source_);
}

void DataGridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    ++resets_;
    endResetModel();
    emit synced();
}

db::Field* DataGridModel::field(int column) const
{
    db::DataSet* set = dataSet();
    if (!set || column < 0 || column >= int(columns_.size()))
        return nullptr;
    return set->findField(columns_[size_t(column)].fieldName);
}

// With an insertion at model row 3, rows 0 to 2 map straight to data rows 0 to 2, row 3 gives
// InsertedRow and row 5 gives data row 4; a row outside 0..rows_-1 gives -1.
int DataGridModel::dataRowOf(int modelRow) const
{
    if (modelRow < 0 || modelRow >= rows_)
        return -1;
    if (insertRow_ < 0 || modelRow < insertRow_)
        return modelRow;
    return modelRow == insertRow_ ? InsertedRow : modelRow - 1;
}

int DataGridModel::currentRow() const
{
    db::DataSet* set = dataSet();
    if (!set)
        return -1;
    // While inserting, the current row is the insertion row, not recNo.
    if (insertRow_ >= 0)
        return insertRow_;
    return readSafely<int>([&] { return set->recNo(); }, -1);
}

bool DataGridModel::withRow(int row, const std::function<void()>& action) const
{
    db::DataSet* set = dataSet();
    const int dataRow = dataRowOf(row);
    if (!set || dataRow == -1)
        return false;
    // The inserted row is already what the fields hold, and a nested call for the row being viewed
    // reuses the outer view instead of opening another.
    if (dataRow == InsertedRow || viewedRow_ == row) {
        action();
        return true;
    }
    db::DataSet::RowView view(*set, dataRow);
    if (!view.valid())
        return false;
    // viewedRow_ goes back to its old value when this call returns, so only calls nested inside
    // this action see this row as viewed.
    QScopedValueRollback viewing(viewedRow_, row);
    action();
    return true;
}

void DataGridModel::sync()
{
    // While held, a sync only records that one is owed; releaseSync runs it.
    if (hold_ > 0) {
        pendingSync_ = true;
        return;
    }
    db::DataSet* set = dataSet();
    int rows = 0;
    int insertRow = -1;
    if (set) {
        insertRow = readSafely<int>([&] { return set->insertionRow(); }, -1);
        rows = readSafely<int>([&] { return set->recordCount(); }, 0) + (insertRow >= 0 ? 1 : 0);
    }
    // A changed count or insertion position resets the model and bumps resets_; with the same
    // shape only the cells and row headers repaint, since the current-row mark may have moved.
    if (rows != rows_ || insertRow != insertRow_) {
        beginResetModel();
        rows_ = rows;
        insertRow_ = insertRow;
        ++resets_;
        endResetModel();
    } else if (rows_ > 0 && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
    emit synced();
}

void DataGridModel::holdSync()
{
    ++hold_;
}

void DataGridModel::releaseSync()
{
    // Only the release that brings hold_ back to zero syncs, and only when a sync was asked for
    // meanwhile.
    if (--hold_ > 0 || !std::exchange(pendingSync_, false))
        return;
    sync();
}

void DataGridModel::scheduleSync()
{
    sync();
    // queued_ lets several notifications queue only one later sync, which catches a row count that
    // changes after the notification.
    if (std::exchange(queued_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            queued_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

void DataGridModel::fieldChanged(db::Field* changed)
{
    // A null field means another row became current.
    if (!changed) {
        scheduleSync(); // another row became current
        return;
    }
    const int row = currentRow();
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DataGridModel::displayText(int row, int column) const
{
    db::Field* f = field(column);
    // A column with neither a known field nor lookupText shows empty; when both exist the field's
    // display text wins.
    const std::function<QString()>& lookup = columns_.at(size_t(column)).lookupText;
    if (!f && !lookup)
        return {};
    QString text;
    withRow(row,
        [&] { text = readSafely<QString>([&] { return f ? f->displayText() : lookup(); }, {}); });
    return text;
}

Qt::Alignment DataGridModel::alignment(int column) const
{
    const GridColumn& c = columns_.at(size_t(column));
    if (c.alignment)
        return c.alignment | Qt::AlignVCenter;
    const db::Field* f = field(column);
    const bool right = f && isNumeric(f->dataType());
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole: {
        db::Field* f = field(index.column());
        QString text;
        if (f)
            withRow(
                index.row(), [&] { text = readSafely<QString>([&] { return f->text(); }, {}); });
        return text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(index.column()));
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    if (orientation == Qt::Vertical) {
        // Only the current row's header shows a mark: "*" while inserting, "I" while editing, "▶"
        // otherwise.
        if (role != Qt::DisplayRole || section != currentRow())
            return {};
        db::DataSet* set = dataSet();
        if (set && set->state() == db::DataSet::State::Insert)
            return QStringLiteral("*");
        return set && set->state() == db::DataSet::State::Edit ? QStringLiteral("I")
                                                               : QStringLiteral("▶");
    }
    if (section < 0 || section >= int(columns_.size()))
        return {};
    const GridColumn& c = columns_[size_t(section)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.titleAlignment | Qt::AlignVCenter);
    if (!c.title.isEmpty())
        return c.title;
    // Without a title the header falls back to the field's displayName, then to the column's
    // fieldName.
    const db::Field* f = field(section);
    return f ? f->displayName() : c.fieldName;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A blob (a picture) never takes typed text: its column shows a mark and is edited, if at
    // all, by a window of its own.
    const db::Field* f = field(index.column());
    // A cell is editable only when its field exists, neither the field nor the column is
    // read-only, and the field is not a blob.
    if (f && !f->readOnly() && f->dataType() != db::FieldType::Blob
        && !columns_[size_t(index.column())].readOnly)
        result |= Qt::ItemIsEditable;
    return result;
}

} // namespace rova::ui
