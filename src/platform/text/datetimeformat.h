#pragma once

#include <QDateTime>
#include <QString>

namespace rova::text {

/// Formats a date and time with the platform's pattern letters (case-insensitive):
/// y/yy two-digit year, yyy/yyyy four digits; m month, mm two digits (after an hour
/// specifier they mean minutes); d, dd day; h, hh hour; n, nn minute; s, ss second;
/// g the era's first character, gg/ggg the era name; e era year, ee two digits.
/// Texts in quotes and every other character are copied. An invalid value gives "".
QString FormatDateTime(const QString& pattern, const QDateTime& dateTime);
/// FormatDateTime of a day count (days since 1899-12-30).
QString FormatDateTime(const QString& pattern, double dayCount);

} // namespace rova::text
