/*
 * Writes money values into worksheet cells with a number format chosen from the rounded value. It
 * also parses the decimal text fields of a line into money, throwing with the field's name when
 * the text is no number.
 */
#include "features/export/workbook/workbookcells.h"

#include "platform/text/numberparse.h"

#include <stdexcept>

namespace rova::exports {

// Both sections put a literal yen sign in front of the number; the negative section adds an
// escaped minus after the sign.
const QString kYenFormat = QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0");
const QString kTextFormat = QStringLiteral("@");

namespace {

/// `scaled` (four decimals) rounded half away from zero to `decimals`, still scaled.
std::int64_t roundScaled(std::int64_t scaled, int decimals)
{
    // The step is 10 to the power (4 - decimals): 0 decimals gives 10000, 1 gives 1000 and 3 gives
    // 10.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const std::int64_t half = step / 2;
    // Rounding the magnitude and then restoring the sign sends halves away from zero. For -1.25 at
    // 1 decimal, scaled is -12500, the magnitude becomes 13000, that is already a multiple of
    // 1000, and the result is -13000, which is -1.3.
    const std::int64_t magnitude = (scaled < 0 ? -scaled : scaled) + half;
    const std::int64_t rounded = magnitude - magnitude % step;
    return scaled < 0 ? -rounded : rounded;
}

QString formatFor(bool fraction, int decimals)
{
    // The third section of every format is empty, so a zero cell shows nothing.
    if (!fraction || decimals == 0)
        return QStringLiteral("#,###;-#,###;");
    const QString places(decimals, u'#');
    return QStringLiteral("#,###.%1;-#,###.%1;").arg(places);
}

} // namespace

void setPatternedNumber(
    sheet::Worksheet& sheet, sheet::CellRef cell, model::Currency value, int decimals)
{
    const std::int64_t rounded = roundScaled(value.scaled(), decimals);
    // The format is chosen from the rounded value, not from decimals. For example, 2.0004 at 3
    // decimals rounds to a whole unit and gets the integer format.
    const bool fraction = rounded % model::Currency::Scale != 0;
    sheet.setNumber(cell, model::Currency::fromScaled(rounded).toDouble());
    sheet.setNumberFormat({cell, cell}, formatFor(fraction, decimals));
    // A number wider than its column shows smaller, never as "###".
    sheet.setShrinkToFit({cell, cell});
}

model::Currency decimalOf(const QString& text, const QString& what)
{
    const QString trimmed = text.trimmed();
    // A blank or all-space text reads as a default Currency, with no error.
    if (trimmed.isEmpty())
        return {};
    const std::optional<double> number = text::TryStrToFloat(trimmed);
    // A text that TryStrToFloat accepts but fromDouble rejects also ends in the exception.
    const std::optional<model::Currency> money =
        number ? model::Currency::fromDouble(*number) : std::nullopt;
    if (!money)
        throw std::runtime_error(
            QStringLiteral("'%1' は有効な数値ではありません。(%2)").arg(trimmed, what).toStdString());
    return *money;
}

} // namespace rova::exports
