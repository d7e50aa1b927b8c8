#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace rova::formats {

/// One field value of a work-table row: null, an integer (16/32-bit integers, logicals, currency
/// as value x 10^4), a floating value (floats, date-times as day counts), a text or bytes.
/// The same variant the data layer stores.
using FieldValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

inline bool isNull(const FieldValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace rova::formats
