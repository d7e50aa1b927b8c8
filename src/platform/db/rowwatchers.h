#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace rova::db {

class Statement;
class TableStore;

/// One who is told of the writes that changed the rows holding `value` in field `field`.
struct RowWatcher {
    int field = -1;
    Value value; ///< in its stored form
    std::function<void()> changed;
    bool marked = false; ///< a write reached its rows and it was not told yet
};

/// The watchers of one table file's rows (internal to TableStore): a write marks those whose
/// rows it reached, and they are told once it is committed. A watcher already marked needs no
/// more looking at, so a transaction writing thousands of rows of one watched key reads the
/// watched fields of its first row only. The deletes of rows are counted alike, by the first
/// field of the primary key of the rows they took (the estimate of a work table's rows, the
/// code of a master's): a grid's marks of rows under that field's value stand only while none
/// came, as a row inserted after a delete may take the freed row id with the key of the row
/// deleted, which has that value.
class RowWatchers {
public:
    /// The watched fields' values of a row: what a write marks.
    using Marks = std::vector<std::pair<int, Value>>;

    explicit RowWatchers(TableStore& store);

    void add(RowWatcher* watcher);
    void remove(RowWatcher* watcher);
    /// True while a write may concern a watcher not marked yet.
    bool listening() const;

    /// The watched fields' values of row `rowid` (none for a missing row).
    Marks ofRow(qint64 rowid);
    /// What an update of row `rowid` to `values` (in the fields flagged in `changed`) marks:
    /// the row's watched values before and after, when a changed field differs beyond null
    /// against the empty value of its type (the files store no difference between them);
    /// nothing otherwise.
    Marks ofUpdate(qint64 rowid, const std::vector<Value>& values, const std::vector<bool>& changed);
    void mark(const Marks& marks);
    /// Marks the watchers of the rows a condition (" WHERE ..." or empty) selects.
    void markWhere(const QString& where, const std::vector<Value>& params);

    /// A write about to delete row `rowid`, the rows a condition selects, or every row: the
    /// values of the primary key's first field among them are counted in `deletionsOf` once
    /// it is committed, at the next `tell`, and not at all after a rollback. Called before the
    /// rows go, inside the write's transaction.
    void markDeletionOfRow(qint64 rowid);
    void markDeletionWhere(const QString& where, const std::vector<Value>& params);
    void markDeletionOfAll() { allDeletionMarked_ = true; }
    /// The committed writes that deleted rows of the file since it was opened, whichever rows.
    quint64 deletions() const { return deletions_; }
    /// The committed writes that deleted rows whose primary key's first field held `keyLead`,
    /// or rows not told apart (every row, or a file without a primary key), since the file was
    /// opened: a row id such a delete freed may come back on a row with the same key.
    quint64 deletionsOf(const Value& keyLead) const;

    /// Tells the marked watchers, once each; a watcher removed meanwhile is not told.
    void tell();
    /// Drops the marks (a rollback).
    void forget();

private:
    std::vector<int> watchedFields() const;
    QString columnsOf(const std::vector<int>& fields) const;
    void mark(int field, const Value& value);
    /// The field the deletes are counted by: the primary key's first; -1 without one.
    int keyLeadField() const;
    void markDeletedLeads(Statement& select);
    void countMarkedDeletions();

    TableStore& store_;
    std::vector<RowWatcher*> watchers_;
    std::vector<Value> deletedLeadsMarked_; ///< of the writes not committed yet
    bool allDeletionMarked_ = false;
    quint64 deletions_ = 0;
    quint64 allDeletions_ = 0; ///< the deletes no key's value told apart
    std::map<Value, quint64> deletionsByLead_;
};

} // namespace rova::db
