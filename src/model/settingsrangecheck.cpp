#include "model/settingsrangecheck.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"

namespace rova::model {

namespace {

bool outside(const db::FieldDef& field, double value)
{
    return (field.minValue && value < *field.minValue)
        || (field.maxValue && value > *field.maxValue);
}

} // namespace

std::optional<SettingsRangeCheck::Failure> SettingsRangeCheck::check(
    const SettingsRow& edited, const SettingsRow& before)
{
    const QVariantMap changes = edited.changesSince(before);
    const db::TableDef& settings = schema::tableDef(QString::fromLatin1(schema::kSettingsTable));
    for (const db::FieldDef& field : settings.fields) {
        if (!changes.contains(field.name) || edited.isEmpty(field.name))
            continue;
        const double value = edited.number(field.name);
        if (!outside(field, value))
            continue;
        const db::FieldRangeError refusal(value, field.displayLabel, field.minValue.value_or(value),
            field.maxValue.value_or(value));
        return Failure{QStringLiteral("\r\n") + refusal.message(), field.name};
    }
    return std::nullopt;
}

} // namespace rova::model
