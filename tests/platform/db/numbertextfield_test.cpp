// A text field that keeps a number (a labour price, a quantity, a code) never keeps a cut one:
// whichever cursor assigns it a number wider than the field, the number keeps the decimals the
// width holds, as a file read keeps them, or is refused with the field's range message.

#include "dbfixture.h"

#include "platform/db/field.h"
#include "platform/db/overlongtextrule.h"

#include <stdexcept>

namespace rova::db::test {
namespace {

/// A header shaped table: a key, a six-character labour price that holds numbers and a
/// six-character memo that does not.
TableDef pricesDef()
{
    TableDef def;
    def.fileName = QStringLiteral("Q8PRICE.DB");
    FieldDef key{QString::fromLatin1(fld::fMisNo), FieldType::Text, 12};
    FieldDef price{QString::fromLatin1(fld::fRoumu1), FieldType::Text, 6};
    price.displayLabel = QStringLiteral("労務単価A");
    // holdsNumber marks fRoumu1 as keeping numbers; fMemo has the same width of six without it, so
    // the tests can show plain text being cut where a number is rounded.
    price.holdsNumber = true;
    FieldDef memo{QString::fromLatin1(fld::fMemo), FieldType::Text, 6};
    def.fields << key << price << memo;
    def.indexes << IndexDef{QString(), {fld::fMisNo}, true};
    return def;
}

// Each test starts with row "A" posted with price "1000" and the cursor editing that row;
// validated counts the price's validate calls, so a test can check that a refused value never
// reached validation.
class NumberTextFieldTest : public DbTest {
protected:
    NumberTextFieldTest()
    {
        tablefiles::create(dir.path(), pricesDef());
        table->setDatabaseName(QStringLiteral("WORK"));
        table->setTableName(QStringLiteral("Q8PRICE.DB"));
        table->open();
        table->append();
        table->field(fld::fMisNo).setAsString(QStringLiteral("A"));
        price().setAsString(QStringLiteral("1000"));
        table->post();
        table->edit();
        // The handler is set after the setup's own assignments, so they are not counted.
        price().events().onValidate = [this](Field&) { ++validated; };
    }

    Field& price() { return table->field(fld::fRoumu1); }

    std::unique_ptr<Table> table = std::make_unique<Table>(session);
    int validated = 0;
};

// Each number keeps as many decimals as six characters hold and is rounded to them: "24628.8" has
// no room for a decimal and becomes 24629, "2462.88" keeps one as 2462.9, "-9999.96" rounds to
// -10000 (six characters), and "0.0000125" rounds to 0.
TEST_F(NumberTextFieldTest, ANumberKeepsTheDecimalsItsWidthHoldsAsAFileReadKeepsThem)
{
    const struct {
        QString given;
        const char* stored;
    } cases[] = {
        {QStringLiteral("24628.8"), "24629"},
        {QStringLiteral("2462.88"), "2462.9"},
        {QStringLiteral("-9999.96"), "-10000"},
        {QStringLiteral("99999.96"), "100000"},
        {QStringLiteral("0.0000125"), "0"},
        {QStringLiteral("123456"), "123456"},
        {QStringLiteral("1e-5"), "0"},
        {QStringLiteral("2.5E3"), "2500"},
    };
    for (const auto& c : cases) {
        price().setAsString(c.given);
        EXPECT_EQ(price().asString(), QString::fromLatin1(c.stored)) << c.given.toStdString();
    }
    // A float is rounded the same way: 333.33333 becomes "333.33", six characters.
    price().setAsFloat(333.33333);
    EXPECT_EQ(price().asString(), QStringLiteral("333.33"));
    table->field(fld::fMemo).setAsString(QStringLiteral("1234567 yen"));
    // fMemo does not hold numbers, so the text is cut to its first six characters.
    EXPECT_EQ(table->field(fld::fMemo).asString(), QStringLiteral("123456")) << "no such field";
    price().setAsString(QStringLiteral("12345678x"));
    // "12345678x" is no number, so it is cut like any text rather than refused.
    EXPECT_EQ(price().asString(), QStringLiteral("123456")) << "a text that is no number";
}

TEST_F(NumberTextFieldTest, ANumberItsWidthCannotHoldIsRefusedAndTheFieldKeepsItsValue)
{
    // The range follows the width: five digits after a minus sign, or six without one.
    const QString range = QStringLiteral(
        " は項目 '労務単価A' に適した値ではありません。-99999 から 999999 の範囲が許されます");
    // "999999.6" rounds to 1000000, seven characters, so it is refused like "1234567"; "-123456"
    // needs seven characters with its sign.
    for (const QString& given : {QStringLiteral("1234567"), QStringLiteral("999999.6"),
             QStringLiteral("-123456"), QStringLiteral("1e20")}) {
        try {
            price().setAsString(given);
            ADD_FAILURE() << given.toStdString() << " taken as "
                          << price().asString().toStdString();
        } catch (const FieldRangeError& error) {
            EXPECT_TRUE(error.message().endsWith(range)) << error.message().toStdString();
        }
        EXPECT_THROW(price().checkAssignable(given), FieldRangeError);
    }
    EXPECT_THROW(price().setAsInteger(1234567), FieldRangeError);
    EXPECT_THROW(price().setAsFloat(-100000.4), FieldRangeError);
    // After every refusal, from text, integer or float, the field still holds "1000".
    EXPECT_EQ(price().asString(), QStringLiteral("1000"));
    EXPECT_EQ(validated, 0) << "no handler ran for a refused number";
    try {
        price().setAsString(QStringLiteral("1234567"));
    } catch (const FieldRangeError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("1234567") + range);
    }
}

// An OverlongTextRule on fRoumu1 is asked before the number is rounded: its exception reaches the
// caller and the field keeps "1000".
TEST_F(NumberTextFieldTest, TheFilesRulesForOverlongTextsAnswerFirst)
{
    OverlongTextRule rule(*table, {QString::fromLatin1(fld::fRoumu1)},
        [](const Field&, const QString&) { throw std::range_error("the file's rule"); });
    EXPECT_THROW(price().setAsString(QStringLiteral("24628.8")), std::range_error);
    EXPECT_EQ(price().asString(), QStringLiteral("1000"));
}

} // namespace
} // namespace rova::db::test
