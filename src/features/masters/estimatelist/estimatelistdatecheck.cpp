/*
 * Checks the start and end year, month and day texts of a date filter and turns them into a range
 * of yyyymmdd numbers. A blank part counts as 0. It also gives the single-edit refusals for a
 * month or a day, and the range of one calendar month.
 */
#include "features/masters/estimatelist/estimatelistdatecheck.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

int numberOf(const QString& text)
{
    return text.toInt(); // the edits take digits only; empty is 0
}

bool given(const QString& text)
{
    return !text.isEmpty();
}

} // namespace

std::variant<FilterDateRange, FilterDateRefusal> CheckFilterDates(const FilterDateTexts& t)
{
    using F = FilterDateField;
    // Start fields are checked before end fields; the first refusal is returned with the field
    // that should get the focus.
    if ((given(t.startMonth) || given(t.startDay)) && numberOf(t.startYear) == 0)
        return FilterDateRefusal{u"\r\n開始年を入力してください。"_s, F::StartYear};
    if (numberOf(t.startMonth) >= 13)
        return FilterDateRefusal{u"\r\n０から１２の値で入力してください。"_s, F::StartMonth};
    if (numberOf(t.startDay) >= 32)
        return FilterDateRefusal{u"\r\n０から３１の値で入力してください。"_s, F::StartDay};
    if ((given(t.endMonth) || given(t.endDay)) && numberOf(t.endYear) == 0)
        return FilterDateRefusal{u"\r\n終了年を入力してください。"_s, F::EndYear};
    if (numberOf(t.endMonth) >= 13)
        return FilterDateRefusal{u"\r\n０から１２の値で入力してください。"_s, F::EndMonth};
    if (numberOf(t.endDay) >= 32)
        return FilterDateRefusal{u"\r\n０から３１の値で入力してください。"_s, F::EndDay};
    const int endYear = numberOf(t.endYear);
    int endMonth = numberOf(t.endMonth);
    int endDay = numberOf(t.endDay);
    // An end year alone covers the whole year: an end of 2023 with blank month and day gives
    // 20231231.
    if (endYear != 0 && endMonth == 0)
        endMonth = 12;
    if (endYear != 0 && endDay == 0)
        endDay = 31;
    // Blank start parts stay 0: a start year of 2023 alone gives 20230000, before every day of
    // 2023.
    const FilterDateRange range{
        numberOf(t.startYear) * 10000 + numberOf(t.startMonth) * 100 + numberOf(t.startDay),
        endYear * 10000 + endMonth * 100 + endDay};
    if (range.to < range.from)
        return FilterDateRefusal{u"\r\n開始日付が終了日付より大きい。"_s, F::StartYear};
    // An end with no start is refused. Both blank gives {0, 0}, which is accepted.
    if (range.from == 0 && range.to != 0)
        return FilterDateRefusal{u"\r\n開始日付を入力してください。"_s, F::StartYear};
    return range;
}

FilterDateRange MonthRange(const QDate& day)
{
    // For example, a day in February 2024 gives 20240201 to 20240229.
    const int ym = day.year() * 10000 + day.month() * 100;
    return {ym + 1, ym + day.daysInMonth()};
}

QString MonthEditRefusal(const QString& text)
{
    return numberOf(text) > 12 ? u"\r\n１から１２の値で入力してください。"_s : QString();
}

QString DayEditRefusal(const QString& text)
{
    return numberOf(text) > 31 ? u"\r\n１から３１の値で入力してください。"_s : QString();
}

} // namespace rova::masters
