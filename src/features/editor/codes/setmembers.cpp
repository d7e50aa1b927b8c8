#include "features/editor/codes/setmembers.h"

#include "features/editor/codes/codeentrymasters.h"

#include <algorithm>

namespace rova::editor {

std::vector<SetMember> SetMembers::of(int setCode, CodeEntryMasters& masters)
{
    std::vector<int> path{setCode};
    std::vector<SetMember> members;
    collect(setCode, 1, path, masters, members);
    return members;
}

void SetMembers::collect(int setCode, double multiplier, std::vector<int>& path,
    CodeEntryMasters& masters, std::vector<SetMember>& members)
{
    for (const SetRowEntry& row : masters.setRows(setCode)) {
        const auto item = masters.item(row.member);
        if (!item)
            continue;
        const double combined = multiplier * row.multiplier;
        if (!item->isSet()) {
            members.push_back({row.member, combined});
            continue;
        }
        if (std::find(path.begin(), path.end(), row.member) != path.end())
            throw Cycle{path.front()};
        path.push_back(row.member);
        collect(row.member, combined, path, masters, members);
        path.pop_back();
    }
}

} // namespace rova::editor
