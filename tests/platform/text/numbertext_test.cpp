#include "platform/text/numbertext.h"

#include "platform/text/converterror.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace rova::text::test {
namespace {

QString convertErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ConvertError& error) {
        return error.message();
    }
    return {};
}

// A quantity, price or amount read from its double is decimal text as the entry control holds
// it: a small number in plain digits, never with an exponent no decimal text reads, rounded to
// the decimals its field leaves.
TEST(NumberTextForField, SmallNumbersTakePlainDigitsThatFitTheField)
{
    const struct {
        double value;
        int width;
        const char* text;
    } cases[] = {{1.25e-5, 11, "0.0000125"}, {-1.25e-5, 11, "-0.0000125"},
        {1.23456789e-7, 11, "0.000000123"}, {1e-20, 11, "0"}, {0.0001, 11, "0.0001"},
        {1.5, 11, "1.5"}, {1.25e-5, 0, "0.0000125"}};
    for (const auto& c : cases)
        EXPECT_EQ(numberTextForField(c.value, c.width), QString::fromLatin1(c.text)) << c.value;
}

// A number the general format writes with an exponent ("1E15") is no decimal text, which reads
// such a text as 0: refused as NaN is, and so are digits that fit a narrow field only with an
// exponent. Fifteen whole digits still read as themselves.
TEST(NumberTextForField, RefusesNumbersThatTakeAnExponent)
{
    const struct {
        double value;
        int width;
        const char* refusal;
    } refused[] = {{1e15, 0, "'1E15' は数値として正しくありません"},
        {-2.5e15, 20, "'-2.5E15' は数値として正しくありません"},
        {999999999999999.9, 0, "'1E15' は数値として正しくありません"},
        {1e13, 12, "'10000000000000' は 12 桁の欄に収まりません"}};
    for (const auto& c : refused) {
        const QString error = convertErrorOf([&] { numberTextForField(c.value, c.width); });
        EXPECT_EQ(error, QString::fromUtf8(c.refusal)) << c.value;
    }
    EXPECT_EQ(numberTextForField(999999999999999.0, 0), u"999999999999999"_s);
    EXPECT_EQ(numberTextForField(-123456789012345.0, 16), u"-123456789012345"_s);
}

} // namespace
} // namespace rova::text::test
