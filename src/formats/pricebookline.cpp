/*
 * Provides the line helpers shared by the price-book decoders: strict CP932 conversion that turns
 * failures into PriceBookLineError, trimming of trailing full-width spaces and of line breaks, and
 * PriceOf, which scales price text by a power of ten through ExactDecimal and Currency.
 */
#include "formats/pricebookline.h"

#include "model/currency.h"
#include "model/exactdecimal.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/numberparse.h"

namespace rova::formats {

QString PriceBookLineText(QByteArrayView line)
{
    try {
        // A conversion failure is rethrown as PriceBookLineError with the same message, so the
        // import can file the line as rejected.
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

// A plain decimal is divided exactly; only a number written with an exponent, a float's own
// notation, is read as the float it spells.
std::optional<double> PriceOf(const QString& text, int divisorPowerOfTen)
{
    std::optional<model::ExactDecimal> number = model::ExactDecimal::fromText(text);
    if (!number) {
        // Text that is not a plain decimal is tried as a float and must fit Currency; otherwise
        // there is no price.
        const std::optional<double> written = text::TryStrToFloat(text);
        const std::optional<model::Currency> money
            = written ? model::Currency::fromDouble(*written) : std::nullopt;
        if (!money)
            return std::nullopt;
        number = model::ExactDecimal(*money);
    }
    // Counts the zeros of the divisor: 100 gives 2 places, and 1 gives 0, so the number is left as
    // it is.
    int places = 0;
    for (int divisor = divisorPowerOfTen; divisor > 1; divisor /= 10)
        ++places;
    // money() gives nothing when the quotient is out of the Currency range.
    const std::optional<model::Currency> price = number->dividedByPowerOfTen(places).money();
    if (!price)
        return std::nullopt;
    return price->toDouble();
}

QByteArrayView WithoutLineBreak(QByteArrayView line)
{
    // Removes any run of trailing CR and LF, so CR LF, LF and CR all come off.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace rova::formats
