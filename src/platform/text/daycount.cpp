#include "platform/text/daycount.h"

#include <cmath>

namespace rova::text {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
constexpr double kMinDayCount = -693593.0; // 0001-01-01
constexpr double kMaxDayCount = 2958466.0; // 10000-01-01

struct DayAndTime {
    qint64 day;
    QTime time;
};

bool isInRange(double dayCount)
{
    return std::isfinite(dayCount) && dayCount >= kMinDayCount && dayCount < kMaxDayCount;
}

/// Splits a day count into its day and its time of day, rounded to the millisecond.
DayAndTime split(double dayCount)
{
    const double day = std::trunc(dayCount);
    const auto milliseconds = qint64(std::llround(std::fabs(dayCount - day) * kMillisecondsPerDay));
    if (milliseconds >= qint64(kMillisecondsPerDay)) // rounded up to the next midnight
        return {qint64(day) + 1, QTime(0, 0)};
    return {qint64(day), QTime::fromMSecsSinceStartOfDay(int(milliseconds))};
}

} // namespace

QDate dayCountEpoch()
{
    return QDate(1899, 12, 30);
}

double toDayCount(const QDate& date)
{
    return date.isValid() ? double(dayCountEpoch().daysTo(date)) : 0.0;
}

double toDayCount(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double day = toDayCount(dateTime.date());
    const double time = dateTime.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    return day < 0 ? day - time : day + time;
}

QDate dateFromDayCount(double dayCount)
{
    // The date alone needs no time zone: building a local QDateTime first costs a zone lookup.
    if (!isInRange(dayCount))
        return {};
    return dayCountEpoch().addDays(split(dayCount).day);
}

QDateTime dateTimeFromDayCount(double dayCount)
{
    if (!isInRange(dayCount))
        return {};
    const DayAndTime parts = split(dayCount);
    return QDateTime(dayCountEpoch().addDays(parts.day), parts.time);
}

} // namespace rova::text
