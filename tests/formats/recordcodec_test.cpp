#include "formats/estimatecontent.h"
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
    // The buffer must be pre-sized to the full record size: encode writes into it at fixed
    // offsets.
    QByteArray record(v6::kRecordSize, '\0');
    codec.encode(row, record);
    return record;
}

// Returns the message of a ConvertError thrown by the action, or an empty string if the action
// returns normally. Other exceptions pass through.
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
    // The generation-6 line layout paired with the line field definitions, the same pairing encode
    // and decode use throughout.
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
    // One LastRecord persists across the loop, so each decode can draw on the record before it.
    // The point is that this shared state must not change any decoded value.
    RecordCodec::LastRecord last;
    for (const QByteArray& record : records) {
        Row shared = newLineRow();
        codec.decode(record, shared, last);
        Row alone = newLineRow();
        codec.decode(record, alone);
        // Streams the name so a failing line can be identified.
        EXPECT_EQ(shared, alone) << textOf(alone.value(fld::fMei)).toStdString();
    }
}

TEST(RecordCodec, ReportsTheFirstBadFieldInTableOrder)
{
    const RecordCodec codec(v6::generation6().line, lineDef());
    // Both the quantity "y" and the line code "x" are unconvertible, so two fields fail.
    Row line = lineOf(QStringLiteral("配管"), QStringLiteral("ｍ"), QStringLiteral("y"), 0);
    line.set(fld::fHinCD, QStringLiteral("x")); // the line code lies before the quantity
    // The expected text is whatever integerOf produces for "x". The comparison therefore does not
    // depend on the wording of the message.
    const QString expected = convertErrorOf([] { integerOf(QStringLiteral("x")); });
    // Guards against both sides being empty, which would let the comparison pass with no error
    // thrown at all.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(convertErrorOf([&] { encoded(codec, line); }), expected);
}
