/*
 * Tests the day count conversions, the Japanese era lookup and FormatDateTime. A day count is the
 * number of days since 1899-12-30, with the time of day as the fraction, and each case is checked
 * in both directions. The era cases sit on either side of each era's first day. The format cases
 * run one date and time through many patterns.
 */
#include "platform/text/datetimeformat.h"
#include "platform/text/daycount.h"
#include "platform/text/japaneseera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rova::text;

TEST(DayCount, ConvertsBothWays)
{
    // Day 0 is 1899-12-30, so 45000.5 is noon on 2023-03-15. -1.25 comes out as 06:00 on
    // 1899-12-29, so below zero the fraction still counts forward from that day's midnight.
    const struct {
        double dayCount;
        QDateTime dateTime;
    } cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {1.0, QDateTime(QDate(1899, 12, 31), QTime(0, 0))},
        {45000.0, QDateTime(QDate(2023, 3, 15), QTime(0, 0))},
        {45000.5, QDateTime(QDate(2023, 3, 15), QTime(12, 0))},
        {45000.75, QDateTime(QDate(2023, 3, 15), QTime(18, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-693593.0, QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {2958465.0, QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateTimeFromDayCount(c.dayCount), c.dateTime) << c.dayCount;
        EXPECT_EQ(toDayCount(c.dateTime), c.dayCount) << c.dayCount;
        EXPECT_EQ(dateFromDayCount(c.dayCount), c.dateTime.date()) << c.dayCount;
    }
    EXPECT_EQ(toDayCount(QDate(2023, 3, 15)), 45000.0);
    // dateFromDayCount drops the fraction, so 45000.999 is still the 15th.
    EXPECT_EQ(dateFromDayCount(45000.999), QDate(2023, 3, 15));
}

TEST(DayCount, RoundsToTheMillisecondAndRefusesOddValues)
{
    EXPECT_EQ(dateTimeFromDayCount(45000.0 + 1.0 / 86400.0 * 30),
        QDateTime(QDate(2023, 3, 15), QTime(0, 0, 30)));
    // Rounding to the millisecond comes before the date is taken, so a value a hair below 45000
    // becomes midnight on the 15th and not the end of the 14th; dateFromDayCount below rounds the
    // same way.
    EXPECT_EQ(dateTimeFromDayCount(44999.9999999999), QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
    EXPECT_FALSE(dateTimeFromDayCount(std::nan("")).isValid());
    // 2958465 (9999-12-31) is the largest case; 1e300 and -1e7 give invalid results rather than
    // wrapping.
    EXPECT_FALSE(dateTimeFromDayCount(1e300).isValid());
    EXPECT_FALSE(dateTimeFromDayCount(-1e7).isValid());
    EXPECT_FALSE(dateFromDayCount(std::nan("")).isValid());
    EXPECT_EQ(dateFromDayCount(44999.9999999999), QDate(2023, 3, 15));
    // An invalid QDateTime converts to 0.0.
    EXPECT_EQ(toDayCount(QDateTime()), 0.0);
}

TEST(JapaneseEra, BoundariesOfTheEras)
{
    // offset is the Gregorian year minus the era year, e.g. 2019 - 31 = 1988 for Heisei on
    // 2019-04-30. A date before Meiji's first day gets an empty name, the Gregorian year and
    // offset 0.
    const struct {
        QDate date;
        const char16_t* name;
        int year;
        int offset;
    } cases[] = {
        {QDate(2019, 5, 1), u"令和", 1, 2018},
        {QDate(2019, 4, 30), u"平成", 31, 1988},
        {QDate(2024, 1, 1), u"令和", 6, 2018},
        {QDate(1989, 1, 8), u"平成", 1, 1988},
        {QDate(1989, 1, 7), u"昭和", 64, 1925},
        {QDate(1926, 12, 25), u"昭和", 1, 1925},
        {QDate(1926, 12, 24), u"大正", 15, 1911},
        {QDate(1912, 7, 30), u"大正", 1, 1911},
        {QDate(1912, 7, 29), u"明治", 45, 1867},
        {QDate(1868, 10, 23), u"明治", 1, 1867},
        {QDate(1868, 10, 22), u"", 1868, 0},
    };
    for (const auto& c : cases) {
        const JapaneseEra era = JapaneseEra::of(c.date);
        EXPECT_EQ(era.name, QString::fromUtf16(c.name)) << c.date.toString().toStdString();
        EXPECT_EQ(era.year, c.year) << c.date.toString().toStdString();
        EXPECT_EQ(era.offset, c.offset) << c.date.toString().toStdString();
    }
}

TEST(FormatDateTime, PatternsOfTheSystem)
{
    const QDateTime value(QDate(2023, 3, 5), QTime(9, 7, 4));
    // mm means minutes after hh and the month otherwise, and n is also minutes. g gives the era's
    // first letter and gg or ggg its full name, while e is the era year. Upper case works like
    // lower case, and quoted text is copied without its quotes.
    const struct {
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {u"yyyymmdd_hhnnss", u"20230305_090704"},
        {u"yyyy/mm/dd", u"2023/03/05"},
        {u"yy/mm/dd", u"23/03/05"},
        {u"mm/dd", u"03/05"},
        {u"y/m/d h:n:s", u"23/3/5 9:7:4"},
        {u"ggg", u"令和"},
        {u"gg", u"令和"},
        {u"g", u"令"},
        {u"e", u"5"},
        {u"ee/mm/dd", u"05/03/05"},
        {u"ggge年m月d日", u"令和5年3月5日"},
        {u"hh:mm", u"09:07"},
        {u"YYYY-MM-DD", u"2023-03-05"},
        {u"'yyyy' \"dd\"", u"yyyy dd"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(FormatDateTime(pattern, value), QString::fromUtf16(c.expected))
            << pattern.toStdString();
    }
    // The overload taking a day count formats the same way; NaN gives an empty string.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ggg e"), toDayCount(QDate(2019, 4, 30))),
        QStringLiteral("平成 31"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), std::nan("")), QString());
}
