#pragma once

#include "features/masters/estimatelist/estimatelistrows.h"
#include "features/masters/estimatelist/estimateliststate.h"

#include <vector>

namespace rova::masters {

/// The sort state of the estimate list: the last sorted column and the direction flag.
struct EstimateListSortState {
    int lastColumn = kUnsortedColumn;
    bool flag = false;
};

/// Sorts whole rows (marks with them) by the text of `column` in locale order without regard
/// to case (SortListColumn): descending when `column` was sorted last and the flag is set, else
/// ascending; then the flag toggles for the same column or is set for another one. So the first
/// click on a column sorts ascending and each further click reverses.
void SortListColumn(std::vector<EstimateListRow>& rows, int column, EstimateListSortState& state);

/// The sort box's entries ("ﾌｧｲﾙ名順" … "ﾌｫﾙﾀﾞ名順").
QStringList SortBoxEntries();
/// The column the sort box's entry sorts: entry i sorts column i + 1, the last ("ﾌｫﾙﾀﾞ名順")
/// the folder column.
int SortColumnOfEntry(int entry);
/// The sort box entry of a column; -1 for the columns the box has no entry for.
int SortEntryOfColumn(int column);

} // namespace rova::masters
