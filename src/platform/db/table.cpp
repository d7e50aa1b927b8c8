/*
 * Drives a cursor over one table file. A Table resolves its file, shares or privately opens a
 * TableStore, and walks a keyset: the rowids that its index, range and filter select, in index
 * order. Each condition is built as a RowQuery with bound values and run through the store's
 * prepared statements, and positions, bookmarks and lookups all come down to rowids. The keyset is
 * rebuilt lazily when the store's keyset or data version differs from the one recorded at the last
 * build. Rows are read one at a time or in batches while walking. Edits go into a buffer that post
 * writes through the store, possibly inside a transaction of its own; cancel, deletion or a
 * taken-back transaction discards that buffer.
 */
#include "platform/db/table.h"

#include "platform/db/databaseerror.h"
#include "platform/db/schemasql.h"
#include "platform/db/session.h"
#include "platform/db/tablefiles.h"
#include "platform/db/tablestore.h"
#include "platform/db/transaction.h"

#include <QDir>

#include <algorithm>
#include <atomic>

namespace rova::db {

/// A row selection: the condition (without WHERE) and its bound values.
struct Table::RowQuery {
    QString where;
    std::vector<Value> params;

    // The first condition goes in bare and later ones are joined with AND, so whereClause adds
    // WHERE only when at least one condition was added.
    void add(const QString& condition)
    {
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + condition;
    }
};

namespace {

// Values from the first null on are left out of a range start or a nearest key: null sorts
// first, so they do not narrow the rows.
size_t leadingNonNull(const std::vector<Value>& values)
{
    size_t n = 0;
    // For (5, null, 7) this returns 1, so only 5 bounds the rows.
    while (n < values.size() && !isNull(values[n]))
        ++n;
    return n;
}

// placeholders(3) gives "?, ?, ?", to match a row value with three terms.
QString placeholders(size_t count)
{
    QStringList marks;
    for (size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool isTextType(FieldType type)
{
    // Memo fields count as text, so locate applies the case and partial-key options to them.
    return type == FieldType::Text || type == FieldType::Memo;
}

} // namespace

Table::Table(Session& session)
    : DataSet(session)
    , keysetQuery_(std::make_unique<RowQuery>())
{
}

Table::~Table()
{
    // The destructor removes the store's callback to this table through closeCursor, so the store
    // cannot call a destroyed cursor.
    if (active()) {
        discardBuffer();
        closeCursor();
    }
}

void Table::fire(const TableEvents::Event& event, Table& table)
{
    // The handler is called through a copy, so a handler that reassigns its own event keeps
    // running on the object it started with.
    if (auto handler = event)
        handler(table);
}

const std::shared_ptr<TableStore>& Table::openStore() const
{
    if (!store_)
        throw DatabaseError(QStringLiteral("テーブル '%1' は開いていません").arg(tableName_));
    return store_;
}

TableStore& Table::store() const
{
    // Unlike openStore, this assumes the table is open and does not check.
    return *store_;
}

// Another connection's commit may have deleted any rows: it counts for every key.
quint64 Table::committedDeletions() const
{
    return store_ ? store_->watchers().deletions() + store_->othersCommits() : 0;
}

quint64 Table::committedDeletions(const Value& keyLead) const
{
    // Deletions recorded for the key lead are counted, plus every commit by another connection.
    return store_ ? store_->watchers().deletionsOf(keyLead) + store_->othersCommits() : 0;
}

void Table::checkOverlongText(const Field& field, const QString& text) const
{
    store().overlongTextRules().callAll(field, text);
}

void Table::setDatabaseName(const QString& aliasOrFolder)
{
    databaseName_ = aliasOrFolder;
}

void Table::setTableName(const QString& name)
{
    tableName_ = name;
}

QString Table::folder() const
{
    // A name with a slash is taken as a folder. Otherwise the session resolves it as an alias, and
    // without a session the name is used as it stands.
    if (databaseName_.contains(QLatin1Char('/')) || !session())
        return databaseName_;
    return session()->aliasPath(databaseName_);
}

bool Table::exists() const
{
    return tablefiles::exists(folder(), tableName_);
}

void Table::requireClosedFile() const
{
    if (active())
        throw DatabaseError(QStringLiteral("テーブル '%1' は開いています").arg(tableName_));
}

void Table::createTable(const TableDef& def)
{
    requireClosedFile();
    TableDef named = def;
    // A table name that is set overrides the definition's file name, unless the two differ only in
    // case.
    if (!tableName_.isEmpty() && tableName_.compare(def.fileName, Qt::CaseInsensitive) != 0)
        named.fileName = tableName_;
    tablefiles::create(folder(), named);
}

void Table::deleteTable()
{
    requireClosedFile();
    tablefiles::remove(folder(), tableName_);
}

void Table::addIndex(const IndexDef& index)
{
    requireClosedFile();
    tablefiles::addIndex(folder(), tableName_, index);
}

void Table::emptyTable()
{
    if (!active()) {
        // A closed table is emptied through its files. An open one first leaves edit mode, then
        // deletes through its store, so the store's own version change triggers the rebuild.
        tablefiles::empty(folder(), tableName_);
        return;
    }
    checkBrowseMode();
    store().deleteAll();
    syncRows(false);
    setPosition(-1);
    bof_ = eof_ = true;
    notify(DataEvent::DataSetChange);
}

void Table::open()
{
    if (active())
        return;
    const QString path = tablefiles::resolve(folder(), tableName_);
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("テーブル '%1' が見つかりません")
                                .arg(QDir(folder()).filePath(tableName_)));
    // With private connections each cursor gets a store of its own; otherwise cursors on the same
    // path share one store.
    store_ = session() && session()->privateConnections() ? TableStore::openPrivate(path)
                                                          : TableStore::acquire(path);
    // The callback is registered before anything here can throw, and the catch removes it again,
    // so a failed open leaves the store with no reference to this table.
    store_->takenBackCalls().add(this, [this] { showTakenBack(); });
    def_ = store_->def();
    try {
        // An unknown index name fails the open before any fields are defined.
        selectIndex(indexName_);
        registerOpen();
    } catch (...) {
        store_->takenBackCalls().remove(this);
        store_.reset();
        throw;
    }
    defineFields(def_.fields);
    // fieldRead_ marks which fields have been asked for, and readFields_ lists them in order, so
    // batch reads fetch only those fields.
    fieldRead_.assign(size_t(fieldCount()), false);
    readFields_.clear();
    rangeActive_ = false;
    prepareKeysetQuery();
    keyset_.clear();
    keysetKeyVersion_ = keysetDataVersion_ = 0;
    // A counter shared by all tables gives each opening its own nonzero number; closeCursor sets
    // it back to 0.
    static std::atomic<quint64> openings{0};
    opening_ = ++openings;
    setState(State::Browse);
    // Only the first row is looked up; the keyset is read at the first move.
    store_->checkExternalChanges();
    const auto firstRow = selectRows(*keysetQuery_, true);
    // The keyset is still empty here, so pos_ is only a guess and positionKnown_ stays false until
    // the first rebuild relocates the row by its rowid.
    currentRowid_ = firstRow.empty() ? 0 : firstRow.front();
    pos_ = firstRow.empty() ? -1 : 0;
    positionKnown_ = false;
    vanished_ = false;
    bof_ = true;
    eof_ = firstRow.empty();
    notify(DataEvent::DataSetChange);
}

void Table::closeCursor()
{
    discardBuffer();
    keyset_.clear();
    rowPositions_.clear();
    rowPositionsValid_ = false;
    current_.clear();
    currentRow_ = &current_;
    batchRows_.clear();
    batchStart_ = -1;
    currentLoadedRowid_ = 0;
    currentRowid_ = 0;
    viewing_ = nullptr;
    rangeActive_ = false;
    // The callback is removed before the store reference is dropped.
    if (store_)
        store_->takenBackCalls().remove(this);
    store_.reset();
    opening_ = 0;
}

void Table::selectIndex(const QString& name)
{
    indexNo_ = -1;
    for (int i = 0; i < def_.indexes.size(); ++i) {
        const IndexDef& index = def_.indexes[i];
        // An empty name selects the primary index; any other name selects a non-primary index,
        // compared without case. The loop does not stop early, so the last match wins.
        if (name.isEmpty() ? index.primary
                           : (!index.primary && index.name.compare(name, Qt::CaseInsensitive) == 0))
            indexNo_ = i;
    }
    // An empty name on a table with no primary index leaves indexNo_ at -1 without an error, and
    // rows are then ordered by rowid.
    if (!name.isEmpty() && indexNo_ < 0)
        throw DatabaseError(QStringLiteral("索引 '%1' が見つかりません").arg(name));
    indexName_ = name;
}

const IndexDef* Table::currentIndex() const
{
    return indexNo_ >= 0 ? &def_.indexes[indexNo_] : nullptr;
}

void Table::setIndexName(const QString& name)
{
    if (!active()) {
        indexName_ = name;
        return;
    }
    checkBrowseMode();
    selectIndex(name);
    // The range values were given for the old index's fields, so the range is dropped with the
    // index change.
    rangeActive_ = false;
    rangeChanged();
    syncRows(false);
}

void Table::setIndexFieldNames(const QString& fieldNames)
{
    // The first index whose leading fields match the names in order is chosen. For example,
    // "Name;City" matches an index on (Name, City, Zip).
    const QStringList wanted = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const auto& indexes
        = active() ? def_.indexes : tablefiles::definition(folder(), tableName_).indexes;
    for (const IndexDef& index : indexes) {
        if (index.fields.size() < wanted.size())
            continue;
        bool matches = true;
        for (int i = 0; i < wanted.size(); ++i)
            matches
                = matches && index.fields[i].compare(wanted[i].trimmed(), Qt::CaseInsensitive) == 0;
        if (matches) {
            setIndexName(index.primary ? QString() : index.name);
            return;
        }
    }
    throw DatabaseError(QStringLiteral("項目 '%1' の索引が見つかりません").arg(fieldNames));
}

const IndexDef& Table::requireIndex(size_t keyCount) const
{
    const IndexDef* index = currentIndex();
    if (!index)
        throw DatabaseError(QStringLiteral("テーブル '%1' に索引がありません").arg(tableName_));
    // A key cannot hold more values than the index has fields; a shorter key matches a prefix.
    if (keyCount > size_t(index->fields.size()))
        throw DatabaseError(QStringLiteral("キーの項目が多すぎます"));
    return *index;
}

QString Table::keyTerm(int indexField) const
{
    const IndexDef& index = *currentIndex();
    return schemasql::keyTerm(index.fields[indexField], index);
}

QString Table::orderBy() const
{
    const IndexDef* index = currentIndex();
    if (!index)
        return QStringLiteral("rowid");
    QStringList terms;
    for (int i = 0; i < index->fields.size(); ++i)
        terms << keyTerm(i) + (index->descending ? QStringLiteral(" DESC") : QString());
    // rowid ends every ordering, so rows with equal keys keep one fixed order. DESC applies to
    // each key field but not to rowid; for a descending index on one field this gives "<term>
    // DESC, rowid".
    return terms.join(QStringLiteral(", ")) + QStringLiteral(", rowid");
}

Value Table::keyValue(const QString& fieldName, const KeyValue& value) const
{
    // The key is converted to the field's stored form, so the comparisons in SQL see the same
    // representation as the stored rows.
    return field(fieldName).toStored(value.value());
}

// Without a range the query is empty, which selects every row of the table.
void Table::prepareKeysetQuery()
{
    *keysetQuery_ = rangeActive_ ? rangeQuery(rangeStart_, rangeEnd_) : RowQuery();
}

// The range condition: fields whose start and end are equal are compared with IS (usable by
// the index, nulls included); the rest as row values >= start and <= end.
Table::RowQuery Table::rangeQuery(const KeyValues& rangeStart, const KeyValues& rangeEnd) const
{
    RowQuery query;
    const IndexDef& index = requireIndex(std::max(rangeStart.size(), rangeEnd.size()));
    std::vector<Value> start;
    std::vector<Value> end;
    for (size_t i = 0; i < rangeStart.size(); ++i)
        start.push_back(keyValue(index.fields[int(i)], rangeStart[i]));
    for (size_t i = 0; i < rangeEnd.size(); ++i)
        end.push_back(keyValue(index.fields[int(i)], rangeEnd[i]));
    size_t equal = 0;
    // Example: for start (3, 10) and end (3, 20), the first field adds "k0 IS ?" bound to 3, and
    // the second field then gets "(k1) >= (?)" bound to 10 and "(k1) <= (?)" bound to 20.
    while (equal < start.size() && equal < end.size() && start[equal] == end[equal]) {
        query.add(keyTerm(int(equal)) + QStringLiteral(" IS ?"));
        query.params.push_back(start[equal]);
        ++equal;
    }
    auto addBound = [&](const std::vector<Value>& values, size_t count, const char* op) {
        // Nothing is added when the equal prefix already covers the bound, or when a null cut the
        // bound down to that prefix.
        if (count <= equal)
            return;
        QStringList terms;
        for (size_t i = equal; i < count; ++i) {
            terms << keyTerm(int(i));
            query.params.push_back(values[i]);
        }
        query.add(QStringLiteral("(%1) %2 (%3)")
                      .arg(terms.join(QStringLiteral(", ")), QLatin1String(op),
                          placeholders(count - equal)));
    };
    // A null in a bound cuts the bound off at that point, and the fields after it do not narrow
    // the rows.
    addBound(start, leadingNonNull(start), ">=");
    addBound(end, leadingNonNull(end), "<=");
    return query;
}

QString Table::whereClause(const RowQuery& query) const
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

std::vector<qint64> Table::selectRows(const RowQuery& query, bool firstOnly)
{
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(store().sqlTable());
    sql += whereClause(query) + QStringLiteral(" ORDER BY ") + orderBy();
    // With a filter, the first row SQL returns may be rejected, so all rows are read and the
    // filter stops at the first one it accepts.
    if (firstOnly && !filter_)
        sql += QStringLiteral(" LIMIT 1");
    Statement& select = store().prepared(sql);
    for (size_t i = 0; i < query.params.size(); ++i)
        select.bind(int(i), query.params[i]);
    std::vector<qint64> rows;
    // The current keyset size is only an estimate of the row count.
    rows.reserve(keyset_.size());
    while (select.step())
        rows.push_back(select.int64(0));
    // reset also clears the bindings, so the cached statement starts fresh for its next use.
    select.reset();
    if (!filter_)
        return rows;
    // The filter runs after the statement is done, so it may read other cursors freely.
    std::vector<qint64> accepted;
    for (qint64 rowid : rows) {
        if (this->accepted(rowid)) {
            accepted.push_back(rowid);
            if (firstOnly)
                break;
        }
    }
    return accepted;
}

bool Table::accepted(qint64 rowid)
{
    // The row is read into a local cache, and viewing_ points at it, so fieldValue answers from
    // that row while the filter runs. The previous view is restored on both paths, so nested views
    // stay intact.
    RowCache row;
    if (!store().readRow(rowid, row))
        return false;
    const RowCache* previous = viewing_;
    viewing_ = &row;
    try {
        const bool ok = filter_(*this);
        viewing_ = previous;
        return ok;
    } catch (...) {
        viewing_ = previous;
        throw;
    }
}

bool Table::keysetStale() const
{
    // With a filter, any change to the data can change which rows pass, not only a change to the
    // keys.
    return keysetKeyVersion_ != store().keysetVersion()
        || (filter_ && keysetDataVersion_ != store().dataVersion());
}

void Table::syncRows(bool checkOthers)
{
    // checkOthers also asks the store to look for commits by other connections before the versions
    // are compared.
    if (checkOthers)
        store().checkExternalChanges();
    if (keysetStale())
        rebuildKeyset();
}

void Table::rebuildKeyset()
{
    const std::vector<qint64> old = std::move(keyset_);
    // The old keyset and position are kept so that relocate can find a successor when the current
    // row is gone.
    const int oldPos = positionKnown_ ? pos_ : -1;
    keyset_ = selectRows(*keysetQuery_, false);
    keysetKeyVersion_ = store().keysetVersion();
    keysetDataVersion_ = store().dataVersion();
    // The map from rowid to position and the batch both depend on keyset order, so both are
    // invalidated.
    rowPositionsValid_ = false;
    batchStart_ = -1;
    relocate(old, oldPos);
}

// Finds the current row in the new keyset; when it is gone, its first surviving successor of
// the old order becomes current and is marked, so that `next` does not skip it.
void Table::relocate(const std::vector<qint64>& oldRows, int oldPos)
{
    vanished_ = false;
    positionKnown_ = true;
    const int n = int(keyset_.size());
    if (n == 0) {
        pos_ = -1;
        currentRowid_ = 0;
        return;
    }
    if (currentRowid_ != 0) {
        const auto it = std::find(keyset_.begin(), keyset_.end(), currentRowid_);
        if (it != keyset_.end()) {
            pos_ = int(it - keyset_.begin());
            return;
        }
    }
    // The old position must still point at the current row for its successors to mean anything.
    // Example: old keyset [4, 7, 9] with 7 at position 1, new keyset [4, 9]: row 9 becomes current
    // at position 1 and is marked vanished_.
    const bool hadRow = currentRowid_ != 0 && oldPos >= 0 && oldPos < int(oldRows.size())
        && oldRows[size_t(oldPos)] == currentRowid_;
    if (hadRow) {
        for (size_t i = size_t(oldPos) + 1; i < oldRows.size(); ++i) {
            const int p = indexOfRow(oldRows[i]);
            if (p >= 0) {
                setPosition(p);
                vanished_ = true;
                return;
            }
        }
        // No later row survived, so the cursor goes to the last row.
        setPosition(n - 1);
        return;
    }
    // Without a trustworthy old position, the previous index is clamped into the new range of
    // positions.
    setPosition(std::clamp(pos_, 0, n - 1));
}

int Table::indexOfRow(qint64 rowid)
{
    // The map is built lazily, once for each keyset, and rowids are unique within it.
    if (!rowPositionsValid_) {
        rowPositions_.clear();
        rowPositions_.reserve(keyset_.size());
        for (size_t i = 0; i < keyset_.size(); ++i)
            rowPositions_.emplace(keyset_[i], int(i));
        rowPositionsValid_ = true;
    }
    const auto it = rowPositions_.find(rowid);
    return it == rowPositions_.end() ? -1 : it->second;
}

void Table::setPosition(int row)
{
    pos_ = row;
    // Position -1 means there is no current row, which rowid 0 stands for.
    currentRowid_ = row >= 0 ? keyset_[size_t(row)] : 0;
    positionKnown_ = true;
    vanished_ = false;
}

void Table::positionOnRow(qint64 rowid)
{
    // Nothing changes when the cursor is already known to be on this row of a fresh keyset.
    if (positionKnown_ && rowid == currentRowid_ && !keysetStale()) {
        vanished_ = false;
        return;
    }
    currentRowid_ = rowid;
    vanished_ = false;
    if (!keysetStale()) {
        const int p = indexOfRow(rowid);
        positionKnown_ = p >= 0;
        if (positionKnown_)
            pos_ = p;
    } else {
        // With a stale keyset the position stays unknown until the next rebuild relocates the row
        // by its rowid.
        positionKnown_ = false;
    }
    bof_ = eof_ = false;
}

void Table::rangeChanged()
{
    prepareKeysetQuery();
    // Zeroing the recorded key version marks the keyset to be rebuilt with the new query at the
    // next sync.
    keysetKeyVersion_ = 0;
    positionKnown_ = false;
    notify(DataEvent::DataSetChange);
}

void Table::setRange(const KeyValues& start, const KeyValues& end)
{
    checkActive();
    checkBrowseMode();
    // The key sizes are validated before anything is stored, so a refused call leaves the old
    // range in place.
    requireIndex(std::max(start.size(), end.size()));
    rangeStart_ = start;
    rangeEnd_ = end;
    applyRange();
}

void Table::applyRange()
{
    checkActive();
    checkBrowseMode();
    rangeActive_ = true;
    rangeChanged();
    // After a range is applied, the cursor moves to the first row of that range.
    first();
}

void Table::cancelRange()
{
    checkActive();
    checkBrowseMode();
    if (!rangeActive_)
        return;
    rangeActive_ = false;
    rangeChanged();
    // Rows outside the old range may have changed meanwhile, so other connections' commits are
    // checked as well.
    syncRows(true);
}

void Table::setFilter(std::function<bool(Table&)> accept)
{
    // A filter set on a closed table is stored and takes effect when the table opens.
    filter_ = std::move(accept);
    if (!active())
        return;
    checkBrowseMode();
    rangeChanged();
    first();
}

void Table::clearFilter()
{
    filter_ = nullptr;
    if (!active())
        return;
    checkBrowseMode();
    rangeChanged();
    syncRows(false);
}

bool Table::findKey(const KeyValues& key)
{
    checkActive();
    checkBrowseMode();
    const IndexDef& index = requireIndex(key.size());
    // The search stays within the current range. IS is used so that a null key value matches
    // stored nulls.
    RowQuery query = *keysetQuery_;
    for (size_t i = 0; i < key.size(); ++i) {
        query.add(keyTerm(int(i)) + QStringLiteral(" IS ?"));
        query.params.push_back(keyValue(index.fields[int(i)], key[i]));
    }
    const auto rows = selectRows(query, true);
    store().noticeExternalChanges();
    if (rows.empty())
        return false;
    // The cursor is placed on the row found, and its position is filled in from the keyset when
    // that keyset is fresh.
    positionOnRow(rows.front());
    scrolled();
    return true;
}

void Table::findNearest(const KeyValues& key)
{
    checkActive();
    checkBrowseMode();
    const IndexDef& index = requireIndex(key.size());
    std::vector<Value> values;
    for (size_t i = 0; i < key.size(); ++i)
        values.push_back(keyValue(index.fields[int(i)], key[i]));
    // Example: the key ("Smith", null) searches with "(k0) >= (?)" bound to "Smith" only.
    values.resize(leadingNonNull(values));
    RowQuery query = *keysetQuery_;
    if (!values.empty()) {
        QStringList terms;
        for (size_t i = 0; i < values.size(); ++i)
            terms << keyTerm(int(i));
        query.add(QStringLiteral("(%1) >= (%2)")
                      .arg(terms.join(QStringLiteral(", ")), placeholders(values.size())));
        query.params.insert(query.params.end(), values.begin(), values.end());
    }
    const auto rows = selectRows(query, true);
    store().noticeExternalChanges();
    if (rows.empty()) {
        // When no row lies at or after the key, the cursor goes to the last row.
        last();
        return;
    }
    positionOnRow(rows.front());
    scrolled();
}

bool Table::locate(const QString& fieldNames, const KeyValues& values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (size_t(names.size()) != values.size())
        throw DatabaseError(QStringLiteral("項目と値の数が合いません: %1").arg(fieldNames));
    RowQuery query = *keysetQuery_;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = field(names[i].trimmed());
        const Value v = f.toStored(values[size_t(i)].value());
        const QString column = schemasql::quoted(f.fieldName());
        const QString collate
            = options.caseInsensitive ? QStringLiteral(" COLLATE NOCASE") : QString();
        // A null value is matched with IS NULL, because = never matches null.
        if (isNull(v)) {
            query.add(column + QStringLiteral(" IS NULL"));
        } else if (isTextType(f.dataType()) && options.partialKey) {
            // Example: the value "Sm" matches "Smith". The value is bound twice, once for length
            // and once for the comparison, and NOCASE applies only to that comparison.
            query.add(QStringLiteral("substr(%1, 1, length(?)) = ?%2").arg(column, collate));
            query.params.push_back(v);
            query.params.push_back(v);
        } else {
            query.add(
                column + QStringLiteral(" = ?") + (isTextType(f.dataType()) ? collate : QString()));
            query.params.push_back(v);
        }
    }
    const auto rows = selectRows(query, true);
    store().noticeExternalChanges();
    if (rows.empty())
        return false;
    positionOnRow(rows.front());
    scrolled();
    return true;
}

Table::Bookmark Table::bookmarkAt(int row)
{
    checkActive();
    syncRows(false);
    // A row outside the keyset gives a null bookmark.
    if (row < 0 || row >= rowCount())
        return {};
    return Bookmark{keyset_[size_t(row)]};
}

Table::Bookmark Table::bookmark() const
{
    // A bookmark holds the rowid, so it stays usable across keyset rebuilds for as long as the row
    // remains in the keyset.
    return Bookmark{currentRowid_};
}

void Table::gotoBookmark(const Bookmark& mark)
{
    checkActive();
    checkBrowseMode();
    syncRows(true);
    const int p = indexOfRow(mark.rowid);
    // The row may have been deleted, or may no longer be in the current range or filter.
    if (p < 0)
        throw DatabaseError(QStringLiteral("レコードが見つかりません"));
    setPosition(p);
    bof_ = eof_ = false;
    scrolled();
}

bool Table::bookmarkValid(const Bookmark& mark)
{
    checkActive();
    syncRows(false);
    return !mark.isNull() && indexOfRow(mark.rowid) >= 0;
}

void Table::loadCurrentRow(bool fresh) const
{
    // With no current row, the cursor shows an empty row.
    if (currentRowid_ == 0) {
        current_.clear();
        currentRow_ = &current_;
        currentLoadedRowid_ = 0;
        return;
    }
    const quint64 version = store_->dataVersion();
    // The row is not read again while both the rowid and the store's data version are unchanged.
    if (!fresh && currentLoadedRowid_ == currentRowid_ && currentLoadedVersion_ == version)
        return;
    // fresh skips the batch and reads the whole row from the store.
    if (fresh || !loadFromBatch()) {
        if (!store_->readRow(currentRowid_, current_))
            current_.clear();
        currentRow_ = &current_;
    }
    currentLoadedRowid_ = currentRowid_;
    currentLoadedVersion_ = version;
    // -2 is used while the position is unknown; it never equals pos_ ± 1, so no batch read can
    // start from it.
    lastLoadedPos_ = positionKnown_ ? pos_ : -2;
}

// While the cursor walks (the row before or after was read last), the next rows in the
// walking direction are read in one statement.
bool Table::loadFromBatch() const
{
    if (!positionKnown_ || pos_ < 0 || keysetStale())
        return false;
    const bool batchValid = batchStart_ >= 0 && batchVersion_ == store_->dataVersion();
    const int offset = pos_ - batchStart_;
    if (batchValid && offset >= 0 && offset < int(batchRowids_.size())
        && batchRowids_[size_t(offset)] == currentRowid_) {
        currentRow_ = &batchRows_[size_t(offset)];
        return true;
    }
    const bool forward = lastLoadedPos_ == pos_ - 1;
    if (!forward && lastLoadedPos_ != pos_ + 1)
        return false;
    const int n = int(keyset_.size());
    // Until a field has been asked for, there is nothing to read in a batch.
    if (readFields_.empty())
        return false;
    // Walking forward, the batch starts at the current row; walking backward, it ends at the
    // current row and starts up to batchSize - 1 rows earlier, no lower than 0.
    const int first = forward ? pos_ : std::max(0, pos_ - TableStore::batchSize + 1);
    const int end = std::min(n, first + TableStore::batchSize);
    batchRowids_.assign(keyset_.begin() + first, keyset_.begin() + end);
    store_->readRows(batchRowids_, readFields_, batchRows_);
    batchStart_ = first;
    batchVersion_ = store_->dataVersion();
    // currentRow_ now points into batchRows_ and stays valid until the next batch read or
    // closeCursor.
    currentRow_ = &batchRows_[size_t(pos_ - first)];
    return true;
}

Value Table::fieldValue(int index) const
{
    // A row viewed by a filter or a control comes first, then the edit buffer, then the stored
    // current row.
    if (viewing_)
        return viewing_->isEmpty() ? Value{} : viewing_->value(index);
    if (isEditing())
        return buffer_[size_t(index)];
    if (!active())
        return {};
    loadCurrentRow();
    if (!fieldRead_[size_t(index)]) {
        fieldRead_[size_t(index)] = true;
        readFields_.push_back(index);
    }
    // A row from a batch may lack a field asked for the first time; the row is then read again in
    // full.
    if (!currentRow_->isEmpty() && currentRow_->isMissing(index)) {
        batchStart_ = -1; // the next batch reads this field too
        loadCurrentRow(true);
    }
    return currentRow_->isEmpty() ? Value{} : currentRow_->value(index);
}

std::optional<quint64> Table::visibleEditSerial() const
{
    // The serial identifies the current buffer, and writes from controls carry it back to
    // storeFieldValue.
    if (isEditing() && !viewing_)
        return bufferSerial_;
    return std::nullopt;
}

bool Table::storeFieldValue(int index, Value value, quint64 serial)
{
    // A write carrying the serial of an earlier buffer, one discarded or replaced, is dropped and
    // reported as false.
    if (!isEditing() || serial != bufferSerial_)
        return false;
    buffer_[size_t(index)] = std::move(value);
    changed_[size_t(index)] = true;
    modified_ = true;
    return true;
}

bool Table::viewRow(int row)
{
    if (row < 0) {
        viewing_ = nullptr;
        return true;
    }
    syncRows(false);
    if (row >= rowCount())
        return false;
    const qint64 rowid = keyset_[size_t(row)];
    // The row being edited is shown from its buffer instead of its stored copy.
    if (state() == State::Edit && rowid == editRowid_) {
        viewing_ = nullptr;
        return true;
    }
    if (!store().readRow(rowid, viewCache_))
        viewCache_.clear();
    viewing_ = &viewCache_;
    return true;
}

// The controls give their typed text first; a row nothing was written to is cancelled, so
// leaving an untouched row runs no post handlers.
void Table::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    // Through UpdateRecord the controls write their typed text into the buffer, which may set
    // modified_.
    notify(DataEvent::UpdateRecord);
    if (modified_)
        post();
    else
        cancel();
}

void Table::edit()
{
    checkActive();
    if (isEditing())
        return;
    // Editing an empty table starts an insert instead.
    if (currentRowid_ == 0 && recordCount() == 0) {
        insert();
        return;
    }
    fire(events_.beforeEdit, *this);
    // A fresh read makes the buffer start from the stored values, not from an older cached copy.
    loadCurrentRow(true);
    store().noticeExternalChanges();
    currentLoadedVersion_ = store().dataVersion();
    // Another connection may have deleted the row since it was last read.
    if (current_.isEmpty())
        throw DatabaseError(QStringLiteral("レコードは削除されています"));
    const size_t n = size_t(fieldCount());
    buffer_.resize(n);
    for (size_t i = 0; i < n; ++i)
        buffer_[i] = current_.value(int(i));
    changed_.assign(n, false);
    editRowid_ = currentRowid_;
    // Raising the serial makes any writes aimed at the previous buffer fail.
    ++bufferSerial_;
    modified_ = false;
    setState(State::Edit);
    notify(DataEvent::RecordChange);
}

void Table::insert()
{
    beginInsert(false);
}

void Table::append()
{
    beginInsert(true);
}

int Table::insertionRow()
{
    if (state() != State::Insert)
        return -1;
    syncRows(false);
    if (appending_)
        return rowCount();
    // A new row is shown before the row that was current when the insert began; when that row is
    // gone, at the end.
    const int p = rowBeforeInsert_ ? indexOfRow(rowBeforeInsert_) : -1;
    return p >= 0 ? p : rowCount();
}

void Table::beginInsert(bool appending)
{
    checkActive();
    checkBrowseMode();
    fire(events_.beforeInsert, *this);
    rowBeforeInsert_ = currentRowid_;
    appending_ = appending;
    buffer_.assign(size_t(fieldCount()), Value{});
    changed_.assign(size_t(fieldCount()), false);
    editRowid_ = 0;
    ++bufferSerial_;
    setState(State::Insert);
    try {
        // If onNewRecord throws, the buffer is dropped and the cursor goes back to browsing before
        // the error passes on.
        fire(events_.onNewRecord, *this);
    } catch (...) {
        discardBuffer();
        setState(State::Browse);
        throw;
    }
    // modified_ is cleared after onNewRecord, so defaults set there do not count as the user's
    // changes, and checkBrowseMode cancels a row left untouched.
    modified_ = false;
    notify(DataEvent::DataSetChange);
    fire(events_.afterInsert, *this);
    scrolled();
}

void Table::checkRequiredFields() const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const Field& f = field(i);
        if (f.required() && isNull(buffer_[size_t(i)]))
            throw RequiredFieldError(f.displayName());
    }
}

void Table::post()
{
    checkActive();
    if (!isEditing())
        return;
    inOwnTransaction([this] { writeEditedRow(); });
}

// A write of the row with its handlers' writes, in a transaction of its own where the cursor
// asks for one and none is active.
void Table::inOwnTransaction(const std::function<void()>& write)
{
    // When no transaction of its own is asked for, or one is already current, the write runs
    // directly and joins that outer transaction.
    if (!rowWritesInOneTransaction_ || Transaction::current()) {
        write();
        return;
    }
    try {
        Transaction transaction;
        write();
        transaction.commit();
    } catch (...) {
        // The transaction was taken back as the error left its scope.
        if (state() == State::Browse)
            refreshTakenBack();
        throw;
    }
}

// A transaction that wrote the file was taken back: a cursor browsing shows the rows as the
// file holds them again (one in edit keeps its buffer).
void Table::showTakenBack()
{
    // A cursor in Edit or Insert keeps its buffer and shows nothing new.
    if (state() == State::Browse)
        refreshTakenBack();
}

// The refusal that passes on says what went wrong; a failure to read the rows again must not
// hide it.
void Table::refreshTakenBack()
{
    try {
        refresh();
    } catch (...) {
    }
}

void Table::writeEditedRow()
{
    notify(DataEvent::UpdateRecord);
    fire(events_.beforePost, *this);
    // beforePost may end the edit, for example by cancelling; then nothing is written.
    if (!isEditing())
        return;
    // Row rules run only while rowRulesHeld_ is 0, with a QuietFields held for the length of their
    // run.
    if (rowRulesHeld_ == 0) {
        const QuietFields quiet(*this);
        store().rowRules().callAll(*this);
    }
    checkRequiredFields();
    qint64 rowid = editRowid_;
    // insertRow returns the new rowid, which becomes the current row.
    if (state() == State::Insert)
        rowid = store().insertRow(buffer_);
    else
        store().updateRow(editRowid_, buffer_, changed_);
    enterBrowseOnRow(rowid);
    fire(events_.afterPost, *this);
}

void Table::enterBrowseOnRow(qint64 rowid)
{
    discardBuffer();
    // Rowid 0, from an insert into an empty table, leaves the position as it is.
    if (rowid != 0)
        positionOnRow(rowid);
    setState(State::Browse);
    notify(DataEvent::DataSetChange);
}

void Table::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    const bool wasInsert = state() == State::Insert;
    // Cancelling returns to the row that was current before the insert, or to the row that was
    // being edited.
    const qint64 back = wasInsert ? rowBeforeInsert_ : editRowid_;
    enterBrowseOnRow(back);
    fire(events_.afterCancel, *this);
}

Table::EditInProgress Table::editInProgress() const
{
    if (!isEditing())
        return {};
    return {state(), editRowid_, rowBeforeInsert_, appending_, buffer_, changed_, modified_};
}

void Table::resumeEdit(const EditInProgress& edit)
{
    checkActive();
    // The cursor is placed before the buffer is restored, so a resumed edit starts from a clean
    // browse state.
    const qint64 row = edit.state == State::Insert ? edit.rowBeforeInsert : edit.editRowid;
    enterBrowseOnRow(row);
    if (edit.state == State::Browse)
        return;
    syncRows(false);
    if (edit.state == State::Edit && indexOfRow(edit.editRowid) < 0)
        throw DatabaseError(QStringLiteral("レコードは削除されています"));
    buffer_ = edit.buffer;
    changed_ = edit.changed;
    editRowid_ = edit.editRowid;
    rowBeforeInsert_ = edit.rowBeforeInsert;
    appending_ = edit.appending;
    modified_ = edit.modified;
    setState(edit.state);
    notify(DataEvent::DataSetChange);
}

void Table::restoreEdit(const EditInProgress& edit)
{
    // The saved buffer is taken back only when the same edit, with the same number of fields, is
    // still running; otherwise the call does nothing.
    if (state() != edit.state || editRowid_ != edit.editRowid || buffer_.size() != edit.buffer.size())
        return;
    buffer_ = edit.buffer;
    changed_ = edit.changed;
    modified_ = edit.modified;
    notify(DataEvent::FieldChange);
}

void Table::discardBuffer()
{
    buffer_.clear();
    changed_.clear();
    editRowid_ = 0;
    // Raising the serial makes pending writes from controls fail against the discarded buffer.
    ++bufferSerial_;
    modified_ = false;
}

void Table::deleteRecord()
{
    checkActive();
    // An insert has no stored row yet, so deleting it just cancels the insert.
    if (state() == State::Insert) {
        cancel();
        return;
    }
    inOwnTransaction([this] { deleteCurrentRow(); });
}

void Table::deleteCurrentRow()
{
    syncRows(true);
    if (currentRowid_ == 0 || rowCount() == 0)
        throw DatabaseError(QStringLiteral("空のデータセットでは実行できません"));
    fire(events_.beforeDelete, *this);
    // beforeDelete may change the data, so the keyset is synced again before the row is looked up.
    syncRows(false);
    // In Edit mode, the row being edited is the one deleted.
    const qint64 rowid = state() == State::Edit ? editRowid_ : currentRowid_;
    const int p = indexOfRow(rowid);
    store().deleteRow(rowid);
    discardBuffer();
    // When each version moved by exactly one since the last build, this delete was the only
    // change, so the keyset is patched in place. Example: [4, 7, 9] with 7 deleted at position 1
    // becomes [4, 9], and row 9 becomes current.
    const bool onlyOurDelete = keysetKeyVersion_ + 1 == store().keysetVersion()
        && (!filter_ || keysetDataVersion_ + 1 == store().dataVersion());
    if (p >= 0 && onlyOurDelete) {
        keyset_.erase(keyset_.begin() + p);
        keysetKeyVersion_ = store().keysetVersion();
        keysetDataVersion_ = store().dataVersion();
        rowPositionsValid_ = false;
        batchStart_ = -1;
        const int n = rowCount();
        setPosition(n == 0 ? -1 : std::min(p, n - 1));
    } else {
        rebuildKeyset();
        // After a full rebuild the new current row is meant to be current, so it is not flagged as
        // a successor.
        vanished_ = false;
    }
    bof_ = eof_ = rowCount() == 0;
    setState(State::Browse);
    fire(events_.afterDelete, *this);
    scrolled();
    notify(DataEvent::DataSetChange);
}

RangeReader Table::readRange(const KeyValues& start, const KeyValues& end)
{
    checkActive();
    // The range given here replaces the cursor's own range and filter for this reader only, and
    // the cursor's position does not move.
    const RowQuery query = rangeQuery(start, end);
    QStringList columns;
    for (const FieldDef& f : def_.fields)
        columns << schemasql::quoted(f.name);
    const QString sql
        = QStringLiteral("SELECT %1 FROM %2")
              .arg(columns.join(QStringLiteral(", ")), store().sqlTable())
        + whereClause(query) + QStringLiteral(" ORDER BY ") + orderBy();
    return RangeReader(store_, sql, query.params);
}

int Table::deleteRange(const KeyValues& start, const KeyValues& end)
{
    checkActive();
    checkBrowseMode();
    const RowQuery query = rangeQuery(start, end);
    // The deletion runs through the store in one statement with the range's condition, and sync
    // then rebuilds the keyset from the store's new version.
    const int deleted = store().deleteRows(whereClause(query), query.params);
    syncRows(false);
    if (rowCount() == 0)
        bof_ = eof_ = true;
    notify(DataEvent::DataSetChange);
    return deleted;
}

void Table::refresh()
{
    checkActive();
    checkBrowseMode();
    store().checkExternalChanges();
    // Clearing the recorded key version forces a full rebuild even when the store's versions did
    // not move.
    keysetKeyVersion_ = 0;
    rebuildKeyset();
    vanished_ = false;
    // Clearing the loaded version makes the next field read fetch the current row again.
    currentLoadedVersion_ = 0;
    notify(DataEvent::DataSetChange);
}

} // namespace rova::db
