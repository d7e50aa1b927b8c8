/*
 * Reads the first row of a settings table into a SettingsRow and writes a map of field changes
 * back to that row, appending the row when the table is empty.
 */
#include "core/settingsrecordtable.h"

#include "core/tablerows.h"

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::core {

namespace {

QVariant typedValue(const db::Field& field)
{
    // Integer fields become int, float and currency fields become double, logical fields become
    // bool, and any other type is read as a string.
    switch (field.dataType()) {
    case db::FieldType::Int16:
    case db::FieldType::Int32:
        return field.asInteger();
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return field.asFloat();
    case db::FieldType::Logical:
        return field.asBoolean();
    default:
        return field.asString();
    }
}

} // namespace

SettingsRow SettingsRecordTable::read(db::Table& table)
{
    SettingsRow row;
    table.first();
    // Only the first row is read; an empty table gives an empty row.
    if (table.isEmpty())
        return row;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        // Null fields are left out, so the row has no entry for them rather than a default value.
        if (!field.isNull())
            row.set(field.fieldName(), typedValue(field));
    }
    return row;
}

void SettingsRecordTable::write(db::Table& table, const QVariantMap& changes)
{
    table.first();
    // An empty table gets its single row appended; otherwise the first row is edited in place.
    if (table.isEmpty())
        table.append();
    else
        table.edit();
    try {
        // An exception from any assignment or from the post cancels the edit and is rethrown.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            assignVariant(table.field(it.key()), it.value());
        table.post();
    } catch (...) {
        table.cancel(); // the record keeps what it held; the caller reports the error
        throw;
    }
}

} // namespace rova::core
