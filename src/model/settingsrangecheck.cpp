#include "model/settingsrangecheck.h"

#include "model/exactdecimal.h"
#include "model/schema/coverfieldspecs.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"

#include <QLocale>

namespace rova::model {

namespace {

bool outside(const db::FieldDef& field, double value)
{
    return (field.minValue && value < *field.minValue)
        || (field.maxValue && value > *field.maxValue);
}

/// The characters a new estimate's header keeps of the field's figure (the labour unit prices:
/// its decimal text fields fRoumu1 to fRoumu5); 0 for a figure it keeps whole.
int keptWidth(const db::FieldDef& field)
{
    for (int n = 1; n <= 5; ++n)
        if (field.name == fld::numbered(fld::fRou, n))
            return schema::kLabourPriceWidth;
    return 0;
}

/// The figure as the user typed it (the dialog gives a number's box as its text) or as the
/// record holds it, every digit of it.
QString writtenFigure(const SettingsRow& row, const QString& field)
{
    const QVariant value = row.value(field);
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed();
    return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
}

/// Whether the header would keep the figure `value`, written `written`, cut to `width`
/// characters: its plain decimal text, every decimal counted, is longer. A figure written with
/// an exponent ("1e-5") counts as the plain decimal it stands for (0.00001).
bool cutToWidth(const QString& written, double value, int width)
{
    if (width <= 0)
        return false;
    std::optional<ExactDecimal> figure = ExactDecimal::fromText(written);
    if (!figure)
        figure = ExactDecimal::ofStored(value);
    return !figure || figure->toText().size() > width;
}

SettingsRangeCheck::Failure failure(const db::FieldDef& field, const db::DatabaseError& refusal)
{
    return {QStringLiteral("\r\n") + refusal.message(), field.name, field.displayLabel};
}

} // namespace

/// An empty field is taken as the 0 a new estimate's header would get; a figure the header
/// would cut is refused with the range message, as the header's field refuses it.
std::optional<SettingsRangeCheck::Failure> SettingsRangeCheck::check(const SettingsRow& row)
{
    constexpr double emptyValue = 0;
    const db::TableDef& settings = schema::tableDef(QString::fromLatin1(schema::kSettingsTable));
    for (const db::FieldDef& field : settings.fields) {
        const bool empty = row.isEmpty(field.name);
        const double value = empty ? emptyValue : row.number(field.name);
        const QString written = empty ? QString() : writtenFigure(row, field.name);
        if (!outside(field, value) && !cutToWidth(written, value, keptWidth(field)))
            continue;
        if (empty)
            return failure(field, db::RequiredFieldError(field.displayLabel));
        return failure(field,
            db::FieldRangeError(written, field.displayLabel, field.minValue.value_or(value),
                field.maxValue.value_or(value)));
    }
    return std::nullopt;
}

} // namespace rova::model
