#include "markedrows.h"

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
