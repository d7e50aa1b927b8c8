/*
 * Wraps one line of the price book CSV. The constructor converts and splits the line once, and
 * each accessor reads a field by its place counted from 1. It throws PriceBookLineError when a
 * field is missing or the price is not a number.
 */
#include "formats/pricebooksk.h"

#include "formats/commatext.h"
#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

} // namespace

SKLine::SKLine(QByteArrayView line)
    : fields_(SplitCsvLine(PriceBookLineText(line)))
{
}

const QString& SKLine::field(int place) const
{
    // Place 1 maps to index 0. A line of 19 fields accepts places 1 to 19 and throws for 0 or 20.
    if (place < 1 || place > fields_.size())
        throw PriceBookLineError(u"項目 "_s + QString::number(place) + u" がありません"_s);
    return fields_[place - 1];
}

double SKLine::price() const
{
    const std::optional<double> price = PriceOf(field(7).trimmed(), 1);
    if (!price)
        throw PriceBookLineError(u"単価 '"_s + field(7) + u"' が数値ではありません"_s);
    return *price;
}

PriceBookArticle SKLine::article() const
{
    PriceBookArticle article;
    article.key = key();
    article.code = code();
    article.name = field(4);
    article.spec = field(5);
    article.unit = field(6);
    article.price = price();
    article.region = field(10);
    article.named = true;
    return article;
}

} // namespace rova::formats
