#pragma once

#include "platform/db/rowmark.h"
#include "platform/db/table.h"

#include <QList>
#include <QSet>

#include <functional>
#include <utility>

namespace rova::ui {

/// The rows a user marked in a data grid, in the order they were marked. Each mark belongs to
/// the row it was made on (db::RowMark): rows written again under its row id, the cursor opened
/// again (on another file), the row's key changed or any rows of the file deleted since (by
/// whatever command, through whatever cursor) leave the mark standing for nothing, so no command
/// takes a row the user did not mark. Range commands and batch dialogs read the list and empty
/// it.
class MarkedRows {
public:
    using Bookmark = db::Table::Bookmark;

    /// The marks held, standing for a row or not.
    int count() const { return int(marks_.size()); }
    bool isEmpty() const { return marks_.isEmpty(); }
    /// The marked rows `table` holds in its range now, in the order they were marked: marks of
    /// rows deleted or replaced since, or of rows outside the range (a work item shown before),
    /// count for nothing. Empty while `table` is closed.
    QList<Bookmark> rowsIn(db::Table& table) const;
    int countIn(db::Table& table) const { return int(rowsIn(table).size()); }
    /// Whether row `row` of `table` carries a mark that stands for it.
    bool contains(db::Table& table, Bookmark row) const;

    /// Marks or unmarks row `row` of `table`.
    void mark(db::Table& table, Bookmark row, bool on);
    /// Takes the mark off the row id of `row`, whatever row it stands for.
    void unmark(Bookmark row);
    void clear();
    /// Marks every row of `rows` of `table` not marked yet, in their order, with one
    /// notification (a grid's select-all over tens of thousands of rows).
    void markAll(db::Table& table, const QList<Bookmark>& rows);

    /// `handler` runs after every change (the grid repaints).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    /// The row ids of marks that no longer stand for their row in `table`; worked out once per
    /// opening of the cursor, write to its file and delete committed.
    const QSet<qint64>& staleIn(db::Table& table) const;
    void append(const QList<db::RowMark>& marks);
    void changed();

    QList<db::RowMark> marks_;
    QSet<qint64> index_; ///< the row ids of marks_
    std::function<void()> changed_;

    struct StaleMarks {
        const db::Table* table = nullptr;
        quint64 opening = 0;
        quint64 dataVersion = 0;
        quint64 deletions = 0;
        QSet<qint64> rowids;
    };
    mutable StaleMarks stale_;
};

} // namespace rova::ui
