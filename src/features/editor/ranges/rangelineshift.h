#pragma once

namespace rova::editor {

/// A subtotal or tax line and the range it will cover once lines deleted from its work item
/// are gone: each deleted line (by its old number) before the range moves it up, one inside
/// it shortens it.
struct RangeLineShift {
    int lineNo = 0; ///< the range line's own number before the deletions
    int oldFirst = 0;
    int oldLast = 0;
    int newFirst = 0;
    int newLast = 0;
    bool deleted = false;

    RangeLineShift(int lineNo, int first, int last)
        : lineNo(lineNo)
        , oldFirst(first)
        , oldLast(last)
        , newFirst(first)
        , newLast(last)
    {
    }

    /// Line `gyoNo` (an old number) goes.
    void follow(int gyoNo)
    {
        if (deleted)
            return;
        if (gyoNo < oldFirst) {
            --newFirst;
            --newLast;
        } else if (gyoNo <= oldLast) {
            --newLast;
        }
    }
    /// Nothing is left to cover.
    bool empty() const { return newLast < newFirst; }
    bool moved() const { return newFirst != oldFirst || newLast != oldLast; }
};

} // namespace rova::editor
