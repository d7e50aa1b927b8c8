#pragma once

#include "features/masters/rules/itemsetstate.h"

namespace rova::model {
class SetItemMaintenance;
}

namespace rova::masters {

/// What the items manager does after the set rules of a post ran.
enum class SetRuleFollowUp {
    None,
    OpenSetWindow, ///< an item became a set item: its members are entered next
    RefreshItems, ///< set flags of other items changed
};

/// The rules that keep the set rows (Q6HINSET) in line with an item's set flag and code after
/// the items manager posted or deleted the item.
class ItemSetRules {
public:
    explicit ItemSetRules(model::SetItemMaintenance& sets);

    /// After a post: `before` is the item as it entered edit (empty flag for a new item),
    /// `after` as posted.
    SetRuleFollowUp afterPost(const ItemSetState& before, const ItemSetState& after);
    /// After a delete: a set item's set goes (its members released unless another set uses
    /// them); a member leaves every set, and the sets close the gap.
    void afterDelete(const ItemSetState& before);

private:
    model::SetItemMaintenance& sets_;
};

} // namespace rova::masters
