#pragma once

#include "platform/db/table.h"

#include <QList>
#include <QSet>

#include <functional>
#include <utility>

namespace rova::ui {

/// The rows a user marked in a data grid, by bookmark, in the order they were marked. Range
/// commands and batch dialogs read the list and empty it.
class MarkedRows {
public:
    using Bookmark = db::Table::Bookmark;

    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QList<Bookmark>& items() const { return rows_; }
    bool contains(Bookmark mark) const { return index_.contains(mark.rowid); }
    /// The marks of rows `table` holds in its range now: marks of rows deleted since, or of
    /// rows outside the range (a work item shown before), count for nothing. 0 while `table`
    /// is closed.
    int countIn(db::Table& table) const;

    /// Marks or unmarks one row.
    void mark(Bookmark mark, bool on);
    void toggle(Bookmark mark) { this->mark(mark, !contains(mark)); }
    void clear();
    /// Marks every row of `marks` not marked yet, in their order, with one notification (a
    /// grid's select-all over tens of thousands of rows).
    void markAll(const QList<Bookmark>& marks);

    /// `handler` runs after every change (the grid repaints).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void notify() const;

    QList<Bookmark> rows_;
    QSet<qint64> index_; ///< the row ids of rows_, for contains
    std::function<void()> changed_;
};

} // namespace rova::ui
