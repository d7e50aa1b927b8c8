/*
 * Sorts the list's rows by the text of one column, and maps the sort box's entries to grid columns
 * and back. SortListColumn builds one collation key per row, stable-sorts the key and row pairs,
 * and moves the rows back. It then updates the shared sort state, which sets the direction of the
 * next click.
 */
#include "features/masters/estimatelist/estimatelistsort.h"

#include <QCollator>

#include <algorithm>

namespace rova::masters {

namespace {

// The sort box's last entry. It sorts the folder column; by the i + 1 rule it would otherwise sort
// column 10.
constexpr int kFolderEntry = 9;

} // namespace

void SortListColumn(std::vector<EstimateListRow>& rows, int column, EstimateListSortState& state)
{
    const bool descending = column == state.lastColumn && state.flag;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, EstimateListRow>> keyed;
    keyed.reserve(rows.size());
    for (EstimateListRow& row : rows)
        keyed.emplace_back(collator.sortKey(row.cell(column).toCaseFolded()), std::move(row));
    // A stable sort keeps equal texts in their previous order, so ties stay in the order of the
    // sort before.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        return descending ? b.first.compare(a.first) < 0 : a.first.compare(b.first) < 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[i].second);
    // Example with column 3 clicked twice. First click: lastColumn differs, so the sort is
    // ascending and the flag becomes true. Second click: descending is true, and the flag goes
    // back to false.
    state.flag = column == state.lastColumn ? !state.flag : true;
    state.lastColumn = column;
}

QStringList SortBoxEntries()
{
    return {QStringLiteral("ﾌｧｲﾙ名順"), QStringLiteral("見積No.順"), QStringLiteral("工事名順"),
        QStringLiteral("提出先（上）順"), QStringLiteral("提出先（下）順"),
        QStringLiteral("提出日順"), QStringLiteral("担当者順"), QStringLiteral("受注区分順"),
        QStringLiteral("見積区分順"), QStringLiteral("ﾌｫﾙﾀﾞ名順")};
}

int SortColumnOfEntry(int entry)
{
    // Example: entry 0 sorts column 1 (file name), entry 8 sorts column 9 (kind), and entry 9
    // sorts the folder column 13.
    return entry == kFolderEntry ? kFolderColumn : entry + 1;
}

int SortEntryOfColumn(int column)
{
    if (column == kFolderColumn)
        return kFolderEntry;
    // Columns 1 to 9 map to entries 0 to 8. The row number, the three date columns and any other
    // value give -1.
    if (column >= kFileNameColumn && column <= kKindColumn)
        return column - 1;
    return -1;
}

} // namespace rova::masters
