#include "platform/db/databaseerror.h"

#include <cmath>

namespace rova::db {

namespace {

/// A figure in plain digits with at most four decimals (922337203685477.5, 100000000000000000000),
/// so that a bound of the money range shows as it is; the general form for one too small or too
/// large for them.
QString formatNumber(double value)
{
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude >= 1e21 || (magnitude != 0 && magnitude < 1e-4))
        return QString::number(value, 'g', 15);
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

KeyViolation::KeyViolation(const QString& tableName)
    : DatabaseError(QStringLiteral("キー違反です。\r\nテーブル: %1").arg(tableName))
{
}

FieldRangeError::FieldRangeError(
    double value, const QString& fieldLabel, double minValue, double maxValue)
    : FieldRangeError(formatNumber(value), fieldLabel, minValue, maxValue)
{
}

FieldRangeError::FieldRangeError(
    const QString& figure, const QString& fieldLabel, double minValue, double maxValue)
    : DatabaseError(
        QStringLiteral("%1 は項目 '%2' に適した値ではありません。%3 から %4 の範囲が許されます")
            .arg(figure, fieldLabel, formatNumber(minValue), formatNumber(maxValue)))
{
}

RequiredFieldError::RequiredFieldError(const QString& fieldLabel)
    : DatabaseError(QStringLiteral("項目 '%1' の値が必要です").arg(fieldLabel))
{
}

} // namespace rova::db
