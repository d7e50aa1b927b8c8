/*
 * Finds an item line's quantity-and-price products that overflow the money range by multiplying
 * their scaled Currency values in 128-bit integers. In that width, a product of two 64-bit values
 * cannot overflow. A product carries eight decimals, so it fits when it lies within the 64-bit
 * limits times one scale. The first pair that does not fit is returned with its two names for the
 * message.
 */
#include "model/engine/productbeyondrange.h"

#include "model/engine/linerow.h"
#include "model/figuretext.h"

#include <limits>

namespace rova::model {

namespace {

using Wide = __int128;

/// A product of two Currency values carries eight decimals.
constexpr int kProductDecimals = 8;

struct Factor {
    const char16_t* name;
    std::optional<Currency> value;
};

std::optional<Currency> fromText(const QString& text)
{
    // Surrounding blanks are trimmed first; a text Currency cannot parse gives nothing, and its
    // products are skipped.
    return Currency::fromText(QStringView(text).trimmed());
}

Wide productOf(Currency quantity, Currency price)
{
    return Wide(quantity.scaled()) * Wide(price.scaled());
}

bool fitsMoney(Wide product)
{
    // The product holds the scale twice, so the 64-bit bounds of a scaled Currency are multiplied
    // by Scale once to compare at eight decimals.
    constexpr Wide most = Wide(std::numeric_limits<std::int64_t>::max()) * Currency::Scale;
    constexpr Wide least = Wide(std::numeric_limits<std::int64_t>::min()) * Currency::Scale;
    return product >= least && product <= most;
}

} // namespace

QString ProductBeyondRange::message() const
{
    return QStringLiteral("金額 ")
        + groupedDecimalText(productOf(quantity, price), kProductDecimals) + u'（' + quantityName
        + u' ' + groupedDecimalText(quantity.scaled(), 4) + QStringLiteral(" × ") + priceName + u' '
        + groupedDecimalText(price.scaled(), 4) + QStringLiteral("）は大きすぎます");
}

std::optional<ProductBeyondRange> productBeyondMoneyRange(const LineRow& line)
{
    if (!line.isItemLine())
        return std::nullopt;
    const Factor estimate{u"見積数", fromText(line.mSu)};
    const Factor cost{u"原価数", fromText(line.gSu)};
    // The order decides which product is reported when several are too large; the unit cost is
    // checked against both quantities.
    const std::pair<Factor, Factor> products[] = {
        {estimate, {u"単価", fromText(line.mTan)}},
        {estimate, {u"税込単価", Currency::fromDouble(line.souTan)}},
        {estimate, {u"定価", Currency::fromDouble(line.teiTan)}},
        {estimate, {u"原価", fromText(line.mGen)}},
        {cost, {u"原価", fromText(line.mGen)}},
    };
    // A factor without a value skips its pair.
    for (const auto& [quantity, price] : products)
        if (quantity.value && price.value && !fitsMoney(productOf(*quantity.value, *price.value)))
            return ProductBeyondRange{QString::fromUtf16(quantity.name),
                QString::fromUtf16(price.name), *quantity.value, *price.value};
    return std::nullopt;
}

} // namespace rova::model
