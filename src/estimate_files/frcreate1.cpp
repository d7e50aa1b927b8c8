/*
 * Creates the eight work tables through five table components, all pointed at the work alias by
 * the constructor before any table is made. The header, line and work-item definitions are each
 * created twice, under their own name and a copy's name; the memo and grid-layout tables are
 * created once.
 */
#include "estimate_files/frcreate1.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"

namespace rova::estimate_files {

namespace schema = core::schema;

TFrCreate1::TFrCreate1(db::Session& session)
    : TblCKe(session)
    , TblCMe(session)
    , TblCKb(session)
    , TblCMo(session)
    , TblCGr(session)
{
    for (db::Table* table : {&TblCKe, &TblCMe, &TblCKb, &TblCMo, &TblCGr})
        table->setDatabaseName(QString::fromLatin1(schema::kWorkAlias));
}

void TFrCreate1::CreateWorkTables()
{
    create(TblCKe, schema::kHeaderTable, schema::kHeaderCopyTable);
    create(TblCMe, schema::kLinesTable, schema::kLineClipboardTable);
    create(TblCKb, schema::kWorkItemsTable, schema::kWorkItemClipboardTable);
    create(TblCMo, schema::kMemoTable, nullptr);
    create(TblCGr, schema::kGridLayoutTable, nullptr);
}

void TFrCreate1::create(db::Table& component, const char* fileName, const char* copyFileName)
{
    // The copy reuses the whole definition with only the file name changed, so it gets the same
    // fields and indexes. The component is renamed before each createTable so the table is made
    // under that name.
    const db::TableDef& def = schema::tableDef(QString::fromLatin1(fileName));
    component.setTableName(def.fileName);
    component.createTable(def);
    if (!copyFileName)
        return;
    db::TableDef copy = def;
    copy.fileName = QString::fromLatin1(copyFileName);
    component.setTableName(copy.fileName);
    component.createTable(copy);
}

} // namespace rova::estimate_files
