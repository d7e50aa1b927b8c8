#pragma once

#include "features/masters/rules/itemsetrules.h"
#include "features/masters/rules/itemsetstate.h"

#include <functional>

namespace rova::db {
class Field;
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// What the item rules ask of the items manager.
struct ItemEditHooks {
    /// The classification the selector shows (0 = all).
    std::function<int()> selectedClassification;
    /// Whether the classification exists in Q7HIMST.
    std::function<bool(int)> classificationExists;
    /// After the set rules of a post or delete ran.
    std::function<void(SetRuleFollowUp)> setRulesApplied;
};

/// The rules on editing items in the items manager, as handlers of its items cursor (TblHin):
/// the code and set flag remembered when a row enters edit or is about to go, the code's check
/// against the classifications, empty numbers stored as 0 and the automatic-registration
/// colour cleared by every post, the set column's texts, and the set rules after a post or
/// delete. Attached for the cursor's life; detached by the destructor.
class ItemEditRules {
public:
    /// `items` is the grid's cursor; the set rules work through `itemsSession`.
    ItemEditRules(db::Table& items, db::Session& itemsSession, ItemEditHooks hooks);
    ~ItemEditRules();
    ItemEditRules(const ItemEditRules&) = delete;
    ItemEditRules& operator=(const ItemEditRules&) = delete;

    /// The code and set flag of the row as it entered edit (EditedItemCode, EditedSetFlag).
    const ItemSetState& edited() const { return edited_; }

    /// The set column's display: "ｾｯﾄ" for "1", "子品番" for "2".
    static QString setFlagText(const QString& stored);
    /// What a typed set text stores: "1" for "1" or "1 ｾｯﾄ", else empty.
    static QString storedSetFlag(const QString& typed);
    /// What every post of an item does first: empty numbers become 0 and the colour mark of
    /// an automatically registered item is cleared. Bulk edits on cursors of their own call
    /// it before each post.
    static void prepareForPost(db::Table& items);

private:
    void attach();
    void detach();
    void remember();
    void validateCode(db::Field& field);
    void setSetFlagText(db::Field& field, const QString& text);
    void beforePost();
    void afterPost();
    void afterDelete();
    ItemSetState current() const;

    db::Table& items_;
    db::Session& session_;
    ItemEditHooks hooks_;
    ItemSetState edited_;
};

} // namespace rova::masters
