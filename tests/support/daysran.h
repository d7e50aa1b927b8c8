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

} // namespace rova::test
