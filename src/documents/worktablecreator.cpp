/*
 * Creates the empty work tables of an estimate in the work database. The five table components
 * share one session and are pointed at the work alias once, in the constructor. CreateWorkTables
 * creates the header, lines and work items, each together with a second table of the same
 * definition under a copy or clipboard name; the memo and the grid layouts get no second table.
 */
#include "documents/worktablecreator.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"

namespace rova::documents {

namespace schema = model::schema;

WorkTableCreator::WorkTableCreator(db::Session& session)
    : header_(session)
    , lines_(session)
    , workItems_(session)
    , memo_(session)
    , gridLayouts_(session)
{
    // The alias is set once here, so create() only has to change the table name.
    for (db::Table* table : {&header_, &lines_, &workItems_, &memo_, &gridLayouts_})
        table->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
}

void WorkTableCreator::CreateWorkTables()
{
    create(header_, model::schema::kHeaderTable, model::schema::kHeaderCopyTable);
    create(lines_, model::schema::kLinesTable, model::schema::kLineClipboardTable);
    create(workItems_, model::schema::kWorkItemsTable, model::schema::kWorkItemClipboardTable);
    create(memo_, model::schema::kMemoTable, nullptr);
    create(gridLayouts_, model::schema::kGridLayoutTable, nullptr);
}

void WorkTableCreator::create(db::Table& component, const char* fileName, const char* copyFileName)
{
    const db::TableDef& def = model::schema::tableDef(QString::fromLatin1(fileName));
    component.setTableName(def.fileName);
    component.createTable(def);
    // A null copy name creates the main table only.
    if (!copyFileName)
        return;
    // A copy of the definition with only the file name changed, so both tables get the same fields
    // and indexes.
    db::TableDef copy = def;
    copy.fileName = QString::fromLatin1(copyFileName);
    component.setTableName(copy.fileName);
    component.createTable(copy);
}

} // namespace rova::documents
