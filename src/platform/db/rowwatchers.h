#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

namespace rova::db {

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
/// watched fields of its first row only. The deletes of rows are counted alike, whichever rows
/// they took (the data layer's deletes mark them): a grid's marks stand only while none came.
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

    /// A write that deletes rows of the file: counted in `deletions` once it is committed, at
    /// the next `tell`, and not at all after a rollback.
    void markDeletion() { deletionMarked_ = true; }
    /// The committed writes that deleted rows of the file since it was opened: a row id a
    /// delete freed may come back on a row inserted after it.
    quint64 deletions() const { return deletions_; }

    /// Tells the marked watchers, once each; a watcher removed meanwhile is not told.
    void tell();
    /// Drops the marks (a rollback).
    void forget();

private:
    std::vector<int> watchedFields() const;
    QString columnsOf(const std::vector<int>& fields) const;
    void mark(int field, const Value& value);

    TableStore& store_;
    std::vector<RowWatcher*> watchers_;
    bool deletionMarked_ = false;
    quint64 deletions_ = 0;
};

} // namespace rova::db
