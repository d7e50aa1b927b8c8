#pragma once

#include "formats/itemworkfiles.h"

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The items manager's undo of whole items ("元に戻す" in row-selection mode): replays the
/// item undo file in three passes (items the operation inserted are deleted, items it deleted
/// come back, items it changed get their former values), then the set-row undo file, writing
/// the inverse of each step to the redo files, which also replace the undo files once the
/// transaction has committed: a second undo redoes the operation. Everything runs in one transaction over the items and the set
/// rows; a failure changes no table and leaves the undo files as they were.
class ItemUndo {
public:
    ItemUndo(db::Session& itemsSession, const formats::ItemWorkFiles& files);

    void run();

private:
    db::Session& session_;
    formats::ItemWorkFiles files_;
};

} // namespace rova::masters
