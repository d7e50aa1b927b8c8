#pragma once

#include <vector>

namespace rova::editor {

class CodeEntryMasters;

/// One line a set item expands into: an item of the items master and its multiplier.
struct SetMember {
    int code = 0;
    double multiplier = 1;
};

/// The set rows one expansion walks at most, the line numbers of one work item: a master
/// whose sets name one another many times over (each set naming the next twice gives 2^n rows
/// for n sets) is refused there instead of being walked for ever.
inline constexpr int MaxSetRowsWalked = 32767;

/// The lines a set item expands into, worked out before anything is changed: the members
/// that exist in the items master in row order (missing ones are left out); a member that is
/// itself a set stands for its own members, their multipliers multiplied by its own.
class SetMembers {
public:
    /// A set that contains itself, directly or through other sets.
    struct Cycle {
        int setCode = 0;
    };
    /// A set whose rows, with those of the sets inside it, pass MaxSetRowsWalked.
    struct TooLarge {
        int setCode = 0;
    };

    /// The members of set `setCode`; throws Cycle when a set contains itself, TooLarge when
    /// the set has more rows than a work item has lines.
    static std::vector<SetMember> of(int setCode, CodeEntryMasters& masters);

private:
    /// What one expansion has met: the sets it is inside of, the rows walked and the members.
    struct Walk {
        CodeEntryMasters& masters;
        std::vector<int> path;
        int rowsWalked = 0;
        std::vector<SetMember> members;
    };

    static void collect(int setCode, double multiplier, Walk& walk);
};

} // namespace rova::editor
