/*
 * Gives an editor test a temporary folder of empty table files and db::Table cursors on them, all
 * made on one session. The constructor creates each file from its schema definition before any
 * cursor exists. `cursor` keeps one Table per slot name in `tables_`, made and pointed at the
 * folder on first request. `table` uses the bare table name as slot and opens it, while
 * `closedTable` uses a separate slot and leaves opening to its user. `append` and `appendRow` add
 * one posted row each, with `setField` choosing the setter from the value's type.
 */
#include "support/editortables.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/tablefile.h"

namespace rova::editor::test {

namespace schema = model::schema;

EditorTables::EditorTables()
{
    // Every listed table gets its file here, so a cursor opened later on any of them finds a table
    // ready.
    for (const char* name : {schema::kHeaderTable, schema::kLinesTable, schema::kWorkItemsTable,
             schema::kMemoTable, schema::kGridLayoutTable, schema::kCustomersTable,
             schema::kPersonsTable, schema::kCompoundFormulasTable, schema::kItemKindsTable,
             schema::kClassificationsTable, schema::kCalcFormulasTable, schema::kLineClipboardTable,
             schema::kWorkItemClipboardTable})
        rova::test::createTableFile(dir_.path(), schema::tableDef(QString::fromLatin1(name)));
}

db::Table& EditorTables::cursor(const QString& slotName, const char* name)
{
    // `operator[]` inserts an empty pointer for a new slot name, so the first call makes the Table
    // and every later call with that name returns the same one, with its position and open state.
    auto& slot = tables_[slotName];
    if (!slot) {
        slot = std::make_unique<db::Table>(session_);
        slot->setDatabaseName(dir_.path());
        slot->setTableName(QString::fromLatin1(name));
    }
    return *slot;
}

db::Table& EditorTables::closedTable(const char* name, const char* slot)
{
    // The key "closed:<name>" (default slot) keeps this cursor apart from the one `table` keys by
    // the bare name.
    return cursor(QString::fromLatin1(slot) + u':' + QString::fromLatin1(name), name);
}

db::Table& EditorTables::table(const char* name)
{
    db::Table& table = cursor(QString::fromLatin1(name), name);
    // Opens only a closed cursor, so a table a test closed is opened again here, and an open one
    // keeps its position.
    if (!table.active())
        table.open();
    return table;
}

void EditorTables::append(
    const char* name, const std::vector<std::pair<const char*, QVariant>>& values)
{
    db::Table& t = table(name);
    t.append();
    for (const auto& [field, value] : values)
        setField(t, field, value);
    t.post();
}

void setField(db::Table& table, const char* field, const QVariant& value)
{
    db::Field& f = table.field(QString::fromLatin1(field));
    // Int and LongLong both become integers; any other type, such as a date or text, is set
    // through its `toString` text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        f.setAsInteger(value.toLongLong());
        break;
    case QMetaType::Double:
        f.setAsFloat(value.toDouble());
        break;
    case QMetaType::Bool:
        f.setAsBoolean(value.toBool());
        break;
    default:
        f.setAsString(value.toString());
    }
}

void appendRow(db::Table& table, const std::vector<std::pair<const char*, QVariant>>& values)
{
    // The open state is put back afterwards: a closed table is closed again after the post, an
    // open one stays open.
    const bool wasOpen = table.active();
    if (!wasOpen)
        table.open();
    table.append();
    for (const auto& [field, value] : values)
        setField(table, field, value);
    table.post();
    if (!wasOpen)
        table.close();
}

} // namespace rova::editor::test
