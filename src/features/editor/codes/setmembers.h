#pragma once

#include <vector>

namespace rova::editor {

class CodeEntryMasters;

/// One line a set item expands into: an item of the items master and its multiplier.
struct SetMember {
    int code = 0;
    double multiplier = 1;
};

/// The lines a set item expands into, worked out before anything is changed: the members
/// that exist in the items master in row order (missing ones are left out); a member that is
/// itself a set stands for its own members, their multipliers multiplied by its own.
class SetMembers {
public:
    /// A set that contains itself, directly or through other sets.
    struct Cycle {
        int setCode = 0;
    };

    /// The members of set `setCode`; throws Cycle when a set contains itself.
    static std::vector<SetMember> of(int setCode, CodeEntryMasters& masters);

private:
    static void collect(int setCode, double multiplier, std::vector<int>& path,
        CodeEntryMasters& masters, std::vector<SetMember>& members);
};

} // namespace rova::editor
