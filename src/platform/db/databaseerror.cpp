#include "platform/db/databaseerror.h"

namespace rova::db {

namespace {

QString formatNumber(double value)
{
    return QString::number(value, 'g', 15);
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
    : DatabaseError(
        QStringLiteral("%1 は項目 '%2' に適した値ではありません。%3 から %4 の範囲が許されます")
            .arg(formatNumber(value), fieldLabel, formatNumber(minValue), formatNumber(maxValue)))
{
}

RequiredFieldError::RequiredFieldError(const QString& fieldLabel)
    : DatabaseError(QStringLiteral("項目 '%1' の値が必要です").arg(fieldLabel))
{
}

} // namespace rova::db
