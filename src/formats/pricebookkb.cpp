/*
 * Decodes the lines of 建設物価 price-book files. ChooseKBLayout and KBCsvFieldCount read the first
 * line. DecodeKBLine then applies one of four place tables to each later line, through csvArticle
 * or fixedArticle. Places count from 1, and a place of 0 (or a first byte of 0) yields an empty
 * field. Prices are divided by 100 through PriceOf.
 */
#include "formats/pricebookkb.h"

#include "formats/commatext.h"
#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

constexpr int kLongCsvFields = 12;
constexpr int kLongFixedBytes = 61;
// Prices are stored in hundredths: the text "12345" becomes 123.45.
constexpr int kPriceDivisor = 100;

/// Field positions counting from 1 (CSV fields or fixed bytes, first and last).
struct CsvPlaces {
    int code, name, spec, unit, price; ///< 0: none
};
struct Bytes {
    int first = 0, last = 0;
};
struct FixedPlaces {
    Bytes code, name, spec, unit, price;
};

constexpr CsvPlaces kCsvShort{1, 0, 0, 5, 8};
constexpr CsvPlaces kCsvLong{1, 2, 3, 7, 10};
constexpr FixedPlaces kFixedShort{{1, 10}, {}, {}, {14, 15}, {22, 32}};
// The long fixed layout takes the price from bytes 82 to 92, eleven bytes, with the name and
// specification in between.
constexpr FixedPlaces kFixedLong{{1, 10}, {11, 40}, {41, 70}, {74, 75}, {82, 92}};

[[noreturn]] void refuse(const QString& why)
{
    throw PriceBookLineError(why);
}

QString csvField(const QStringList& fields, int place)
{
    if (place == 0)
        return {};
    // A CSV line that passed the count check can still lack a field if the first line had fewer
    // fields than a place needs.
    if (place > fields.size())
        refuse(u"項目 "_s + QString::number(place) + u" がありません"_s);
    return fields[place - 1];
}

QString bytesField(QByteArrayView line, Bytes place)
{
    if (place.first == 0)
        return {};
    // The line must reach the field's last byte; a shorter line is refused rather than read in
    // part.
    if (line.size() < place.last)
        refuse(u"ﾚｺｰﾄﾞが "_s + QString::number(place.last) + u" ﾊﾞｲﾄに足りません"_s);
    // Positions are inclusive: the unit {14, 15} becomes sliced(13, 2).
    return text::fromCp932(line.sliced(place.first - 1, place.last - place.first + 1));
}

double priceOf(const QString& text)
{
    // Blanks around the price are trimmed first, so space-padded fixed fields parse.
    const std::optional<double> price = PriceOf(text.trimmed(), kPriceDivisor);
    if (!price)
        refuse(u"単価 '"_s + text + u"' が数値ではありません"_s);
    return *price;
}

PriceBookArticle csvArticle(QByteArrayView line, const CsvPlaces& places, int fieldCount)
{
    // The whole line is converted strictly before splitting, so a line with invalid CP932 bytes is
    // refused before any field is read.
    const QStringList fields = SplitCsvLine(PriceBookLineText(line));
    // The count must equal the first line's count exactly; both more and fewer fields are refused.
    if (fields.size() != fieldCount)
        refuse(u"項目数 "_s + QString::number(fields.size()) + u" が先頭行の "_s
            + QString::number(fieldCount) + u" と違います"_s);
    PriceBookArticle article;
    article.code = csvField(fields, places.code);
    article.name = csvField(fields, places.name);
    article.spec = csvField(fields, places.spec);
    article.unit = csvField(fields, places.unit);
    article.price = priceOf(csvField(fields, places.price));
    article.named = places.name != 0;
    return article;
}

PriceBookArticle fixedArticle(QByteArrayView line, const FixedPlaces& places)
{
    // Only the check matters here, and the text is discarded; the fields are then converted from
    // their own bytes.
    PriceBookLineText(line); // refuses a line that is no Shift_JIS text
    PriceBookArticle article;
    article.code = bytesField(line, places.code);
    // Trailing full-width spaces are trimmed only from the name and specification; the code and
    // unit are kept as read.
    article.name = TrimFullWidthSpaces(bytesField(line, places.name));
    article.spec = TrimFullWidthSpaces(bytesField(line, places.spec));
    article.unit = bytesField(line, places.unit);
    article.price = priceOf(bytesField(line, places.price));
    article.named = places.name.first != 0;
    return article;
}

} // namespace

KBLayout ChooseKBLayout(QByteArrayView firstLine, bool csv)
{
    if (csv)
        return KBCsvFieldCount(firstLine) < kLongCsvFields ? KBLayout::CsvShort
                                                           : KBLayout::CsvLong;
    // A first line of 60 bytes gives FixedShort, and one of 61 or more gives FixedLong.
    return firstLine.size() < kLongFixedBytes ? KBLayout::FixedShort : KBLayout::FixedLong;
}

int KBCsvFieldCount(QByteArrayView firstLine)
{
    // Uses the lenient conversion, unlike the article lines, so a bad byte in the first line does
    // not stop the count.
    return int(SplitCsvLine(text::fromCp932(firstLine)).size());
}

PriceBookArticle DecodeKBLine(QByteArrayView line, KBLayout layout, int csvFields)
{
    switch (layout) {
    case KBLayout::CsvShort:
        return csvArticle(line, kCsvShort, csvFields);
    case KBLayout::CsvLong:
        return csvArticle(line, kCsvLong, csvFields);
    case KBLayout::FixedShort:
        return fixedArticle(line, kFixedShort);
    case KBLayout::FixedLong:
        break;
    }
    // FixedLong leaves the switch and reaches this line, as would any value outside the enum.
    return fixedArticle(line, kFixedLong);
}

} // namespace rova::formats
