/*
 * Flattens a set item into its leaf members by a depth-first walk over the set rows. Multipliers
 * are multiplied along the way. The walk keeps the chain of enclosing sets to catch cycles, and
 * one row counter across all levels to cap the walk.
 */
#include "features/editor/codes/setmembers.h"

#include "features/editor/codes/codeentrymasters.h"

#include <algorithm>

namespace rova::editor {

std::vector<SetMember> SetMembers::of(int setCode, CodeEntryMasters& masters)
{
    // The path starts with the top set, so both Cycle and TooLarge name the top set's code.
    Walk walk{masters, {setCode}, 0, {}};
    collect(setCode, 1, walk);
    return std::move(walk.members);
}

void SetMembers::collect(int setCode, double multiplier, Walk& walk)
{
    for (const SetRowEntry& row : walk.masters.setRows(setCode)) {
        // Rows count across every nested set, including rows whose item is missing.
        if (++walk.rowsWalked > MaxSetRowsWalked)
            throw TooLarge{walk.path.front()};
        const auto item = walk.masters.item(row.member);
        if (!item)
            continue;
        // Example: set A lists B times 2 and B lists C times 3, so C goes in with multiplier 6.
        const double combined = multiplier * row.multiplier;
        if (!item->isSet()) {
            walk.members.push_back({row.member, combined});
            continue;
        }
        if (std::find(walk.path.begin(), walk.path.end(), row.member) != walk.path.end())
            throw Cycle{walk.path.front()};
        walk.path.push_back(row.member);
        collect(row.member, combined, walk);
        walk.path.pop_back();
    }
}

} // namespace rova::editor
