// Every reader of a money figure in the data layer holds the one money range: a currency field,
// a decimal text read as currency and a float read as currency take each figure from the
// largest to the smallest money and refuse the next one, never reading another number.

#include "dbfixture.h"

#include "platform/db/conversions.h"
#include "platform/text/moneyrange.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace rova::db::test {
namespace {

struct MoneyText {
    const char* text;
    std::optional<qint64> scaled; ///< empty: beyond the money range
};

const MoneyText kEdges[] = {
    {"646243190190424", 6462431901904240000}, // an amount of fifteen digits, as a line keeps it
    {"922337203685477.5807", text::kMaxScaledMoney},
    {"-922337203685477.5808", text::kMinScaledMoney},
    {" 922337203685477.58074 ", text::kMaxScaledMoney}, // rounded at the fifth decimal
    {"9.22e14", 9220000000000000000},
    {"922337203685477.5808", std::nullopt},
    {"922337203685477.58075", std::nullopt}, // rounds up beyond the range
    {"9223372036854775", std::nullopt}, // one digit more
    {"-922337203685477.5809", std::nullopt},
    {"9.3e14", std::nullopt},
};

TEST_F(DbTest, EveryCurrencyReaderTakesTheWholeMoneyRange)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    t->edit();
    for (const MoneyText& c : kEdges) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(conversions::parseCurrency(text), c.scaled);
        t->field(fld::fKin).setAsCurrency(1);
        t->field(fld::fMemo).setAsString(text); // a decimal text, as a line's amount
        if (c.scaled) {
            t->field(fld::fKin).setAsString(text);
            EXPECT_EQ(t->field(fld::fKin).asCurrency(), *c.scaled);
            EXPECT_EQ(t->field(fld::fMemo).asCurrency(), *c.scaled);
        } else {
            EXPECT_THROW(t->field(fld::fKin).setAsString(text), ConversionError);
            EXPECT_EQ(t->field(fld::fKin).asCurrency(), 1) << "the old value stays";
            EXPECT_THROW(t->field(fld::fMemo).asCurrency(), ConversionError);
        }
    }
}

// A float is money up to the largest double within the range; one beyond it is refused, never
// read or stored as another number (the nearest 64-bit integer it has none of).
TEST_F(DbTest, AFloatBeyondTheMoneyRangeIsNoCurrency)
{
    const double beyond = std::nextafter(text::kMaxMoneyFloat, 1e300);
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    t->edit();
    constexpr qint64 kLargest = 9223372036854775000;
    for (const auto& [figure, scaled] :
        {std::pair{text::kMaxMoneyFloat, kLargest}, std::pair{-text::kMaxMoneyFloat, -kLargest}}) {
        t->field(fld::fKin).setAsFloat(figure);
        EXPECT_EQ(t->field(fld::fKin).asCurrency(), scaled);
        t->field(fld::fKake).setAsFloat(figure);
        EXPECT_EQ(t->field(fld::fKake).asCurrency(), scaled);
    }
    for (const double figure : {beyond, -beyond, 1e20}) {
        SCOPED_TRACE(figure);
        EXPECT_THROW(t->field(fld::fKin).setAsFloat(figure), FieldRangeError);
        EXPECT_EQ(t->field(fld::fKin).asFloat(), -text::kMaxMoneyFloat) << "the old value stays";
        t->field(fld::fKake).setAsFloat(figure);
        EXPECT_THROW(t->field(fld::fKake).asCurrency(), ConversionError);
    }
}

// A field declared to keep money refuses a figure beyond the range wherever it is assigned,
// naming the range as it is.
TEST_F(DbTest, AMoneyFieldRefusesAFigureBeyondTheRangeWithTheRangeMessage)
{
    TableDef def;
    def.fileName = QStringLiteral("Q8MONEY.DB");
    FieldDef key{QStringLiteral("fCD"), FieldType::Int32};
    FieldDef price{QStringLiteral("fTanka"), FieldType::Float};
    price.displayLabel = QStringLiteral("単価");
    price.minValue = -text::kMaxMoneyFloat;
    price.maxValue = text::kMaxMoneyFloat;
    def.fields << key << price;
    def.indexes << IndexDef{QString(), {QStringLiteral("fCD")}, true};
    tablefiles::create(dir.path(), def);
    Table t(session);
    t.setDatabaseName(QStringLiteral("WORK"));
    t.setTableName(def.fileName);
    t.open();
    t.append();
    t.field(QStringLiteral("fTanka")).setAsString(QStringLiteral("-922337203685477.5"));
    try {
        t.field(QStringLiteral("fTanka")).setAsString(QStringLiteral("922337203685477.625"));
        ADD_FAILURE() << "taken";
    } catch (const FieldRangeError& error) {
        EXPECT_EQ(error.message(),
            QStringLiteral("922337203685477.625 は項目 '単価' に適した値ではありません。"
                           "-922337203685477.5 から 922337203685477.5 の範囲が許されます"));
    }
    EXPECT_EQ(t.field(QStringLiteral("fTanka")).asCurrency(), -9223372036854775000);
}

} // namespace
} // namespace rova::db::test
