// The comma text of the import and export dialogs' settings files.

#include "formats/commatext.h"

#include <gtest/gtest.h>

namespace rova::formats {
namespace {

using namespace Qt::StringLiterals;

struct SplitCase {
    QString line;
    QStringList items;
};

TEST(CommaTextTest, SplitsByTheSettingsFilesRule)
{
    const SplitCase cases[] = {
        {u""_s, {}},
        {u"a,b,c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"  a , b"_s, {u"a"_s, u"b"_s}}, // blanks around items skipped
        {u"a,,b"_s, {u"a"_s, {}, u"b"_s}}, // two commas: an empty item between
        {u"a,"_s, {u"a"_s, {}}}, // a comma at the very end adds an empty item
        {u"a, "_s, {u"a"_s}}, // not when a blank follows it
        {u"a b"_s, {u"a"_s, u"b"_s}}, // a blank ends a plain item
        {u"\"a b\",\"x,y\""_s, {u"a b"_s, u"x,y"_s}},
        {u"\"say \"\"hi\"\"\""_s, {u"say \"hi\""_s}}, // doubled quotes
        {u"\"\""_s, {QString()}},
        {u"\"open"_s, {u"open"_s}}, // no closing quote: to the end
        {u"全角　空白,x"_s, {u"全角　空白"_s, u"x"_s}}, // a full-width blank is no separator
        {u"\tx\x01,y"_s, {u"x"_s, u"y"_s}}, // control characters are blanks
        {QString::fromUtf16(u"a\0b", 3), {u"a"_s}}, // a NUL ends the text
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommaText(c.line), c.items) << c.line.toStdString();
}

TEST(CommaTextTest, JoinQuotesWhatSplittingWouldBreakAndReadsBack)
{
    EXPECT_EQ(JoinCommaText({u"a"_s, u"b"_s}), u"a,b"_s);
    EXPECT_EQ(JoinCommaText({QString()}), u"\"\""_s);
    EXPECT_EQ(JoinCommaText({}), QString());
    EXPECT_EQ(JoinCommaText({u"00-00-01 ～ 00-00-09"_s, u"\"q\""_s, u"x,y"_s}),
        u"\"00-00-01 ～ 00-00-09\",\"\"\"q\"\"\",\"x,y\""_s);
    const QStringList lists[] = {
        {u"a"_s, {}, u"c"_s},
        {u"a"_s, {}},
        {{}, u"b"_s},
        {u" lead"_s, u"tab\there"_s, u"\"_\""_s, u"全角"_s},
    };
    for (const QStringList& items : lists)
        EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items) << JoinCommaText(items).toStdString();
}

} // namespace
} // namespace rova::formats
