#include "platform/sheet/typedentry.h"

#include <QRegularExpression>

namespace rova::sheet {

namespace {

/// An optional minus, an integer part (plain without leading zeros, or grouped by thousands)
/// and an optional fraction; one of the two parts at least.
const QRegularExpression& numberShape()
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^(-?)(0|[1-9][0-9]*|[1-9][0-9]{0,2}(?:,[0-9]{3})+)?(?:\.([0-9]+))?$)"));
    return shape;
}

/// The spreadsheet keeps 15 significant digits of a number.
constexpr int kSignificantDigits = 15;

int significantDigits(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return int(digits.size() - first);
}

/// The format that shows a number as typed: grouping as typed, the integer part's zero only
/// when typed, as many decimals as typed.
QString formatShowing(bool grouped, bool integerPart, qsizetype decimals)
{
    QString format = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!integerPart)
        format = QStringLiteral("#");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

} // namespace

TypedEntry typedEntryOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QRegularExpressionMatch match = numberShape().match(text);
    const QString integerPart = match.captured(2);
    const QString fraction = match.captured(3);
    if (!match.hasMatch() || (integerPart.isEmpty() && fraction.isEmpty()))
        return {text, {}};
    QString digits = integerPart;
    digits.remove(u',');
    const QString sign = match.captured(1);
    const double value = QString(sign + u'0' + digits + u'.' + fraction + u'0').toDouble();
    // "-0" would show as "0": it stays text, as does a number the program would round.
    if (significantDigits(digits + fraction) > kSignificantDigits || (value == 0 && !sign.isEmpty()))
        return {text, {}};
    return {value,
        formatShowing(integerPart.contains(u','), !integerPart.isEmpty(), fraction.size())};
}

} // namespace rova::sheet
