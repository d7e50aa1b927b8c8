// The items text export's settings file hinstrV6.dat.

#include "formats/itemexportsettings.h"

#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace rova::formats {
namespace {

using namespace Qt::StringLiterals;

TEST(ItemExportSettingsTest, WritesCommaTextLinesAndReadsThemBack)
{
    // Per the expected bytes below, the five scalars go on the first line in order. The rows are
    // written transposed: titles after 項目名, byte counts after ﾊﾞｲﾄ数, and field names after an
    // empty label. Each line ends in CR LF and the whole is CP932.
    const ItemExportSettings settings{u"1001"_s, u"2999"_s, 2, u"471"_s, 1,
        {{u"ｺｰﾄﾞ"_s, u"5"_s, u"fCD"_s}, {u"ﾏｽﾀ管理No."_s, u"4"_s, u"fHikCD"_s}}};
    const QByteArray bytes = WriteItemExportSettings(settings);
    EXPECT_EQ(bytes,
        text::toCp932(u"1001,2999,2,471,1\r\n項目名,ｺｰﾄﾞ,ﾏｽﾀ管理No.\r\nﾊﾞｲﾄ数,5,4\r\n"
                      u",fCD,fHikCD\r\n"_s));
    ItemExportSettings read;
    ReadItemExportSettings(bytes, read);
    EXPECT_EQ(read, settings);
}

TEST(ItemExportSettingsTest, ReadingKeepsWhatTheFileDoesNotSay)
{
    ItemExportSettings settings{u"1"_s, u"2"_s, 0, u"471"_s, 0,
        {{u"a"_s, u"1"_s, u"fCD"_s}, {u"b"_s, u"2"_s, u"fMei"_s}, {u"c"_s, u"3"_s, u"fTani"_s}}};
    // Four options only, an unknown kind: line 1 is left; the rows end after the last title.
    ReadItemExportSettings(text::toCp932(u"9,9,9,9\r\n項目名,x,\"\"\r\n"_s), settings);
    EXPECT_EQ(settings.startCode, u"1"_s);
    ASSERT_EQ(settings.rows.size(), 1);
    EXPECT_EQ(settings.rows[0], (ItemExportRow{u"x"_s, u"1"_s, u"fCD"_s}));
    // Here kind 7 and lineBreak 5 are out of range, and afterwards both read 0. The empty first
    // field does clear startCode to an empty string.
    ReadItemExportSettings(text::toCp932(u",,7,,5\r\n"_s), settings);
    EXPECT_EQ(settings.kind, 0);
    EXPECT_EQ(settings.lineBreak, 0);
    EXPECT_EQ(settings.startCode, QString());
}

} // namespace
} // namespace rova::formats
