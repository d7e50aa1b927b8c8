#include "platform/db/conversions.h"

#include <QRegularExpression>

#include <cmath>

namespace rova::db::conversions {

namespace {

const QDateTime& epoch()
{
    static const QDateTime value(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return value;
}

constexpr qint64 msPerDay = 86400000;

} // namespace

QString formatCurrency(qint64 scaled)
{
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / quint64(currencyScale));
    const quint64 fraction = magnitude % quint64(currencyScale);
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::optional<qint64> parseCurrency(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
        const auto asFloat = parseFloat(text); // exponent forms
        if (!asFloat || std::abs(*asFloat) > 9.2e14)
            return std::nullopt;
        return std::llround(*asFloat * double(currencyScale));
    }
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3) + QStringLiteral("00000");
    if (whole.size() > 14)
        return std::nullopt;
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    value = value * currencyScale + fraction.left(4).toLongLong();
    if (fraction[4] >= QLatin1Char('5'))
        ++value;
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

QString formatFloat(double value)
{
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
    if (asFloat && std::trunc(*asFloat) == *asFloat && std::abs(*asFloat) < 9.2e18)
        return qint64(*asFloat);
    return std::nullopt;
}

std::optional<bool> parseBoolean(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')) || t == QLatin1String("1"))
        return true;
    if (t.startsWith(QLatin1Char('F')) || t.startsWith(QLatin1Char('N')) || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

double toDayCount(const QDateTime& dateTime)
{
    return double(epoch().msecsTo(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC)))
        / double(msPerDay);
}

QDateTime fromDayCount(double days)
{
    return epoch().addMSecs(std::llround(days * double(msPerDay)));
}

QString formatDateTime(double days)
{
    const QDateTime dt = fromDayCount(days);
    QString text = dt.date().toString(QStringLiteral("yyyy/MM/dd"));
    if (dt.time() != QTime(0, 0))
        text += dt.time().toString(QStringLiteral(" H:mm:ss"));
    return text;
}

std::optional<double> parseDateTime(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})[/-](\\d{1,2})[/"
                       "-](\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return toDayCount(QDateTime(date, time, Qt::UTC));
}

} // namespace rova::db::conversions
