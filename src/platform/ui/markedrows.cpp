#include "markedrows.h"

#include <algorithm>

namespace rova::ui {

void MarkedRows::mark(Bookmark mark, bool on)
{
    if (mark.isNull() || contains(mark) == on)
        return;
    if (on) {
        rows_.append(mark);
        index_.insert(mark.rowid);
    } else {
        rows_.removeOne(mark);
        index_.remove(mark.rowid);
    }
    notify();
}

int MarkedRows::countIn(db::Table& table) const
{
    if (!table.active())
        return 0;
    return int(std::count_if(rows_.begin(), rows_.end(),
        [&](const Bookmark& mark) { return table.bookmarkValid(mark); }));
}

void MarkedRows::clear()
{
    if (rows_.isEmpty())
        return;
    rows_.clear();
    index_.clear();
    notify();
}

void MarkedRows::markAll(const QList<Bookmark>& marks)
{
    bool added = false;
    for (const Bookmark mark : marks) {
        if (mark.isNull() || index_.contains(mark.rowid))
            continue;
        rows_.append(mark);
        index_.insert(mark.rowid);
        added = true;
    }
    if (added)
        notify();
}

void MarkedRows::notify() const
{
    if (changed_)
        changed_();
}

} // namespace rova::ui
