/*
 * Expands a date-time pattern into text by walking it left to right. Quoted spans are copied
 * without their quotes, each run of one letter in either case is measured by runLength and passed
 * to expand, and a run that expand rejects is copied as it stands. Between runs only one state is
 * carried: whether the last expanded run was an hour, which turns a following m run from month
 * into minutes. The day-count overload converts first, so an out-of-range count gives an empty
 * text.
 */
#include "platform/text/datetimeformat.h"

#include "platform/text/daycount.h"
#include "platform/text/japaneseera.h"

#include <optional>

namespace rova::text {

namespace {

// Pads with zeros to at least `width` digits; a longer value is not cut, so number(2024, 2) gives
// "2024".
QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

/// The number with two digits when `count` repeats the letter, else as it is.
QString padded(int value, qsizetype count)
{
    return number(value, count >= 2 ? 2 : 1);
}

// Counts the letters from `start` that equal it ignoring case, so "yYyy" is one run of 4, which
// expand takes as a four-digit year.
qsizetype runLength(const QString& pattern, qsizetype start)
{
    const QChar letter = pattern[start].toLower();
    qsizetype end = start;
    while (end < pattern.size() && pattern[end].toLower() == letter)
        ++end;
    return end - start;
}

/// Expands one run of a pattern letter; nullopt when the letter is no specifier.
std::optional<QString> expand(
    QChar letter, qsizetype count, const QDateTime& value, bool minutesNext)
{
    const QDate date = value.date();
    const QTime time = value.time();
    switch (letter.unicode()) {
    case u'y':
        // One or two letters give year % 100 padded to two digits (2024 gives "24"); three or more
        // give four digits.
        return count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
    case u'm':
        return padded(minutesNext ? time.minute() : date.month(), count);
    case u'd':
        return padded(date.day(), count);
    case u'h':
        return padded(time.hour(), count);
    case u'n':
        return padded(time.minute(), count);
    case u's':
        return padded(time.second(), count);
    case u'g': {
        const QString name = JapaneseEra::of(date).name;
        return count == 1 ? name.left(1) : name;
    }
    case u'e':
        return padded(JapaneseEra::of(date).year, count);
    default:
        return std::nullopt;
    }
}

} // namespace

QString FormatDateTime(const QString& pattern, const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // An unclosed quote copies the rest of the pattern, and i = end + 1 then passes the size
        // and ends the loop; the other quote character inside a quoted span is copied like any
        // text.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar letter = c.toLower();
        const qsizetype count = runLength(pattern, i);
        if (const std::optional<QString> text = expand(letter, count, dateTime, afterHour)) {
            out += *text;
            // Only an expanded run changes the flag, so literal text such as ":" keeps it and
            // "hh:mm" gives minutes; an expanded m after h clears it, so a second m run is a month
            // again.
            afterHour = letter == u'h';
        } else {
            out += pattern.mid(i, count);
        }
        i += count;
    }
    return out;
}

// An out-of-range day count converts to an invalid QDateTime, which the first overload turns into
// "".
QString FormatDateTime(const QString& pattern, double dayCount)
{
    return FormatDateTime(pattern, dateTimeFromDayCount(dayCount));
}

} // namespace rova::text
