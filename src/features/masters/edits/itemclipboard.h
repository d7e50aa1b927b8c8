#pragma once

#include "formats/itemworkfiles.h"

#include <QList>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// Copy and cut of whole items in the items manager's row-selection mode. Both write the
/// chosen items (flag "0", with their pictures) to the item clipboard file and start a new
/// undo set: the item undo file and the set-row undo file are made anew, so a copy leaves
/// nothing to undo. A cut records in them what it removes (the items, their set rows, and the
/// members of a cut set item, which lose their set flag) and deletes the items under the set
/// rules of the manager, all in one transaction: a failure changes no table and leaves the
/// previous undo and clipboard files.
class ItemClipboard {
public:
    /// Works on the items master in use of `itemsSession`.
    ItemClipboard(db::Session& itemsSession, const formats::ItemWorkFiles& files);

    /// Copies the items of `codes` (codes without an item are skipped).
    void copy(const QList<int>& codes);
    /// Cuts the items of `codes`.
    void cut(const QList<int>& codes);

private:
    void run(const QList<int>& codes, bool cutting);

    db::Session& session_;
    formats::ItemWorkFiles files_;
};

} // namespace rova::masters
