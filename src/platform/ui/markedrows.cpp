#include "markedrows.h"

namespace rova::ui {

void MarkedRows::mark(Bookmark mark, bool on)
{
    if (mark.isNull() || contains(mark) == on)
        return;
    if (on)
        rows_.append(mark);
    else
        rows_.removeOne(mark);
    notify();
}

void MarkedRows::clear()
{
    if (rows_.isEmpty())
        return;
    rows_.clear();
    notify();
}

void MarkedRows::notify() const
{
    if (changed)
        changed();
}

} // namespace rova::ui
