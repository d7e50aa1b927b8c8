// The largest figure of a kind is at least as wide as every figure its field holds, counted as
// the program counts room: a minus sign no wider than a digit, a comma or a point narrower.

#include "model/largestfigures.h"

#include <gtest/gtest.h>

namespace rova::model {
namespace {

int digitsOf(const QString& figure)
{
    int digits = 0;
    for (const QChar c : figure)
        digits += c.isDigit();
    return digits;
}

// A line's quantity fields hold 11 characters at three decimals: seven whole digits, or a
// minus sign and six.
TEST(LargestFigures, AQuantityIsAsWideAsEveryQuantityItsFieldHolds)
{
    const QString largest = largestFigure(FigureKind::Quantity);
    for (const char* shown : {"9,999,999.999", "-999,999.999", "1,234,567.891"}) {
        const QString figure = QString::fromLatin1(shown);
        EXPECT_GE(digitsOf(largest), digitsOf(figure)) << shown;
        EXPECT_GE(largest.size(), figure.size()) << shown;
    }
    EXPECT_EQ(leastFigureColumnWidth(FigureKind::Quantity), 13 * 6 + 6);
    EXPECT_EQ(figureColumnWidth(58, FigureKind::Quantity), 84);
    EXPECT_EQ(figureColumnWidth(120, FigureKind::Quantity), 120);
    EXPECT_EQ(leastFigureColumnWidth(FigureKind::None), 0);
}

} // namespace
} // namespace rova::model
