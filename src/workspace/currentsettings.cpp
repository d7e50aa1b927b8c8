#include "workspace/currentsettings.h"

#include "core/frmdbm.h"
#include "platform/db/table.h"

namespace rova::workspace {

namespace {

QVariant variantOf(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::Int16:
    case db::FieldType::Int32:
        return field.asInteger();
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::DateTime:
        return field.asFloat();
    case db::FieldType::Logical:
        return field.asBoolean();
    default:
        return field.asString();
    }
}

} // namespace

core::SettingsRow RowValues(db::Table& table)
{
    QVariantMap values;
    if (!table.active() || table.isEmpty())
        return core::SettingsRow(values);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        if (!field.isNull())
            values.insert(field.fieldName(), variantOf(field));
    }
    return core::SettingsRow(values);
}

core::SettingsRow CurrentSettings()
{
    if (!core::FrmDbm)
        return {};
    db::Table& settings = core::FrmDbm->TblDrv;
    if (!settings.active())
        settings.open();
    settings.first();
    return RowValues(settings);
}

} // namespace rova::workspace
