/*
 * Reads the data module's settings record into a SettingsRow keyed by field name. CurrentSettings
 * opens TblDrv when needed, moves to its first row and passes it to RowValues, which leaves null
 * fields out and gives an empty row for a closed or empty table.
 */
#include "workspace/currentsettings.h"

#include "core/frmdbm.h"
#include "core/tablerows.h"
#include "platform/db/table.h"

namespace rova::workspace {

core::SettingsRow RowValues(db::Table& table)
{
    QVariantMap values;
    if (!table.active() || table.isEmpty())
        return core::SettingsRow(values);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        if (!field.isNull())
            values.insert(field.fieldName(), core::variantOf(field));
    }
    return core::SettingsRow(values);
}

core::SettingsRow CurrentSettings()
{
    if (!core::FrmDbm)
        return {};
    db::Table& settings = core::FrmDbm->TblDrv;
    // Opened here on first use and left open for later calls.
    if (!settings.active())
        settings.open();
    settings.first();
    return RowValues(settings);
}

} // namespace rova::workspace
