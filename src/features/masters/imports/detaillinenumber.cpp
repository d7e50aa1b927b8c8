#include "features/masters/imports/detaillinenumber.h"

#include "controls/numerictext.h"
#include "platform/db/field.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <limits>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

/// The filter keeps every digit: a number its field cannot hold is refused, never cut.
constexpr controls::NumericTextRules kEveryDigit{
    std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), true};

/// The significant digits a floating-point field keeps of any decimal number (and shows).
constexpr int kFloatDigits = std::numeric_limits<double>::digits10;

int significantDigits(const controls::NumberParts& parts)
{
    const QString digits = parts.integer + parts.decimals;
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits[last - 1] == u'0')
        --last;
    return int(last - first);
}

template <typename Integer>
bool fitsInteger(const controls::NumberParts& parts, const QString& number)
{
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    return parts.point.isEmpty() && ok && value >= std::numeric_limits<Integer>::min()
        && value <= std::numeric_limits<Integer>::max();
}

bool fits(const db::Field& target, const QString& number)
{
    const controls::NumberParts parts = controls::SplitNumber(number);
    switch (target.dataType()) {
    case db::FieldType::Text:
        return text::cp932Length(number) <= target.size();
    case db::FieldType::Int16:
        return fitsInteger<qint16>(parts, number);
    case db::FieldType::Int32:
        return fitsInteger<qint32>(parts, number);
    default:
        return significantDigits(parts) <= kFloatDigits;
    }
}

} // namespace

QString DetailLineNumber(const db::Field& target, const QString& title, const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QString number
        = controls::StripLeadingZeros(controls::FilterNumericInput(text, kEveryDigit));
    if (number.isEmpty() || number == u"-")
        throw text::ConvertError(
            u"'"_s + text + u"' は項目 '"_s + title + u"' の数値として読めません"_s);
    if (!fits(target, number))
        throw text::ConvertError(u"'"_s + text + u"' は項目 '"_s + title + u"' に収まりません"_s);
    return number;
}

} // namespace rova::masters
