/*
 * Keeps the settings record's values in a map keyed by field name, and every accessor applies one
 * emptiness rule: absent, null or zero-length text. set removes a field instead of storing an
 * empty value. changesSince compares two rows to find the values to write back.
 */
#include "model/settingsrow.h"

#include <QSet>

namespace rova::model {

bool SettingsRow::isEmpty(const QString& field) const
{
    const QVariant v = values_.value(field);
    if (!v.isValid() || v.isNull())
        return true;
    // A text made only of spaces is not empty here; only a zero-length text is.
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

QString SettingsRow::text(const QString& field) const
{
    return isEmpty(field) ? QString() : values_.value(field).toString();
}

int SettingsRow::integer(const QString& field, int fallback) const
{
    if (isEmpty(field))
        return fallback;
    bool ok = false;
    // Goes through text so that 3 and "3" both parse, and " 3 " parses after trimming; "3.5" or
    // "abc" fail toInt and give the fallback.
    const int value = values_.value(field).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

double SettingsRow::number(const QString& field, double fallback) const
{
    if (isEmpty(field))
        return fallback;
    bool ok = false;
    // Numeric text converts as well; a text that is not a number gives the fallback.
    const double value = values_.value(field).toDouble(&ok);
    return ok ? value : fallback;
}

bool SettingsRow::boolean(const QString& field) const
{
    // An empty field reads as false.
    return !isEmpty(field) && values_.value(field).toBool();
}

void SettingsRow::set(const QString& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        values_.remove(field);
    else
        values_.insert(field, value);
}

QVariantMap SettingsRow::changesSince(const SettingsRow& before) const
{
    // Takes the union of both rows' fields, so fields removed since `before` are also considered.
    QSet<QString> fields;
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        fields.insert(it.key());
    for (auto it = before.values_.cbegin(); it != before.values_.cend(); ++it)
        fields.insert(it.key());
    QVariantMap changes;
    for (const QString& field : std::as_const(fields)) {
        // Fields empty on both sides count as unchanged and produce no write.
        if (isEmpty(field) && before.isEmpty(field))
            continue;
        // A field emptied now is reported as a default QVariant, which assignVariant turns into a
        // field clear.
        if (values_.value(field) != before.values_.value(field))
            changes.insert(field, isEmpty(field) ? QVariant() : values_.value(field));
    }
    return changes;
}

} // namespace rova::model
