/*
 * ParseScaledNumber reads a number text with optional comma grouping into a value scaled by 10000,
 * so "1,234.5" becomes 12345000. A fifth decimal rounds half to the even neighbour: 0.00015 is 1.5
 * units, which gives 2. A text holding any other character gives 0. A text of number characters
 * that forms no number, or one too large, throws ConvertError.
 */
#include "model/parsescalednumber.h"
#include "platform/text/converterror.h"

#include <gtest/gtest.h>

using rova::model::ParseScaledNumber;
using namespace Qt::StringLiterals;

TEST(ParseScaledNumber, NumberTextsBecomeScaledNumbers)
{
    const std::pair<QString, std::int64_t> cases[] = {
        {u"1,234.5"_s, 12345000},
        {u""_s, 0},
        {u"-12"_s, -120000},
        {u"0.00005"_s, 0}, // half a unit to the even neighbour
        {u"-0.00005"_s, 0},
        {u"0.00015"_s, 2},
        {u"1,000円"_s, 0}, // foreign characters make 0
        {u"1 000"_s, 0},
        {u"１２"_s, 0},
    };
    for (const auto& [text, scaled] : cases)
        EXPECT_EQ(ParseScaledNumber(text).scaled(), scaled) << qPrintable(text);
}

TEST(ParseScaledNumber, TextsOfNumberCharactersThatAreNoNumberRaiseTheConversionError)
{
    for (const QString& text : {u"1-2"_s, u"-"_s, u"."_s, u","_s, u"1.2.3"_s})
        EXPECT_THROW(ParseScaledNumber(text), rova::text::ConvertError) << qPrintable(text);
    // Twenty digits lie beyond the 64-bit scaled range, so this throws rather than giving 0.
    EXPECT_THROW(ParseScaledNumber(u"99999999999999999999"_s), rova::text::ConvertError);
}
