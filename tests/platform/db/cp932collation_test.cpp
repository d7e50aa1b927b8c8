// The order of case-insensitive indexes: CP932 bytes, single-byte letters without case.

#include "dbfixture.h"

#include "platform/db/cp932collation.h"
#include "platform/text/cp932.h"

namespace rova::db::test {
namespace {

int compare(const char* a, const char* b)
{
    return cp932collation::compareCp932(
        text::toCp932(QString::fromUtf8(a)), text::toCp932(QString::fromUtf8(b)));
}

TEST(Cp932Collation, ComparesCp932BytesWithSingleByteLettersWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"a", "B", -1},
        {"AB", "ab1", -1},
        {"_", "a", 1}, // '_' (0x5F) after the letters folded to capitals
        {"亜", "ｱ", -1}, // 0x88 0x9F before the half-width 0xB1
        {"ｱ", "堯", -1}, // 0xB1 before the lead byte 0xEA
        {"ヂ", "ア", 1}, // 0x83 0x61 is no "a": a second byte is never folded
        {"ａ", "Ａ", 1}, // full-width letters keep their case
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int result = compare(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.a << " : " << c.b;
    }
}

TEST_F(DbTest, ACaseInsensitiveIndexOrdersByCp932)
{
    auto t = openTable("IXName");
    int gyo = 0;
    for (const char* name : {"堯", "ｱ", "ヂ", "ア", "亜", "b", "A"})
        addLine(*t, "A", 0, ++gyo, {}, QString::fromUtf8(name));
    QStringList names;
    for (t->first(); !t->eof(); t->next())
        names << t->field(fld::fMei).asString();
    EXPECT_EQ(names, (QStringList{"A", "b", "ア", "ヂ", "亜", "ｱ", "堯"}));
    t->findNearest({QStringLiteral("B")});
    EXPECT_EQ(t->field(fld::fMei).asString(), "b");
}

} // namespace
} // namespace rova::db::test
