#pragma once

#include <QDate>
#include <QString>

#include <variant>

namespace rova::masters {

/// The six date edits of the filter dialog, as typed (digits only; empty allowed).
struct FilterDateTexts {
    QString startYear, startMonth, startDay, endYear, endMonth, endDay;
};

/// Which date edit a refusal puts the focus on.
enum class FilterDateField { StartYear, StartMonth, StartDay, EndYear, EndMonth, EndDay };

/// A refused date range: the message and the edit to go back to.
struct FilterDateRefusal {
    QString message;
    FilterDateField field;
};

/// An accepted date range (yyyymmdd, 0 = none).
struct FilterDateRange {
    int from = 0;
    int to = 0;
};

/// The checks of the filter dialog's OK on the dates, in their order: a start month or day
/// needs a start year, months up to 12, days up to 31, an end year alone runs to 12/31, the
/// end not before the start and no end without a start.
std::variant<FilterDateRange, FilterDateRefusal> CheckFilterDates(const FilterDateTexts& texts);

/// The first and last day of the month of `day` ("当月"), or of the month before ("前月").
FilterDateRange MonthRange(const QDate& day);

/// The message of an edit left with a month over 12 or a day over 31; empty when it may be left.
QString MonthEditRefusal(const QString& text);
QString DayEditRefusal(const QString& text);

} // namespace rova::masters
