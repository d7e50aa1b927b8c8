#include "platform/text/numbertext.h"

#include "platform/text/converterror.h"
#include "platform/text/numberformat.h"

#include <algorithm>
#include <cmath>

namespace rova::text {

namespace {

constexpr int kMaxSignificantDigits = 15;

bool fits(const QString& text, int width)
{
    return width <= 0 || text.size() <= width;
}

[[noreturn]] void throwTooWide(const QString& text, int width)
{
    throw ConvertError(
        QStringLiteral("'%1' は %2 桁の欄に収まりません").arg(text).arg(width));
}

/// A number the general format writes with a negative exponent ("1.25E-5") in plain decimal
/// digits, as the entry control would hold it ("0.0000125"): all its significant digits, or as
/// many decimals as `width` leaves (0: no limit), rounded; "0" when none of them fits.
QString plainSmallNumber(double value, const QString& general, int width)
{
    const qsizetype mark = general.indexOf(u'E');
    const QString mantissa = general.left(mark).remove(u'-').remove(u'.');
    const int exponent = general.mid(mark + 1).toInt();
    int decimals = int(mantissa.size()) - 1 - exponent;
    if (width > 0)
        decimals = std::min(decimals, width - 2 - (value < 0 ? 1 : 0));
    if (decimals <= 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', decimals);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

/// Whether the general format writes `general` with a positive exponent ("1E15"): a number of
/// more whole digits than it shows, which no decimal text reads as itself.
bool hasPositiveExponent(const QString& general)
{
    return general.contains(u'E') && !general.contains(QLatin1String("E-"));
}

/// The general format's text of `value`, in plain digits also where it would take a negative
/// exponent: a decimal text field holds no exponent.
QString decimalFieldText(double value, int width)
{
    const QString general = FloatToStr(value);
    return general.contains(QLatin1String("E-")) ? plainSmallNumber(value, general, width)
                                                 : general;
}

} // namespace

QString numberTextForField(double value, int width)
{
    const QString general = FloatToStr(value);
    if (!std::isfinite(value) || hasPositiveExponent(general))
        throw ConvertError(QStringLiteral("'%1' は数値として正しくありません").arg(general));
    QString text = decimalFieldText(value, width);
    for (int digits = kMaxSignificantDigits - 1; !fits(text, width) && digits >= 1; --digits) {
        // QString::number is locale-independent; FloatToStr then gives the system's notation.
        const double shorter = QString::number(value, 'g', digits).toDouble();
        text = decimalFieldText(shorter, width);
    }
    if (!fits(text, width) || hasPositiveExponent(text))
        throwTooWide(general, width);
    return text;
}

QString integerTextForField(std::int64_t value, int width)
{
    const QString text = QString::number(value);
    if (!fits(text, width))
        throwTooWide(text, width);
    return text;
}

} // namespace rova::text
