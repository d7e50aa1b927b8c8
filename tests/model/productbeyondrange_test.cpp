// The products behind an item line's amounts, checked exactly against the money range before a
// command writes them: which product is named and how.

#include "model/engine/linerow.h"
#include "model/engine/productbeyondrange.h"

#include <gtest/gtest.h>

namespace rova::model {
namespace {

LineRow itemLine(const char* quantity, const char* price)
{
    // Code 1001 makes this an item line. Both quantities are the same text, and the cost is 0, so
    // only the quantity and price product can exceed the range.
    LineRow line;
    line.hinCD = QStringLiteral("1001");
    line.mSu = QString::fromLatin1(quantity);
    line.gSu = QString::fromLatin1(quantity);
    line.mTan = QString::fromLatin1(price);
    line.mGen = QStringLiteral("0");
    return line;
}

std::string named(const LineRow& line)
{
    // Returns the message naming the product, or "fits" when every product is within the range.
    const auto beyond = productBeyondMoneyRange(line);
    return beyond ? beyond->message().toStdString() : "fits";
}

TEST(ProductBeyondRange, NamesTheFirstProductBeyondTheMoneyRangeExactly)
{
    // The largest amount is 922,337,203,685,477.5807, the 64-bit maximum scaled by 10000.
    // Multiplying 100000 by 9223372036.8547 gives 922,337,203,685,470, which fits. One more in the
    // last price decimal gives 922,337,203,685,480, which is beyond it and named digit for digit.
    EXPECT_EQ(named(itemLine("100000", "9223372036.8547")), "fits");
    EXPECT_EQ(named(itemLine("100000", "9223372036.8548")),
        "金額 922,337,203,685,480（見積数 100,000 × 単価 9,223,372,036.8548）は大きすぎます");
    EXPECT_EQ(named(itemLine("100000", "9999999999")),
        "金額 999,999,999,900,000（見積数 100,000 × 単価 9,999,999,999）は大きすぎます");
    EXPECT_EQ(named(itemLine("-99999999999", "9999999999.9")),
        "金額 -999,999,999,980,000,000,000.1（見積数 -99,999,999,999 × 単価 9,999,999,999.9）"
        "は大きすぎます");
    // 0.0001 times 99999999999999 is 9,999,999,999.9999, well within the range.
    EXPECT_EQ(named(itemLine("0.0001", "99999999999999")), "fits");

    LineRow taxIncluded = itemLine("100000", "1000");
    // Tax-included and list prices are doubles. They are also multiplied by the quantity and named
    // by their own labels when the product exceeds the range.
    taxIncluded.souTan = 1e10;
    EXPECT_EQ(named(taxIncluded),
        "金額 1,000,000,000,000,000（見積数 100,000 × 税込単価 10,000,000,000）は大きすぎます");
    LineRow listPrice = itemLine("100000", "1000");
    listPrice.teiTan = 1e10;
    EXPECT_EQ(named(listPrice),
        "金額 1,000,000,000,000,000（見積数 100,000 × 定価 10,000,000,000）は大きすぎます");
    // The cost follows either quantity, as the settings say: both must fit.
    LineRow cost = itemLine("1", "1000");
    // The cost is multiplied by the cost quantity gSu, so a cost line can overflow while the
    // estimate product fits.
    cost.gSu = QStringLiteral("100000");
    cost.mGen = QStringLiteral("10000000000");
    EXPECT_EQ(named(cost),
        "金額 1,000,000,000,000,000（原価数 100,000 × 原価 10,000,000,000）は大きすぎます");

    LineRow subtotal = itemLine("100000", "9999999999");
    // With code 91001 the line is no item line, so even an overflowing product is not checked.
    subtotal.hinCD = QStringLiteral("91001");
    EXPECT_EQ(named(subtotal), "fits") << "a special line's amounts come from its range";
}

} // namespace
} // namespace rova::model
