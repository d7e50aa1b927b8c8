/*
 * Checks three widget-free parts of the estimate list. SortListColumn reorders rows in place and
 * keeps its click history in the EstimateListSortState passed to every call. The sort box entries
 * map to and from grid columns. EstimateListFilterText builds the status text from a filter, a
 * title search and the name lookups.
 */
#include "features/masters/estimatelist/estimatelistfiltertext.h"
#include "features/masters/estimatelist/estimatelistsort.h"

#include <gtest/gtest.h>

using namespace rova::masters;

namespace {

// Only the file name and construction name cells get values; sizing the cell list from
// kEstimateListColumns keeps any column index in range.
std::vector<EstimateListRow> rowsOf(std::initializer_list<std::pair<const char*, const char*>> names)
{
    std::vector<EstimateListRow> rows;
    for (const auto& [file, title] : names) {
        EstimateListRow row{QStringList(kEstimateListColumns)};
        row.cells[kFileNameColumn] = QString::fromUtf8(file);
        row.cells[kConstructionNameColumn] = QString::fromUtf8(title);
        rows.push_back(row);
    }
    return rows;
}

// Reads the first letter of each file name in row order, so rows a, b, C read "abC".
QString order(const std::vector<EstimateListRow>& rows)
{
    QString files;
    for (const EstimateListRow& row : rows)
        files += row.cell(kFileNameColumn).left(1);
    return files;
}

TEST(EstimateListSort, FirstClickAscendsFurtherClicksReverseAnotherColumnAscends)
{
    std::vector<EstimateListRow> rows = rowsOf({{"b.qi6", "Z"}, {"C.qi6", "y"}, {"a.qi6", "X"}});
    rows[1].marked = true;
    EstimateListSortState state;
    SortListColumn(rows, kFileNameColumn, state);
    EXPECT_EQ(order(rows), QStringLiteral("abC")); // case does not count
    EXPECT_TRUE(rows[2].marked); // the mark moves with its row
    // Sorting the state's last column again reverses the order.
    SortListColumn(rows, kFileNameColumn, state);
    EXPECT_EQ(order(rows), QStringLiteral("Cba"));
    SortListColumn(rows, kFileNameColumn, state);
    EXPECT_EQ(order(rows), QStringLiteral("abC"));
    SortListColumn(rows, kConstructionNameColumn, state);
    // A new column starts ascending: titles X, y, Z belong to a, C, b.
    EXPECT_EQ(order(rows), QStringLiteral("aCb"));
    EXPECT_EQ(state.lastColumn, kConstructionNameColumn);
}

TEST(EstimateListSort, SortBoxEntriesAndColumns)
{
    EXPECT_EQ(SortBoxEntries().size(), 10);
    EXPECT_EQ(SortColumnOfEntry(0), kFileNameColumn);
    EXPECT_EQ(SortColumnOfEntry(8), kKindColumn);
    EXPECT_EQ(SortColumnOfEntry(9), kFolderColumn);
    EXPECT_EQ(SortEntryOfColumn(kFolderColumn), 9);
    // -1 means the column has no sort box entry.
    EXPECT_EQ(SortEntryOfColumn(kCreatedColumn), -1);
    EXPECT_EQ(SortEntryOfColumn(kPrintedColumn), -1);
    EXPECT_EQ(SortEntryOfColumn(kSubmissionDateColumn), 5);
}

TEST(EstimateListFilterText, NamesEachSetValue)
{
    // Only customer 12 and person 3 have names, so own company code 1 adds no part to the full
    // text below.
    const EstimateListNames names{
        [](int code) { return code == 12 ? std::optional(QStringLiteral("山田建設")) : std::nullopt; },
        [](int code) { return code == 3 ? std::optional(QStringLiteral("鈴木")) : std::nullopt; },
        [](int) { return std::optional<QString>(); }};
    EstimateListFilter filter;
    EXPECT_EQ(EstimateListFilterText(filter, {}, names), QStringLiteral("全て表示"));
    filter.active = true;
    // An active filter with no value set gives an empty text.
    EXPECT_EQ(EstimateListFilterText(filter, {}, names), QString());
    filter = {.orderState = 2, .kind = 3, .dateFrom = 20050401, .dateTo = 20050430,
        .customerCode = 12, .personCode = 3, .ownCompanyCode = 1, .active = true};
    EXPECT_EQ(EstimateListFilterText(filter, QStringLiteral("改修"), names),
        QStringLiteral("（受注区分：受注） （見積区分：その他） （提出日：2005/4/1～2005 /4/30） "
                       "（提出先：山田建設） （担当：鈴木） （工事名：改修）"));
    filter = {.customerCode = 99, .active = true};
    EXPECT_EQ(EstimateListFilterText(filter, {}, names), QStringLiteral("（提出先："));
}

} // namespace
