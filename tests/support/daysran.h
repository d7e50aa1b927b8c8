#pragma once

#include <QDate>

#include <functional>

namespace rova::test {

/// Today's date read before and after a piece of work: what the work stamped with the day it
/// ran is one of the two, also when it ran over midnight.
struct DaysRan {
    QDate first;
    QDate last;

    bool contains(const QDate& day) const { return day == first || day == last; }
};

/// Runs `work` and gives the days it ran on.
inline DaysRan daysRan(const std::function<void()>& work)
{
    const QDate first = QDate::currentDate();
    work();
    return {first, QDate::currentDate()};
}

/// Runs `work` once more when it ran over midnight, so that whatever it stamped with the day
/// was stamped on one day; false when the second run crossed midnight too.
inline bool ranOnOneDay(const std::function<void()>& work)
{
    for (int run = 0; run < 2; ++run) {
        const DaysRan days = daysRan(work);
        if (days.first == days.last)
            return true;
    }
    return false;
}

} // namespace rova::test
