/*
 * Builds, once, the ordered list of data-module table components, each tying a component name to a
 * table file, a folder alias, a session number and an optional index. The local helper turns
 * Latin-1 literals into one DataModuleTable. dataModuleTables returns a reference to a single
 * function-local static list, so every caller sees the same entries in the same order.
 */
#include "model/schema/datamoduletable.h"

#include "model/schema/tablenames.h"

namespace rova::model::schema {

namespace {

DataModuleTable component(const char* name, const char* fileName, const char* alias, int session,
    const char* indexName = "")
{
    // The braced return fills the struct in member order, so reordering DataModuleTable's members
    // would shift these values into the wrong fields.
    return {QString::fromLatin1(name), QString::fromLatin1(fileName), QString::fromLatin1(alias),
        session, QString::fromLatin1(indexName)};
}

} // namespace

const QList<DataModuleTable>& dataModuleTables()
{
    // C++ initialises this static on the first call, and only once even when several callers
    // arrive together. kLinesTable and kItemsTable each appear twice, under distinct components
    // and indexes.
    static const QList<DataModuleTable> tables = {
        // Work folder, session 0.
        component("TblKen", kHeaderTable, kWorkAlias, 0),
        component("TblKbn", kWorkItemsTable, kWorkAlias, 0),
        component("TblMei", kLinesTable, kWorkAlias, 0), // the engine switches to MeiIX2 and back
        component("TblMei4", kLinesTable, kWorkAlias, 0, "MeiIX4"),
        component("TblWMei", kLineClipboardTable, kWorkAlias, 0),
        component("TblWKbn", kWorkItemClipboardTable, kWorkAlias, 0),
        component("TblWKen", kHeaderCopyTable, kWorkAlias, 0),
        component("TblMem", kMemoTable, kWorkAlias, 0),
        component("TblGrd", kGridLayoutTable, kWorkAlias, 0),
        component("TblDrv", kSettingsTable, kWorkAlias, 0),
        component("TblHik", kItemsMasterListTable, kWorkAlias, 0),
        // Masters folder, session 1.
        component("TblTis", kCustomersTable, kMastersAlias, 1),
        component("TblGrp", kCustomerGroupsTable, kMastersAlias, 1),
        component("TblTnt", kPersonsTable, kMastersAlias, 1),
        component("TblBco", kRemarksTable, kMastersAlias, 1),
        component("TblMbc", kDetailRemarksTable, kMastersAlias, 1),
        component("TblTan", kUnitsTable, kMastersAlias, 1),
        component("TblKom", kConstructionItemNamesTable, kMastersAlias, 1),
        component("TblFuk", kCompoundFormulasTable, kMastersAlias, 1),
        component("TblKis", kCalcFormulasTable, kMastersAlias, 1),
        component("TblHsy", kItemKindsTable, kMastersAlias, 1),
        component("TblJMe", kConditionNamesTable, kMastersAlias, 1),
        component("TblPrh", kPrintHeadersTable, kMastersAlias, 1),
        component("TblHat", kSuppliersTable, kMastersAlias, 1),
        component("TblSya", kOwnCompaniesTable, kMastersAlias, 1),
        // Items master in use, session 2.
        component("TblHme", kClassificationsTable, kItemsAlias, 2),
        component("TblHin", kItemsTable, kItemsAlias, 2),
        component("TblHin2", kItemsTable, kItemsAlias, 2, "ix2"),
        component("TblSet", kSetRowsTable, kItemsAlias, 2),
    };
    return tables;
}

} // namespace rova::model::schema
