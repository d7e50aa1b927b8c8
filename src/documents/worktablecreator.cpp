#include "documents/worktablecreator.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"

namespace rova::documents {

namespace schema = model::schema;

WorkTableCreator::WorkTableCreator(db::Session& session)
    : TblCKe(session)
    , TblCMe(session)
    , TblCKb(session)
    , TblCMo(session)
    , TblCGr(session)
{
    for (db::Table* table : {&TblCKe, &TblCMe, &TblCKb, &TblCMo, &TblCGr})
        table->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
}

void WorkTableCreator::CreateWorkTables()
{
    create(TblCKe, model::schema::kHeaderTable, model::schema::kHeaderCopyTable);
    create(TblCMe, model::schema::kLinesTable, model::schema::kLineClipboardTable);
    create(TblCKb, model::schema::kWorkItemsTable, model::schema::kWorkItemClipboardTable);
    create(TblCMo, model::schema::kMemoTable, nullptr);
    create(TblCGr, model::schema::kGridLayoutTable, nullptr);
}

void WorkTableCreator::create(db::Table& component, const char* fileName, const char* copyFileName)
{
    const db::TableDef& def = model::schema::tableDef(QString::fromLatin1(fileName));
    component.setTableName(def.fileName);
    component.createTable(def);
    if (!copyFileName)
        return;
    db::TableDef copy = def;
    copy.fileName = QString::fromLatin1(copyFileName);
    component.setTableName(copy.fileName);
    component.createTable(copy);
}

} // namespace rova::documents
