#include "formats/pricebookline.h"

#include "model/currency.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/numberparse.h"

namespace rova::formats {

QString PriceBookLineText(QByteArrayView line)
{
    try {
        return text::fromCp932Strict(line);
    } catch (const text::ConvertError& error) {
        throw PriceBookLineError(error.message());
    }
}

QString TrimFullWidthSpaces(QString text)
{
    while (text.endsWith(u'\u3000'))
        text.chop(1);
    return text;
}

std::optional<double> PriceOf(const QString& text, int divisor)
{
    const std::optional<double> number = text::TryStrToFloat(text);
    if (!number)
        return std::nullopt;
    const std::optional<model::Currency> price = model::Currency::fromDouble(*number / divisor);
    if (!price)
        return std::nullopt;
    return price->toDouble();
}

QByteArrayView WithoutLineBreak(QByteArrayView line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace rova::formats
