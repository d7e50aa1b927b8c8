/*
 * Formats numbers as text for fixed-width fields, rounding a real to fewer significant digits
 * until it fits and throwing ConvertError when nothing fits.
 */
#include "formats/numbertext.h"

#include "platform/text/converterror.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace rova::formats {

namespace {

constexpr int kMaxSignificantDigits = 15;

bool fits(const QString& text, int width)
{
    // A width of zero or less means no limit.
    return width <= 0 || text.size() <= width;
}

[[noreturn]] void throwTooWide(const QString& text, int width)
{
    throw text::ConvertError(
        QStringLiteral("'%1' は %2 桁の欄に収まりません").arg(text).arg(width));
}

} // namespace

QString numberTextForField(double value, int width)
{
    if (!std::isfinite(value))
        throw text::ConvertError(
            QStringLiteral("'%1' は数値として正しくありません").arg(text::FloatToStr(value)));
    QString text = text::FloatToStr(value);
    // Each pass rounds to one digit fewer, from 14 down to 1; for 3.14159265 and width 5, the pass
    // with 4 digits gives 3.142.
    for (int digits = kMaxSignificantDigits - 1; !fits(text, width) && digits >= 1; --digits) {
        // QString::number is locale-independent; FloatToStr then gives the system's notation.
        const double shorter = QString::number(value, 'g', digits).toDouble();
        text = text::FloatToStr(shorter);
    }
    if (!fits(text, width))
        throwTooWide(text::FloatToStr(value), width);
    return text;
}

QString integerTextForField(std::int64_t value, int width)
{
    const QString text = QString::number(value);
    if (!fits(text, width))
        throwTooWide(text, width);
    return text;
}

} // namespace rova::formats
