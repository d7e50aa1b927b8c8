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

/// The first ranged field of the record that `row` holds outside its range; an empty one is
/// taken as `emptyValue`, or passes without one.
std::optional<SettingsRangeCheck::Failure> firstOutside(
    const SettingsRow& row, std::optional<double> emptyValue)
{
    const db::TableDef& settings = schema::tableDef(QString::fromLatin1(schema::kSettingsTable));
    for (const db::FieldDef& field : settings.fields) {
        const bool empty = row.isEmpty(field.name);
        if (empty && !emptyValue)
            continue;
        const double value = empty ? *emptyValue : row.number(field.name);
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

} // namespace

std::optional<SettingsRangeCheck::Failure> SettingsRangeCheck::check(const SettingsRow& row)
{
    return firstOutside(row, std::nullopt);
}

std::optional<SettingsRangeCheck::Failure> SettingsRangeCheck::checkNewEstimateValues(
    const SettingsRow& row)
{
    return firstOutside(row, 0.0);
}

} // namespace rova::model
