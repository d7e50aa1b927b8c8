#pragma once

#include "platform/db/table.h"

#include <QList>

#include <functional>

namespace rova::ui {

/// The rows a user marked in a data grid, by bookmark, in the order they were marked. Range
/// commands and batch dialogs read the list and empty it.
class MarkedRows {
public:
    using Bookmark = db::Table::Bookmark;

    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QList<Bookmark>& items() const { return rows_; }
    bool contains(Bookmark mark) const { return rows_.contains(mark); }

    /// Marks or unmarks one row.
    void mark(Bookmark mark, bool on);
    void toggle(Bookmark mark) { this->mark(mark, !contains(mark)); }
    void clear();

    /// Runs after every change (the grid repaints).
    std::function<void()> changed;

private:
    void notify() const;

    QList<Bookmark> rows_;
};

} // namespace rova::ui
