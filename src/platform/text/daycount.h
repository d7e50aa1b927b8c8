#pragma once

#include <QDate>
#include <QDateTime>

/// The platform's date-time value: a double counting days from 1899-12-30, its fraction the
/// time of day. Files and tables store it; the program works with QDate and QDateTime.
/// Before the epoch the whole part counts back and the fraction still adds the time of day
/// (-1.25 is 1899-12-29 06:00).
namespace rova::text {

/// Day 0: 1899-12-30.
QDate dayCountEpoch();

/// The day count of a date at midnight; 0 for an invalid date.
double toDayCount(const QDate& date);
/// The day count of a local date and time; 0 for an invalid value.
double toDayCount(const QDateTime& dateTime);

/// The date a day count falls on; invalid for values that are not finite or beyond
/// the years 1 to 9999.
QDate dateFromDayCount(double dayCount);
/// The local date and time of a day count, to the millisecond; invalid as dateFromDayCount.
QDateTime dateTimeFromDayCount(double dayCount);

} // namespace rova::text
