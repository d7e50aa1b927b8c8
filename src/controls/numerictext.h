#pragma once

#include <QString>

/// The text rules of the number entry control (`TSaNumEdit`) that also hold where a number
/// arrives without the control: the filter of a pasted or set text, and the parts of a number.
namespace rova::controls {

/// A number's text cut into its parts: "-", the integer digits, ".", the decimals.
struct NumberParts {
    QString sign, integer, point, decimals;
};

/// A leading "-" is the sign; the text before the first "." the integer part, after it the
/// decimals.
NumberParts SplitNumber(const QString& value);
QString JoinNumber(const NumberParts& parts);

/// The half-width form of a full-width digit, minus or point (as the input method gives them);
/// any other character comes back unchanged.
QChar HalfWidthNumberCharacter(QChar c);

/// What the control keeps of a number.
struct NumericTextRules {
    int integerLength = 9;
    int decimalLength = 3;
    bool minus = true;
};

/// The filter of a pasted or set text: full-width digits, minus and point become half-width
/// and a full-width comma goes; the leading run of number characters is kept (commas dropped,
/// a point only with decimals and only once, a minus only first and only when allowed);
/// decimals beyond `decimalLength` are cut; an integer part beyond `integerLength` is cut,
/// or empties the value when a point follows it. "12abc" gives "12", "abc" nothing.
QString FilterNumericInput(const QString& text, const NumericTextRules& rules);

/// Leading zeros of the integer part go ("0" stays when nothing else remains); a value that
/// starts with "." gets a "0" in front.
QString StripLeadingZeros(const QString& text);

} // namespace rova::controls
