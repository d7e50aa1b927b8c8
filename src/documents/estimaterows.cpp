#include "documents/estimaterows.h"

#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace rova::documents {

void OpenWorkTable(db::Table& table, const char* tableName)
{
    table.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table.setTableName(QString::fromLatin1(tableName));
    table.open();
}

void CloseDroppingEdit(db::Table& table)
{
    if (table.isEditing())
        table.cancel();
    table.close();
}

namespace {

/// The work tables that hold an estimate's rows under its key.
constexpr const char* kEstimateTables[]
    = {model::schema::kHeaderTable, model::schema::kWorkItemsTable, model::schema::kLinesTable,
        model::schema::kMemoTable, model::schema::kGridLayoutTable};

} // namespace

// A key without rows (a document whose read was refused) commits nothing: on a full disk the
// commit of no change could still fail and be shown after the refusal that came before.
void RemoveEstimateRows(db::Session& session, const QString& key)
{
    if (!EstimateRowsExist(session, key))
        return;
    db::Transaction transaction;
    for (const char* name : kEstimateTables) {
        db::Table table(session);
        OpenWorkTable(table, name);
        table.deleteRange({key}, {key});
    }
    transaction.commit();
}

bool EstimateRowsExist(db::Session& session, const QString& key)
{
    for (const char* name : kEstimateTables) {
        db::Table table(session);
        OpenWorkTable(table, name);
        if (table.findKey({key}))
            return true;
    }
    return false;
}

} // namespace rova::documents
