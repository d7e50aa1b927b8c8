/*
 * Maps a date to its Japanese era by scanning a newest-first table of era start dates and taking
 * the first start on or before the date.
 */
#include "platform/text/japaneseera.h"

#include <array>

namespace rova::text {

namespace {

struct EraStart {
    const char16_t* name;
    int year;
    int month;
    int day;
};

// Newest first.
constexpr std::array<EraStart, 5> kEras{{
    {u"令和", 2019, 5, 1},
    {u"平成", 1989, 1, 8},
    {u"昭和", 1926, 12, 25},
    {u"大正", 1912, 7, 30},
    {u"明治", 1868, 10, 23},
}};

} // namespace

JapaneseEra JapaneseEra::of(const QDate& date)
{
    if (!date.isValid())
        return {};
    for (const EraStart& era : kEras) {
        if (date >= QDate(era.year, era.month, era.day)) {
            // The offset is the year before the era's first year, so 2019-05-01 gives 令和 year 2019
            // - 2018 = 1.
            const int offset = era.year - 1;
            return {QString::fromUtf16(era.name), date.year() - offset, offset};
        }
    }
    return {QString(), date.year(), 0};
}

} // namespace rova::text
