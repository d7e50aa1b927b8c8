#pragma once

// Canonical file names of every table of the system and the folder aliases
// they live under. Table names resolve case-insensitively inside a folder;
// a table created new takes the spelling given here.

namespace rova::model::schema {

// Folder aliases.
inline constexpr char kWorkAlias[] = "RUDUZOD6"; ///< work folder
inline constexpr char kMastersAlias[] = "VADEREV6"; ///< shared masters folder
inline constexpr char kItemsAlias[] = "RIZIVAD6"; ///< items master in use

// Work folder: the tables of open estimates and their clipboard copies.
inline constexpr char kHeaderTable[] = "Q8KENMEI.DB";
inline constexpr char kHeaderCopyTable[] = "Q8WKEN.DB";
inline constexpr char kWorkItemsTable[] = "Q8KBN.DB";
inline constexpr char kWorkItemClipboardTable[] = "Q8WKBN.DB";
inline constexpr char kLinesTable[] = "Q8MEISAI.DB";
inline constexpr char kLineClipboardTable[] = "Q8WMEI.DB";
inline constexpr char kMemoTable[] = "Q6memo.db";
inline constexpr char kGridLayoutTable[] = "Q7Grid.DB";

// Work folder: installation-wide tables.
inline constexpr char kSettingsTable[] = "Q8drv.DB";
inline constexpr char kItemsMasterListTable[] = "Q6hink.DB";
inline constexpr char kPriceBookUnitsTable[] = "TaniTbl.db";

// Masters folder.
inline constexpr char kCustomersTable[] = "Q8TIS.DB";
inline constexpr char kCustomerGroupsTable[] = "Q8GRP.DB";
inline constexpr char kPersonsTable[] = "Q6TNT.DB";
inline constexpr char kRemarksTable[] = "Q6BCO.DB";
inline constexpr char kDetailRemarksTable[] = "Q8MBC.DB";
inline constexpr char kUnitsTable[] = "Q6TANI.DB";
inline constexpr char kConstructionItemNamesTable[] = "Q6KOM.DB";
inline constexpr char kCompoundFormulasTable[] = "Q6FUK.DB";
inline constexpr char kCalcFormulasTable[] = "Q6KIS.DB";
inline constexpr char kItemKindsTable[] = "Q7HINCD.DB";
inline constexpr char kConditionNamesTable[] = "Q6JYOMEI.DB";
inline constexpr char kPrintHeadersTable[] = "Q8PRH.db";
inline constexpr char kSuppliersTable[] = "Q6HAT.db";
inline constexpr char kOwnCompaniesTable[] = "Q8SYA.db";

// Items-master folder.
inline constexpr char kItemsTable[] = "Q8HINMEI.DB";
inline constexpr char kClassificationsTable[] = "Q7HIMST.DB";
inline constexpr char kSetRowsTable[] = "Q6HINSET.db";

} // namespace rova::model::schema
