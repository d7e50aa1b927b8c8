/*
 * Converts field values between the texts fields show, currency scaled by currencyScale, floats
 * and day counts. Each parser returns an empty optional rather than throwing. Date-times are read
 * and written against a UTC epoch, so the day count never takes in a time-zone offset.
 */
#include "platform/db/conversions.h"

#include "platform/text/moneyrange.h"

#include <QRegularExpression>

#include <cmath>

namespace rova::db::conversions {

namespace {

const QDateTime& epoch()
{
    // Day 0 of every day count. For example, 1899-12-31 00:00 is 1.0 and 1900-01-01 12:00 is 2.5.
    static const QDateTime value(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return value;
}

constexpr qint64 msPerDay = 86400000;

} // namespace

QString formatCurrency(qint64 scaled)
{
    return text::moneyText(scaled);
}

std::optional<qint64> parseCurrency(const QString& text)
{
    const QStringView plain = QStringView(text).trimmed();
    if (const auto scaled = text::scaledMoneyOfText(plain, text::MoneyHalf::AwayFromZero))
        return *scaled;
    // The untrimmed text is passed on because parseFloat trims it itself.
    if (const auto asFloat = parseFloat(text)) // exponent forms
        return currencyOfFloat(*asFloat);
    return std::nullopt;
}

std::optional<qint64> currencyOfFloat(double value)
{
    return text::scaledMoneyOf(value, text::MoneyHalf::AwayFromZero);
}

QString formatFloat(double value)
{
    // -0.0 also compares equal to 0, so it prints as "0" and not with a sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

std::optional<double> parseFloat(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (ok)
        return value;
    const auto asFloat = parseFloat(text);
    // "5.0" fails toLongLong but comes back here as 5, while "5.5" is refused. The bound keeps the
    // cast below the qint64 maximum of about 9.22e18.
    if (asFloat && std::trunc(*asFloat) == *asFloat && std::abs(*asFloat) < 9.2e18)
        return qint64(*asFloat);
    return std::nullopt;
}

std::optional<bool> parseBoolean(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    // Only the first letter counts: "YES", "yes" and "True" give true, and "No" gives false.
    // Digits must be exactly "1" or "0", so "2" is empty.
    if (t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')) || t == QLatin1String("1"))
        return true;
    if (t.startsWith(QLatin1Char('F')) || t.startsWith(QLatin1Char('N')) || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

double toDayCount(const QDateTime& dateTime)
{
    // The input's own zone is dropped: its wall-clock date and time are read again as UTC.
    return double(epoch().msecsTo(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC)))
        / double(msPerDay);
}

QDateTime fromDayCount(double days)
{
    // The count is rounded to the nearest millisecond, so 0.375 becomes 09:00:00 exactly.
    return epoch().addMSecs(std::llround(days * double(msPerDay)));
}

QString formatDateTime(double days)
{
    const QDateTime dt = fromDayCount(days);
    QString text = dt.date().toString(QStringLiteral("yyyy/MM/dd"));
    // A midnight value prints the date alone, and 0.375 prints "1899/12/30 9:00:00".
    if (dt.time() != QTime(0, 0))
        text += dt.time().toString(QStringLiteral(" H:mm:ss"));
    return text;
}

std::optional<double> parseDateTime(const QString& text)
{
    // Either "/" or "-" separates the date parts, and seconds are optional. An empty time capture
    // converts to 0, so a date alone means midnight.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})[/-](\\d{1,2})[/"
                       "-](\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // A date such as 2024/02/30 matches the pattern but is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return toDayCount(QDateTime(date, time, Qt::UTC));
}

} // namespace rova::db::conversions
