/*
 * Copies the single settings row between a db::Table cursor and a SettingsRow, converting values
 * with variantOf and assignVariant. Both methods move to the first row before doing anything else.
 */
#include "model/settingsrecordtable.h"

#include "model/tablerows.h"

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::model {

SettingsRow SettingsRecordTable::read(db::Table& table)
{
    SettingsRow row;
    table.first();
    // An empty table yields a row with no fields, so every reader gets its fallbacks.
    if (table.isEmpty())
        return row;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        // Null fields are skipped so they stay absent, which SettingsRow treats as empty.
        if (!field.isNull())
            row.set(field.fieldName(), variantOf(field));
    }
    return row;
}

void SettingsRecordTable::write(db::Table& table, const QVariantMap& changes)
{
    table.first();
    if (table.isEmpty())
        table.append();
    else
        table.edit();
    // Assignment or post may throw; the catch cancels the pending append or edit and rethrows.
    try {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            assignVariant(table.field(it.key()), it.value());
        table.post();
    } catch (...) {
        table.cancel(); // the record keeps what it held; the caller reports the error
        throw;
    }
}

} // namespace rova::model
