#pragma once

#include "platform/text/moneyrange.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// Number and date conversions of field values: the texts fields show and accept, the exact
/// decimal form of currency (value x 10^4) and the day count of date-times (days since
/// 1899-12-30, the fraction being the time of day).
namespace rova::db::conversions {

inline constexpr qint64 currencyScale = text::kMoneyScale;

/// "1234.5" for 12345000; no exponent, trailing zeros dropped.
QString formatCurrency(qint64 scaled);
/// An exact decimal text (blanks around it allowed; an exponent form through the float) to
/// value x 10^4, rounded half away from zero at the fifth decimal; empty when it is no number
/// or leaves the money range (text/moneyrange.h).
std::optional<qint64> parseCurrency(const QString& text);
/// A float as value x 10^4, rounded half away from zero; empty when it leaves the money range.
std::optional<qint64> currencyOfFloat(double value);
/// A float as text with up to 15 significant digits ("0", "1.5", "1234567").
QString formatFloat(double value);
std::optional<double> parseFloat(const QString& text);
/// A whole number; a text like "5.0" counts, "5.5" does not.
std::optional<qint64> parseInteger(const QString& text);
std::optional<bool> parseBoolean(const QString& text);

double toDayCount(const QDateTime& dateTime);
QDateTime fromDayCount(double days);
/// "2024/04/01", with " 9:05:00" when the time is not midnight.
QString formatDateTime(double days);
std::optional<double> parseDateTime(const QString& text);

} // namespace rova::db::conversions
