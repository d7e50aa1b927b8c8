// The lines of the items text files: fixed-length records, tab and CSV lines.

#include "formats/itemtextformat.h"

#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace rova::formats {
namespace {

using namespace Qt::StringLiterals;

// Two fields of 11 bytes in all: a 5-byte fCD flagged true, which the errors below treat as a
// number, and a 6-byte text fMei. With lineBreak set, CR LF takes two bytes of recordLength.
ItemTextFormat fixedFormat(int recordLength, bool lineBreak = true)
{
    return {ItemTextKind::Fixed,
        {{u"fCD"_s, u"ｺｰﾄﾞ"_s, 5, true}, {u"fMei"_s, u"品名"_s, 6, false}}, recordLength,
        lineBreak};
}

TEST(ItemTextFormatTest, FixedRecordsPadAndCutTextsToTheirBytes)
{
    // A length of 15 with a break leaves 13 bytes for data. Here that is 5 + 6 field bytes, then 2
    // spaces of padding, then CR LF.
    const ItemTextWriter writer(fixedFormat(15));
    EXPECT_EQ(writer.line({u"1001"_s, u"ab"_s}, u"1001"_s), QByteArray("1001 ab      \r\n"));
    // A name longer than its bytes is cut at the byte, also inside a character.
    EXPECT_EQ(writer.line({u"1002"_s, u"あいうx"_s}, u"1002"_s),
        QByteArray("1002 ") + text::toCp932(u"あいう") + QByteArray("  \r\n"));
    // Half-width katakana are one CP932 byte each, so seven of them are cut to six, and the record
    // still totals 15.
    EXPECT_EQ(writer.line({u"1003"_s, u"ｱｲｳｴｵｶｷ"_s}, u"1003"_s).size(), 15);
    const ItemTextWriter noBreak(fixedFormat(12, false));
    // Without a break, all 12 bytes are data: the 11 field bytes plus one space of padding.
    EXPECT_EQ(noBreak.line({u"1"_s, u"x"_s}, u"1"_s), QByteArray("1    x      "));
}

TEST(ItemTextFormatTest, FixedRecordsRefuseALongLayoutAndANumberThatDoesNotFit)
{
    EXPECT_THROW(ItemTextWriter(fixedFormat(12)), ItemTextError); // 11 bytes in 10
    EXPECT_NO_THROW(ItemTextWriter(fixedFormat(11, false)));
    // A length of 13 with a break leaves exactly the 11 field bytes. The 6-digit code will not fit
    // the 5-byte numeric field, so the writer throws instead of cutting it. The message carries
    // the second argument of line(), here 90999.
    const ItemTextWriter writer(fixedFormat(13));
    try {
        (void)writer.line({u"123456"_s, u"x"_s}, u"90999"_s);
        FAIL() << "a number was cut";
    } catch (const ItemTextError& error) {
        EXPECT_TRUE(error.message().contains(u"90999"_s)) << error.what();
    }
}

TEST(ItemTextFormatTest, DelimitedLinesKeepTheirFieldCount)
{
    ItemTextFormat tab{ItemTextKind::Tab, {{u"fCD"_s}, {u"fMei"_s}, {u"fTani"_s}}};
    // A tab, CR or LF inside a field each become one space, so "a\tb\r\nc" gives "a b  c" and the
    // line keeps its three fields. An empty last field still leaves a trailing tab.
    EXPECT_EQ(ItemTextWriter(tab).line({u"1001"_s, u"a\tb\r\nc"_s, {}}, {}),
        QByteArray("1001\ta b  c\t\r\n"));
    ItemTextFormat csv = tab;
    csv.kind = ItemTextKind::Csv;
    // A CSV field holding a comma or a quote is wrapped in quotes with each inner quote doubled.
    // The next case shows that a space alone does not cause quoting and that the text is written
    // in CP932.
    EXPECT_EQ(ItemTextWriter(csv).line({u"1001"_s, u"12,5\"x\""_s, u"m"_s}, {}),
        QByteArray("1001,\"12,5\"\"x\"\"\",m\r\n"));
    EXPECT_EQ(ItemTextWriter(csv).line({u"1"_s, u"品名"_s, u"a b"_s}, {}),
        text::toCp932(u"1,品名,a b\r\n"));
}

} // namespace
} // namespace rova::formats
