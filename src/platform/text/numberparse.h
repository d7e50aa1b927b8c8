#pragma once

#include <QString>

#include <cstdint>
#include <optional>

/// Strict text to number conversion; a text that is no number raises ConvertError with the
/// platform's message, which the application-wide handler shows.
namespace rova::text {

/// Reads a decimal number: blanks around it, an optional sign, digits with at most one "."
/// (at least one digit), an optional exponent "E" [sign] digits. No thousands separators.
/// Throws ConvertError "'text' は浮動小数点数値として正しくありません" otherwise or on overflow.
double StrToFloat(const QString& text);
/// StrToFloat without the exception: nullopt for a text that is no number.
std::optional<double> TryStrToFloat(const QString& text);

/// Reads a decimal integer: leading blanks, an optional sign, digits, within 32 bits.
/// Throws ConvertError "'text' は整数ではありません" otherwise.
int StrToInt(const QString& text);
std::optional<int> TryStrToInt(const QString& text);

/// StrToInt for 64-bit integers.
std::int64_t StrToInt64(const QString& text);
std::optional<std::int64_t> TryStrToInt64(const QString& text);

} // namespace rova::text
