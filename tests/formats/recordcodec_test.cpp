#include "formats/estimatecontent.h"
#include "formats/numbertext.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "model/schema/fieldnames.h"
#include "platform/text/converterror.h"

#include <gtest/gtest.h>

namespace fld = rova::fld;

using namespace rova::formats;
using namespace Qt::StringLiterals;

namespace {

Row lineOf(const QString& name, const QString& unit, const QString& quantity, double amount)
{
    Row line = newLineRow();
    line.set(fld::fHinCD, QStringLiteral("1001"));
    line.set(fld::fMei, name);
    line.set(fld::fTani, unit);
    line.set(fld::fMSu, quantity);
    line.set(fld::fGen, amount);
    return line;
}

QByteArray encoded(const RecordCodec& codec, const Row& row)
{
    QByteArray record(v6::kRecordSize, '\0');
    codec.encode(row, record);
    return record;
}

QString convertErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rova::text::ConvertError& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(RecordCodec, LinesSharingTextsDecodeAsEachAlone)
{
    const RecordCodec codec(v6::generation6().line, lineDef());
    // Repeats, a change, a repeat of only some texts, an empty text after a filled one.
    const Row lines[] = {
        lineOf(QStringLiteral("配管"), QStringLiteral("ｍ"), QStringLiteral("1.5"), 10),
        lineOf(QStringLiteral("配管"), QStringLiteral("ｍ"), QStringLiteral("1.5"), 20),
        lineOf(QStringLiteral("継手"), QStringLiteral("個"), QStringLiteral("2"), 20),
        lineOf(QStringLiteral("継手"), QStringLiteral("ｍ"), QStringLiteral("2"), 30),
        lineOf(QString(), QStringLiteral("ｍ"), QStringLiteral("0"), 0),
    };
    std::vector<QByteArray> records;
    for (const Row& line : lines)
        records.push_back(encoded(codec, line));
    RecordCodec::LastRecord last;
    for (const QByteArray& record : records) {
        Row shared = newLineRow();
        codec.decode(record, shared, last);
        Row alone = newLineRow();
        codec.decode(record, alone);
        EXPECT_EQ(shared, alone) << textOf(alone.value(fld::fMei)).toStdString();
    }
}

TEST(RecordCodec, ReportsTheFirstBadFieldInTableOrder)
{
    const RecordCodec codec(v6::generation6().line, lineDef());
    Row line = lineOf(QStringLiteral("配管"), QStringLiteral("ｍ"), QStringLiteral("y"), 0);
    line.set(fld::fHinCD, QStringLiteral("x")); // the line code lies before the quantity
    const QString expected = convertErrorOf([] { integerOf(QStringLiteral("x")); });
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(convertErrorOf([&] { encoded(codec, line); }), expected);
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
