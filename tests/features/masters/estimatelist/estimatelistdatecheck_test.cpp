/*
 * Tests CheckFilterDates, MonthRange and the single-edit month and day checks. CheckFilterDates
 * takes six texts, the start year, month and day, then the end year, month and day. It returns
 * either a FilterDateRefusal, with a message and the field to focus, or a FilterDateRange holding
 * two yyyymmdd numbers. MonthRange gives such a range for the whole month of a date.
 */
#include "features/masters/estimatelist/estimatelistdatecheck.h"

#include <gtest/gtest.h>

using namespace rova::masters;

namespace {

struct RefusalCase {
    FilterDateTexts texts;
    const char* message;
    FilterDateField field;
};

TEST(FilterDateCheck, RefusalsInTheirOrder)
{
    using F = FilterDateField;
    // A year of "0" is refused like an empty one, and an end month given without an end year is
    // refused on EndYear. Both a start after its end and a start with no end give the same message
    // and point at StartYear.
    const RefusalCase cases[] = {
        {{"", "4", "", "", "", ""}, "\r\n開始年を入力してください。", F::StartYear},
        {{"0", "", "1", "", "", ""}, "\r\n開始年を入力してください。", F::StartYear},
        {{"2005", "13", "", "2005", "", ""}, "\r\n０から１２の値で入力してください。", F::StartMonth},
        {{"2005", "4", "32", "2005", "", ""}, "\r\n０から３１の値で入力してください。", F::StartDay},
        {{"2005", "", "", "", "4", ""}, "\r\n終了年を入力してください。", F::EndYear},
        {{"2005", "", "", "2005", "13", ""}, "\r\n０から１２の値で入力してください。", F::EndMonth},
        {{"2005", "", "", "2005", "4", "32"}, "\r\n０から３１の値で入力してください。", F::EndDay},
        {{"2005", "5", "1", "2005", "4", "30"}, "\r\n開始日付が終了日付より大きい。", F::StartYear},
        // a start date with no end date
        {{"2005", "4", "1", "", "", ""}, "\r\n開始日付が終了日付より大きい。", F::StartYear},
        {{"", "", "", "2005", "4", "30"}, "\r\n開始日付を入力してください。", F::StartYear},
    };
    for (const RefusalCase& c : cases) {
        const auto result = CheckFilterDates(c.texts);
        ASSERT_TRUE(std::holds_alternative<FilterDateRefusal>(result)) << c.message;
        EXPECT_EQ(std::get<FilterDateRefusal>(result).message, QString::fromUtf8(c.message));
        EXPECT_EQ(std::get<FilterDateRefusal>(result).field, c.field) << c.message;
    }
}

TEST(FilterDateCheck, AcceptedRanges)
{
    struct Case {
        FilterDateTexts texts;
        int from, to;
    };
    // Empty month and day widen the range to the whole year: from gets 0000 and to gets 1231,
    // giving 20050000 to 20051231. Month 0 is accepted, and six empty texts give 0 to 0.
    const Case cases[] = {
        {{"2005", "4", "1", "2005", "4", "30"}, 20050401, 20050430},
        {{"2005", "", "", "2005", "", ""}, 20050000, 20051231}, // the whole year
        {{"2005", "0", "", "2005", "", ""}, 20050000, 20051231}, // month 0 passes OK
        {{"", "", "", "", "", ""}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto result = CheckFilterDates(c.texts);
        ASSERT_TRUE(std::holds_alternative<FilterDateRange>(result)) << c.from;
        EXPECT_EQ(std::get<FilterDateRange>(result).from, c.from);
        EXPECT_EQ(std::get<FilterDateRange>(result).to, c.to);
    }
}

TEST(FilterDateCheck, MonthButtonsAndEditChecks)
{
    const FilterDateRange february = MonthRange(QDate(2024, 2, 10));
    EXPECT_EQ(february.from, 20240201);
    EXPECT_EQ(february.to, 20240229); // leap year
    // Adding -1 month to 15 January 2025 gives December 2024, whose range ends on the 31st.
    const FilterDateRange december = MonthRange(QDate(2025, 1, 15).addMonths(-1)); // 前月 in January
    EXPECT_EQ(december.from, 20241201);
    EXPECT_EQ(december.to, 20241231);
    // The single-edit checks refuse 13 and 32 with messages that start at 1, although
    // CheckFilterDates accepts month 0. An empty day edit is not refused.
    EXPECT_EQ(MonthEditRefusal(QStringLiteral("13")), QStringLiteral("\r\n１から１２の値で入力してください。"));
    EXPECT_TRUE(MonthEditRefusal(QStringLiteral("12")).isEmpty());
    EXPECT_EQ(DayEditRefusal(QStringLiteral("32")), QStringLiteral("\r\n１から３１の値で入力してください。"));
    EXPECT_TRUE(DayEditRefusal(QString()).isEmpty());
}

} // namespace
