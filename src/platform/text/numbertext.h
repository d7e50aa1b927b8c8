#pragma once

#include <QString>

#include <cstdint>

/// Numbers stored into the decimal-text fields of the work tables (quantities, prices, codes).
namespace rova::text {

/// `value` as the system writes numbers (general format, C locale), with as many significant
/// digits as fit in `width` characters (0: no limit), so a long number loses digits instead of
/// being cut into another value. A small number is written in plain digits, as typed into the
/// entry control ("0.0000125", never "1.25E-5", which no decimal text reads), rounded to the
/// decimals the width leaves. Throws text::ConvertError when not even one digit fits or the
/// digits that fit would need an exponent, and for NaN, infinity and numbers of 1E15 or more
/// (the general format writes them with an exponent, "1E15", which no decimal text reads as
/// the number), which are no number a quantity or price can hold.
QString numberTextForField(double value, int width);

/// `value` in plain decimal digits; throws text::ConvertError when it is wider than `width`
/// characters (0: no limit).
QString integerTextForField(std::int64_t value, int width);

} // namespace rova::text
