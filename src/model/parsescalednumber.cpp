#include "model/parsescalednumber.h"

#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"

#include <algorithm>

namespace rova::model {

namespace {

bool isNumberCharacter(QChar c)
{
    return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

} // namespace

Currency ParseScaledNumber(const QString& text)
{
    QString plain = text.isEmpty() ? QStringLiteral("0") : text;
    plain.remove(u',');
    if (!std::all_of(plain.cbegin(), plain.cend(), isNumberCharacter))
        return Currency();
    // Read as the decimal it is written as, so that halves stay exact halves.
    if (const std::optional<Currency> scaled = Currency::fromText(plain))
        return *scaled;
    text::StrToFloat(plain); // raises the platform's error for a text that is no number
    throw text::ConvertError(QStringLiteral("'%1' は範囲外の数値です").arg(text));
}

} // namespace rova::model
