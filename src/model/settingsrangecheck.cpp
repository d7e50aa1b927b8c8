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

SettingsRangeCheck::Failure failure(const db::FieldDef& field, const db::DatabaseError& refusal)
{
    return {QStringLiteral("\r\n") + refusal.message(), field.name, field.displayLabel};
}

} // namespace

/// An empty field is taken as the 0 a new estimate's header would get.
std::optional<SettingsRangeCheck::Failure> SettingsRangeCheck::check(const SettingsRow& row)
{
    constexpr double emptyValue = 0;
    const db::TableDef& settings = schema::tableDef(QString::fromLatin1(schema::kSettingsTable));
    for (const db::FieldDef& field : settings.fields) {
        const bool empty = row.isEmpty(field.name);
        const double value = empty ? emptyValue : row.number(field.name);
        if (!outside(field, value))
            continue;
        if (empty)
            return failure(field, db::RequiredFieldError(field.displayLabel));
        return failure(field,
            db::FieldRangeError(value, field.displayLabel, field.minValue.value_or(value),
                field.maxValue.value_or(value)));
    }
    return std::nullopt;
}

} // namespace rova::model
