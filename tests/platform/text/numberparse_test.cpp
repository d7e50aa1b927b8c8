/*
 * Tests the text-to-number parsers. StrToFloat and StrToInt throw ConvertError on bad text, while
 * TryStrToFloat and TryStrToInt return an empty optional for the same inputs. conversionMessage
 * runs a conversion and returns its error message, so refusal messages can be compared exactly.
 */
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"

#include <gtest/gtest.h>

using namespace rova::text;

namespace {

// Returns "no error" when nothing throws, so a conversion that wrongly succeeds fails the
// comparison with a readable value.
template <typename Conversion> QString conversionMessage(Conversion conversion)
{
    try {
        conversion();
    } catch (const ConvertError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace

// Surrounding blanks, a leading sign, no digits before or after the point, exponents and leading
// zeros are all accepted.
TEST(StrToFloat, ReadsDecimalNumbers)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0},
        {"1.5", 1.5},
        {"-2", -2},
        {"+3", 3},
        {" 12.25 ", 12.25},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"-1.5e+2", -150},
        {"007", 7},
        {"0.1", 0.1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StrToFloat, RefusesTextsThatAreNoNumber)
{
    // Thousands separators, full-width digits, hex and an exponent beyond the double range
    // ("1e999") are all refused.
    for (const char16_t* text : {u"", u" ", u"abc", u"1,000", u"1.2.3", u"-", u".", u"1-2", u"1e",
             u"1e+", u"12a", u"１２", u"--1", u"1e999", u"0x10"}) {
        const QString input = QString::fromUtf16(text);
        EXPECT_FALSE(TryStrToFloat(input).has_value()) << input.toStdString();
        EXPECT_THROW(StrToFloat(input), ConvertError) << input.toStdString();
    }
    EXPECT_EQ(conversionMessage([] { StrToFloat(QStringLiteral("abc")); }),
        QStringLiteral("'abc' は浮動小数点数値として正しくありません"));
}

TEST(StrToInt, ReadsAndRefusesIntegers)
{
    EXPECT_EQ(StrToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral("  -42")), -42);
    EXPECT_EQ(StrToInt(QStringLiteral("+7")), 7);
    EXPECT_EQ(StrToInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(StrToInt64(QStringLiteral("9000000000")), 9000000000LL);
    // Leading blanks are accepted (" -42" above) but a trailing one is not. 2147483648 is one past
    // the 32-bit maximum, which StrToInt64 would still take.
    for (const char16_t* text :
        {u"", u"-", u"1.5", u"12 ", u"abc", u"1e3", u"2147483648", u"+-1", u"９"}) {
        const QString input = QString::fromUtf16(text);
        EXPECT_FALSE(TryStrToInt(input).has_value()) << input.toStdString();
        EXPECT_THROW(StrToInt(input), ConvertError) << input.toStdString();
    }
    EXPECT_EQ(conversionMessage([] { StrToInt(QStringLiteral("1.5")); }),
        QStringLiteral("'1.5' は整数ではありません"));
}
