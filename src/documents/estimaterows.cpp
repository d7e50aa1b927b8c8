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

void RemoveEstimateRows(db::Session& session, const QString& key)
{
    using namespace model::schema;
    db::Transaction transaction;
    for (const char* name :
        {kHeaderTable, kWorkItemsTable, kLinesTable, kMemoTable, kGridLayoutTable}) {
        db::Table table(session);
        OpenWorkTable(table, name);
        table.deleteRange({key}, {key});
    }
    transaction.commit();
}

} // namespace rova::documents
