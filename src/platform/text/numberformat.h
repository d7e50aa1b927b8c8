#pragma once

#include <QString>
#include <QStringView>

/// Number to text the way the system always showed and stored numbers.
namespace rova::text {

/// The general format: at most 15 significant digits, no trailing zeros, plain notation for
/// magnitudes from 0.0001 up to 15 integer digits and "1.5E20" / "1E-5" style beyond
/// (0 -> "0", 1.5 -> "1.5", -2 -> "-2"). "INF", "-INF" and "NAN" for values that are not finite.
QString FloatToStr(double value);

/// Formats `value` with a pattern of up to three sections positive;negative;zero. In a section
/// "0" is a required digit, "#" an optional one, "." the decimal point, "," (anywhere) asks for
/// thousands separators; quoted texts and other characters are copied. The value is rounded half
/// away from zero on its decimal digits to the digits the section can show; a value that rounds
/// to zero uses the zero section and never shows a minus sign. The negative section shows the
/// magnitude (its own characters give any sign); an empty or missing negative or zero section
/// falls back to the positive one, which then gets a leading "-" for negative values.
/// An empty pattern gives FloatToStr(value).
QString FormatFloat(const QString& pattern, double value);

/// FormatFloat for the plain decimal text `number` ("-12", "68722784341730.9922"), rounded on
/// the digits as written, so that every digit of a figure wider than a double holds shows
/// exactly. A text that is no plain decimal, or an empty pattern, gives `number` itself.
QString FormatDecimal(const QString& pattern, QStringView number);

} // namespace rova::text
