#pragma once

#include "formats/itemworkfiles.h"
#include "model/itemcodes.h"

#include <QList>

#include <functional>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// A change of some fields of one item, made on the items cursor in edit state.
using ItemEdit = std::function<void(db::Table& items)>;
/// Looks at an item (the cursor on it, browsing) and says how it changes; an empty edit leaves
/// it alone and unrecorded.
using ItemEditPlan = std::function<ItemEdit(const db::Table& items)>;

/// The frame of the bulk edits of the items manager (field clearing, batch price and
/// labour-factor change, replace): it starts a new undo set (the item undo file anew, the
/// set-row undo file empty), and for each item the plan changes records it as it was (flag
/// "2", with its picture), edits it, applies the post rule of every item post and posts it.
/// Codes and set flags never change, so no set rule is involved. Everything runs in one
/// transaction: a failure changes no item and leaves the previous undo files.
class ItemBulkEdit {
public:
    ItemBulkEdit(db::Session& itemsSession, const formats::ItemWorkFiles& files);

    /// The items of `codes`, in that order (codes without an item are skipped); returns the
    /// number of items changed.
    int run(const QList<int>& codes, const ItemEditPlan& plan);
    /// The codes of the items within `range`, ascending.
    QList<int> codesIn(model::ItemCodeRange range);

private:
    db::Session& session_;
    formats::ItemWorkFiles files_;
};

} // namespace rova::masters
