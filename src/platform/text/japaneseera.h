#pragma once

#include <QDate>
#include <QString>

namespace rova::text {

/// A date's year in the Japanese era calendar (和暦).
struct JapaneseEra {
    QString name; ///< era name, e.g. "令和"; empty before 明治
    int year = 0; ///< year within the era, 1 in the era's first year
    int offset = 0; ///< western year = era year + offset (the settings' era offset)

    /// The era of `date`: 明治 from 1868-10-23, 大正 from 1912-07-30, 昭和 from 1926-12-25,
    /// 平成 from 1989-01-08, 令和 from 2019-05-01. Earlier dates get no name and the western
    /// year; an invalid date gives an empty value.
    static JapaneseEra of(const QDate& date);
};

} // namespace rova::text
