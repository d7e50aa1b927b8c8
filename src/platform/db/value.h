#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace rova::db {

/// One stored field value: null, an integer (16/32-bit integers, logicals, currency as
/// value x 10^4), a floating value (floats, date-times as day counts), a text or bytes.
using Value = std::variant<std::monostate, qint64, double, QString, QByteArray>;

inline bool isNull(const Value& v)
{
    return std::holds_alternative<std::monostate>(v);
}

} // namespace rova::db
