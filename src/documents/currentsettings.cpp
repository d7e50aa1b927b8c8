/*
 * Reads the settings record into a map of values keyed by field name. That map, together with the
 * registry, seeds the settings mirrors. The shared settings table is opened on first use and left
 * open.
 */
#include "documents/currentsettings.h"

#include "documents/datamodule.h"
#include "model/settingsmirrors.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/os/registry.h"

namespace rova::documents {

model::SettingsRow RowValues(db::Table& table)
{
    QVariantMap values;
    // A closed or empty table gives an empty row instead of reading fields when there is no
    // record.
    if (!table.active() || table.isEmpty())
        return model::SettingsRow(values);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        if (!field.isNull())
            values.insert(field.fieldName(), model::variantOf(field));
    }
    return model::SettingsRow(values);
}

model::SettingsRow CurrentSettings()
{
    if (!documents::theDataModule)
        return {};
    db::Table& settings = documents::theDataModule->TblDrv();
    if (!settings.active())
        settings.open();
    // The settings record is the table's first row, so the cursor moves there before the read.
    settings.first();
    return RowValues(settings);
}

void ReadSettingsMirrors(model::SettingsMirrors& mirrors, const QString& registryFile)
{
    mirrors.readSettings(CurrentSettings());
    // This is set after the settings read, so it replaces whatever value that read gave it.
    mirrors.TaxInclPriceDecimals = 1;
    mirrors.readRegistry(os::Registry(os::Registry::programSection, registryFile));
}

} // namespace rova::documents
