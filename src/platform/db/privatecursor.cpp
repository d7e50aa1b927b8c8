/*
 * Builds a second Table on the same session, folder and file as `table`, sets the index only when
 * one is named, and opens it before returning it.
 */
#include "platform/db/privatecursor.h"

#include "platform/db/table.h"

namespace rova::db {

std::unique_ptr<Table> OpenPrivateCursor(const Table& table, const QString& indexName)
{
    auto cursor = std::make_unique<Table>(*table.session());
    cursor->setDatabaseName(table.databaseName());
    cursor->setTableName(table.tableName());
    if (!indexName.isEmpty())
        cursor->setIndexName(indexName);
    cursor->open();
    return cursor;
}

} // namespace rova::db
