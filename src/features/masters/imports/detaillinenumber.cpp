#include "features/masters/imports/detaillinenumber.h"

#include "controls/numerictext.h"
#include "model/engine/decimaltext.h"
#include "model/engine/keptlinenumbers.h"
#include "platform/db/field.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

/// The significant digits a floating-point field keeps of any decimal number (and shows).
constexpr int kFloatDigits = std::numeric_limits<double>::digits10;
/// The furthest an exponent may move the point: beyond it no field holds the number.
constexpr int kMostExponent = 64;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The half-width form of a full-width character of a number.
QChar halfWidth(QChar c)
{
    switch (c.unicode()) {
    case u'，':
        return u',';
    case u'＋':
        return u'+';
    case u'Ｅ':
        return u'E';
    case u'ｅ':
        return u'e';
    default:
        return controls::HalfWidthNumberCharacter(c);
    }
}

/// `text` with full-width digits, signs, point, comma and exponent mark in their half-width
/// forms.
QString halfWidth(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result += halfWidth(c);
    return result;
}

/// What may follow a number: nothing, or a unit or mark ("円", " 個") that holds no digit and
/// does not go on as a number would (a point, a comma, a sign, an exponent).
bool isUnitText(const QString& rest)
{
    if (rest.isEmpty())
        return true;
    if (QStringView(u".,+-eE").contains(rest.front()))
        return false;
    return std::none_of(rest.begin(), rest.end(), isAsciiDigit);
}

/// The digits of a number read from the front of a text, and where it ended.
struct ReadDigits {
    QString sign, integer, decimals;
    int exponent = 0;
    qsizetype end = 0;
};

/// Reads the exponent ("E+03", "e-5") at `at` into `read`; false when there is none.
bool readExponent(const QString& text, qsizetype at, ReadDigits& read)
{
    if (at >= text.size() || (text[at] != u'e' && text[at] != u'E'))
        return false;
    qsizetype end = at + 1;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    if (end == digitsFrom)
        return false;
    bool ok = false;
    const int exponent = text.mid(at + 1, end - at - 1).toInt(&ok);
    read.exponent = ok && std::abs(exponent) <= kMostExponent ? exponent : kMostExponent + 1;
    read.end = end;
    return true;
}

/// The number at the front of `text`: a sign, digits with commas between them, a point with
/// decimals, an exponent.
std::optional<ReadDigits> readDigits(const QString& text)
{
    ReadDigits read;
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        read.sign = text[at++] == u'-' ? u"-"_s : QString();
    for (; at < text.size() && (isAsciiDigit(text[at]) || text[at] == u','); ++at)
        if (text[at] != u',')
            read.integer += text[at];
    if (at < text.size() && text[at] == u'.')
        for (++at; at < text.size() && isAsciiDigit(text[at]); ++at)
            read.decimals += text[at];
    if (read.integer.isEmpty() && read.decimals.isEmpty())
        return std::nullopt;
    read.end = at;
    readExponent(text, at, read);
    return read;
}

/// The plain decimal text of the digits with the exponent applied: the point moved, zeros
/// added where it passes the digits.
QString plainDecimal(const ReadDigits& read)
{
    const QString digits = read.integer + read.decimals;
    const qsizetype point = read.integer.size() + read.exponent;
    QString integer, decimals;
    if (point <= 0) {
        decimals = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        integer = digits + QString(point - digits.size(), u'0');
    } else {
        integer = digits.left(point);
        decimals = digits.mid(point);
    }
    if (integer.isEmpty())
        integer = u"0"_s;
    return controls::StripLeadingZeros(
        read.sign + integer + (decimals.isEmpty() ? QString() : u"."_s + decimals));
}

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

/// `number` read as money and kept at `decimals`, rounded once from its digits (model::
/// keptLineNumber: "0.00049" keeps 0 at three, never 0.0005 and then 0.001). Empty beyond the
/// money range.
QString keptNumber(const QString& number, int decimals)
{
    const std::optional<double> kept = model::keptLineNumber(decimals, number);
    return kept ? model::decimalText(*kept) : QString();
}

} // namespace

QString DetailLineNumber(const db::Field& target, const QString& title, const QString& text,
    std::optional<int> keptDecimals)
{
    const QString trimmed = halfWidth(text.trimmed());
    if (trimmed.isEmpty())
        return {};
    const std::optional<ReadDigits> read = readDigits(trimmed);
    if (!read || !isUnitText(trimmed.mid(read->end)))
        throw text::ConvertError(
            u"'"_s + text + u"' は項目 '"_s + title + u"' の数値として読めません"_s);
    QString number = std::abs(read->exponent) > kMostExponent ? QString() : plainDecimal(*read);
    if (keptDecimals && !number.isEmpty())
        number = keptNumber(number, *keptDecimals);
    if (number.isEmpty() || !fits(target, number))
        throw text::ConvertError(u"'"_s + text + u"' は項目 '"_s + title + u"' に収まりません"_s);
    return number;
}

} // namespace rova::masters
