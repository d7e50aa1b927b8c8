/*
 * Keeps the user's marks as db::RowMark values in mark order, with index_ holding their row ids
 * for quick lookup, and filters them through a cache of stale row ids before any caller sees a
 * row. Every addition goes through append, which replaces marks on the same row id and clears them
 * from the stale cache. staleIn works that cache out again only when the table, its opening, its
 * store's data version or its committed deletions change. Each change runs the change handler
 * once.
 */
#include "markedrows.h"

#include "platform/db/tablestore.h"

#include <algorithm>

namespace rova::ui {

QList<MarkedRows::Bookmark> MarkedRows::rowsIn(db::Table& table) const
{
    QList<Bookmark> rows;
    if (marks_.isEmpty() || !table.active())
        return rows;
    // A command takes the rows: what another connection committed since counts.
    table.openStore()->checkExternalChanges();
    // Asked after the external check, so the cache key reads the data version that check leaves
    // behind.
    const QSet<qint64>& stale = staleIn(table);
    for (const db::RowMark& mark : marks_)
        if (!stale.contains(mark.row.rowid) && table.bookmarkValid(mark.row))
            rows.append(mark.row);
    return rows;
}

bool MarkedRows::contains(db::Table& table, Bookmark row) const
{
    // The cheap index test comes first; the stale set is only worked out for row ids that are
    // marked, on an active table.
    return !row.isNull() && index_.contains(row.rowid) && table.active()
        && !staleIn(table).contains(row.rowid);
}

void MarkedRows::mark(db::Table& table, Bookmark row, bool on)
{
    if (!on) {
        unmark(row);
        return;
    }
    // Marking a row whose mark already stands does nothing; a stale mark on the same row id fails
    // contains, so append replaces it.
    if (!row.isNull() && table.active() && !contains(table, row))
        append({db::rowMarksOf(table, {row}).front()});
}

void MarkedRows::unmark(Bookmark row)
{
    if (!index_.remove(row.rowid))
        return;
    marks_.removeIf([&](const db::RowMark& mark) { return mark.row == row; });
    changed();
}

void MarkedRows::markAll(db::Table& table, const QList<Bookmark>& rows)
{
    if (!table.active())
        return;
    std::vector<Bookmark> unmarked;
    QSet<qint64> taken;
    // taken drops duplicates within rows: with rows {5, 5, 7}, unmarked holds 5 and 7 once each,
    // and one rowMarksOf call and one notification cover them.
    for (const Bookmark row : rows)
        if (!row.isNull() && !contains(table, row) && !taken.contains(row.rowid)) {
            taken.insert(row.rowid);
            unmarked.push_back(row);
        }
    if (unmarked.empty())
        return;
    const std::vector<db::RowMark> marks = db::rowMarksOf(table, unmarked);
    append(QList<db::RowMark>(marks.begin(), marks.end()));
}

// A mark replaces one left on the same row id that no longer stands for its row.
void MarkedRows::append(const QList<db::RowMark>& marks)
{
    QSet<qint64> added;
    for (const db::RowMark& mark : marks)
        if (!mark.isNull())
            added.insert(mark.row.rowid);
    if (added.isEmpty())
        return;
    // Old marks are removed only when some added row id is already marked, so the common case
    // skips a pass over marks_.
    if (added.intersects(index_))
        marks_.removeIf([&](const db::RowMark& mark) { return added.contains(mark.row.rowid); });
    for (const db::RowMark& mark : marks)
        if (!mark.isNull())
            marks_.append(mark);
    index_.unite(added);
    stale_.rowids.subtract(added); // marked now: they stand for their rows
    changed();
}

void MarkedRows::clear()
{
    if (marks_.isEmpty())
        return;
    marks_.clear();
    index_.clear();
    stale_ = {};
    changed();
}

const QSet<qint64>& MarkedRows::staleIn(db::Table& table) const
{
    const quint64 dataVersion = table.openStore()->dataVersion();
    if (stale_.table == &table && stale_.opening == table.opening()
        && stale_.dataVersion == dataVersion && stale_.deletions == table.committedDeletions())
        return stale_.rowids;
    const std::vector<db::RowMark> marks(marks_.begin(), marks_.end());
    const std::vector<bool> stand = db::rowMarksStand(table, marks);
    QSet<qint64> rowids;
    for (size_t i = 0; i < marks.size(); ++i)
        if (!stand[i])
            rowids.insert(marks[i].row.rowid);
    stale_ = {&table, table.opening(), dataVersion, table.committedDeletions(), std::move(rowids)};
    return stale_.rowids;
}

void MarkedRows::changed()
{
    if (changed_)
        changed_();
}

} // namespace rova::ui
