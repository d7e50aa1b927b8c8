/*
 * Turns the before and after states of a posted or deleted item into calls on SetItemMaintenance,
 * applying only the first case that matches and returning what the items manager does next.
 */
#include "features/masters/rules/itemsetrules.h"

#include "model/engine/setitemmaintenance.h"

namespace rova::masters {

ItemSetRules::ItemSetRules(model::SetItemMaintenance& sets)
    : sets_(sets)
{
}

SetRuleFollowUp ItemSetRules::afterPost(const ItemSetState& before, const ItemSetState& after)
{
    const int oldCode = before.code;
    const int code = after.code;
    // Becoming a set item clears any rows already under the new code and asks for the set window.
    if (!before.isSetItem() && after.isSetItem()) {
        if (before.isChild())
            sets_.RemoveItemFromSets(oldCode); // a set item is nobody's member
        sets_.DeleteItemSet(code); // rows left under the new set code go
        return SetRuleFollowUp::OpenSetWindow;
    }
    // A set item losing its flag has both its old and new code's rows deleted, whether or not the
    // code changed.
    if (before.isSetItem() && after.setFlag.isEmpty()) {
        sets_.DeleteItemSet(oldCode);
        sets_.DeleteItemSet(code);
        return SetRuleFollowUp::RefreshItems;
    }
    // A set item keeping its flag under a new code drops rows at the new code before taking its
    // old rows over.
    if (before.isSetItem() && after.isSetItem() && code != oldCode) {
        sets_.DeleteItemSet(code);
        sets_.RecodeSetParent(oldCode, code);
    } else if (before.isChild() && after.setFlag.isEmpty()) {
        sets_.RemoveItemFromSets(oldCode);
    } else if (before.isChild() && after.isChild() && code != oldCode) {
        sets_.RecodeSetChild(oldCode, code);
    }
    return SetRuleFollowUp::None;
}

// A plain item's delete changes no set rows.
void ItemSetRules::afterDelete(const ItemSetState& before)
{
    if (before.isSetItem())
        sets_.DeleteItemSet(before.code);
    else if (before.isChild())
        sets_.RemoveItemFromSets(before.code);
}

} // namespace rova::masters
