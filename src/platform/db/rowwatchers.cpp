/*
 * Tracks which watchers of a table file a write concerns, and counts committed deletions by the
 * value of the primary key's first field. Before writing, a write reads the watched fields of the
 * rows it reaches through `ofRow`, `ofUpdate` or `markWhere` and sets marks. It also records the
 * key values of the rows it deletes. `tell` turns those pending deletions into counts and calls
 * each marked watcher, while `forget` drops both.
 */
#include "platform/db/rowwatchers.h"

#include "platform/db/schemasql.h"
#include "platform/db/statement.h"
#include "platform/db/tablestore.h"

#include <algorithm>

namespace rova::db {

namespace {

// Gives the value that null is treated as equal to in `ofUpdate` for each column type: '' for
// texts, an empty blob for blobs, and 0 for all others.
QString emptyValueSql(FieldType type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("''");
    case FieldType::Blob:
        return QStringLiteral("X''");
    default:
        return QStringLiteral("0");
    }
}

} // namespace

RowWatchers::RowWatchers(TableStore& store)
    : store_(store)
{
}

void RowWatchers::add(RowWatcher* watcher)
{
    watchers_.push_back(watcher);
}

void RowWatchers::remove(RowWatcher* watcher)
{
    std::erase(watchers_, watcher);
}

bool RowWatchers::listening() const
{
    // Once every watcher is marked, reading more rows can mark nothing new.
    return std::any_of(
        watchers_.begin(), watchers_.end(), [](const RowWatcher* w) { return !w->marked; });
}

// Lists distinct fields in the order the watchers were added; column i of the selects built from
// this list holds fields[i].
std::vector<int> RowWatchers::watchedFields() const
{
    std::vector<int> fields;
    for (const RowWatcher* watcher : watchers_)
        if (std::find(fields.begin(), fields.end(), watcher->field) == fields.end())
            fields.push_back(watcher->field);
    return fields;
}

QString RowWatchers::columnsOf(const std::vector<int>& fields) const
{
    QStringList columns;
    for (const int field : fields)
        columns << schemasql::quoted(store_.def().fields[field].name);
    return columns.join(QStringLiteral(", "));
}

RowWatchers::Marks RowWatchers::ofRow(qint64 rowid)
{
    const std::vector<int> fields = watchedFields();
    Statement& select = store_.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                            .arg(columnsOf(fields), store_.sqlTable()));
    select.bindInt(0, rowid);
    Marks marks;
    // A missing row leaves the marks empty; the reset readies the statement from `prepared` for
    // its next use.
    if (select.step())
        for (size_t i = 0; i < fields.size(); ++i)
            marks.emplace_back(fields[i], select.value(int(i)));
    select.reset();
    return marks;
}

// One statement reads the row's watched values and whether a changed field differs.
RowWatchers::Marks RowWatchers::ofUpdate(
    qint64 rowid, const std::vector<Value>& values, const std::vector<bool>& changed)
{
    const std::vector<int> fields = watchedFields();
    const TableDef& def = store_.def();
    QStringList same;
    int parameter = 0;
    // Builds one comparison per changed field, with placeholders numbered ?1, ?2 and so on in
    // field order. With fields 2 and 5 changed, the row id becomes ?3. `changed` must hold an
    // entry for every field of the definition.
    for (int i = 0; i < def.fields.size(); ++i) {
        if (!changed[size_t(i)])
            continue;
        const QString empty = emptyValueSql(def.fields[i].type);
        // IFNULL maps null to the type's empty value on both sides and IS never yields null, so a
        // change from null to '' counts as no change.
        same << QStringLiteral("IFNULL(%1, %2) IS IFNULL(?%3, %2)")
                    .arg(schemasql::quoted(def.fields[i].name), empty)
                    .arg(++parameter);
    }
    Statement& select = store_.prepared(QStringLiteral("SELECT %1, NOT (%2) FROM %3 WHERE rowid = ?%4")
                                            .arg(columnsOf(fields), same.join(QStringLiteral(" AND ")),
                                                store_.sqlTable())
                                            .arg(parameter + 1));
    parameter = 0;
    // Binds the changed values in the same field order in which the placeholders were numbered,
    // then the row id last.
    for (size_t i = 0; i < values.size(); ++i)
        if (changed[i])
            select.bind(parameter++, values[i]);
    select.bindInt(parameter, rowid);
    Marks marks;
    // The extra last column is 1 when any changed field differs, and only then is anything marked.
    // Each watched field's old value is marked, plus its new value when that field itself changed,
    // so the watchers of both the value left and the value entered are told.
    if (select.step() && select.int64(int(fields.size())) != 0) {
        for (size_t i = 0; i < fields.size(); ++i) {
            marks.emplace_back(fields[i], select.value(int(i)));
            if (changed[size_t(fields[i])])
                marks.emplace_back(fields[i], values[size_t(fields[i])]);
        }
    }
    select.reset();
    return marks;
}

void RowWatchers::mark(const Marks& marks)
{
    for (const auto& [field, value] : marks)
        mark(field, value);
}

void RowWatchers::mark(int field, const Value& value)
{
    for (RowWatcher* watcher : watchers_)
        if (watcher->field == field && watcher->value == value)
            watcher->marked = true;
}

void RowWatchers::markWhere(const QString& where, const std::vector<Value>& params)
{
    for (const int field : watchedFields()) {
        Statement& select = store_.prepared(
            QStringLiteral("SELECT DISTINCT %1 FROM %2")
                .arg(columnsOf({field}), store_.sqlTable())
            + where);
        for (size_t i = 0; i < params.size(); ++i)
            select.bind(int(i), params[i]);
        while (select.step())
            mark(field, select.value(0));
        select.reset();
    }
}

int RowWatchers::keyLeadField() const
{
    const TableDef& def = store_.def();
    for (const IndexDef& index : def.indexes)
        if (index.primary && !index.fields.isEmpty())
            return def.fieldIndex(index.fields.front());
    return -1;
}

void RowWatchers::markDeletionOfRow(qint64 rowid)
{
    const int lead = keyLeadField();
    // Without a primary key no value tells deletions apart, so the delete counts against every
    // key.
    if (lead < 0) {
        markDeletionOfAll();
        return;
    }
    Statement& select = store_.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                            .arg(columnsOf({lead}), store_.sqlTable()));
    select.bindInt(0, rowid);
    markDeletedLeads(select);
}

void RowWatchers::markDeletionWhere(const QString& where, const std::vector<Value>& params)
{
    const int lead = keyLeadField();
    if (lead < 0) {
        markDeletionOfAll();
        return;
    }
    Statement& select = store_.prepared(
        QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(columnsOf({lead}), store_.sqlTable())
        + where);
    for (size_t i = 0; i < params.size(); ++i)
        select.bind(int(i), params[i]);
    markDeletedLeads(select);
}

void RowWatchers::markDeletedLeads(Statement& select)
{
    while (select.step()) {
        Value lead = select.value(0);
        // Skips only consecutive repeats; `countMarkedDeletions` sorts the list and removes the
        // rest.
        if (deletedLeadsMarked_.empty() || deletedLeadsMarked_.back() != lead)
            deletedLeadsMarked_.push_back(std::move(lead));
    }
    select.reset();
}

quint64 RowWatchers::deletionsOf(const Value& keyLead) const
{
    const auto found = deletionsByLead_.find(keyLead);
    // Deletions of every row, or in a file without a key, add to the count of every lead value.
    return allDeletions_ + (found == deletionsByLead_.end() ? 0 : found->second);
}

// A write is counted once for each value whatever number of rows it took.
void RowWatchers::countMarkedDeletions()
{
    // For example, one committed write deleting rows under leads A, A and B raises `deletions_` by
    // 1 and the counts of A and B by 1 each.
    std::sort(deletedLeadsMarked_.begin(), deletedLeadsMarked_.end());
    deletedLeadsMarked_.erase(std::unique(deletedLeadsMarked_.begin(), deletedLeadsMarked_.end()),
        deletedLeadsMarked_.end());
    if (allDeletionMarked_ || !deletedLeadsMarked_.empty())
        ++deletions_;
    if (allDeletionMarked_)
        ++allDeletions_;
    for (const Value& lead : deletedLeadsMarked_)
        ++deletionsByLead_[lead];
    deletedLeadsMarked_.clear();
    allDeletionMarked_ = false;
}

void RowWatchers::tell()
{
    countMarkedDeletions();
    // The marked watchers are copied and all marks cleared before any callback runs, because a
    // callback may add or remove watchers. The membership check then skips any watcher removed
    // meanwhile.
    std::vector<RowWatcher*> marked;
    for (RowWatcher* watcher : watchers_) {
        if (watcher->marked)
            marked.push_back(watcher);
        watcher->marked = false;
    }
    for (RowWatcher* watcher : marked)
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end())
            watcher->changed();
}

void RowWatchers::forget()
{
    deletedLeadsMarked_.clear();
    allDeletionMarked_ = false;
    for (RowWatcher* watcher : watchers_)
        watcher->marked = false;
}

} // namespace rova::db
