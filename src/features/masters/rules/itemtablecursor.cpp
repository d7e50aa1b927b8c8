/*
 * Builds cursors on tables of the items master and uses them for two lookups: a one-key range on
 * the items table and a key search on the classifications table.
 */
#include "features/masters/rules/itemtablecursor.h"

#include "model/schema/tablenames.h"

namespace rova::masters {

std::unique_ptr<db::Table> itemsMasterCursor(
    db::Session& session, const char* tableName, const QString& index)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table->setTableName(QString::fromLatin1(tableName));
    table->setIndexName(index);
    return table;
}

bool focusOnItem(db::Table& items, int code)
{
    items.setRange({code}, {code});
    return !items.isEmpty();
}

bool classificationExists(db::Session& session, int classification)
{
    // The index argument is left empty, so the cursor is on the primary order and findKey searches
    // by classification code; the cursor is freed on return.
    const auto classifications = itemsMasterCursor(session, model::schema::kClassificationsTable);
    classifications->open();
    return classifications->findKey({classification});
}

} // namespace rova::masters
