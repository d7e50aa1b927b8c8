/*
 * Checks that a text too long for a field named in an OverlongTextRule is handed whole to the
 * rule's callback before it is stored. The rule is built on the fixture's cursor, while editedLine
 * opens a second cursor on the same file, so the tests show the rule taking assignments made
 * through any cursor of the table. The fixture's callback records "field=text" in offered and
 * throws, so a refused text leaves the field's value and never reaches its validate handler. When
 * the callback returns, or the rule is gone, the text is cut to the field's width; a BulkAppend
 * row does not reach the callback.
 */
#include "dbfixture.h"

#include "platform/db/bulkappend.h"
#include "platform/db/field.h"
#include "platform/db/overlongtextrule.h"

#include <stdexcept>

namespace rova::db::test {
namespace {

/// A rule refusing the texts the quantity fMSu (eleven characters) cannot hold whole.
class OverlongTextRuleTest : public DbTest {
protected:
    // Members are built in declaration order, so table exists before rule takes it.
    std::unique_ptr<Table> table = openTable();
    std::unique_ptr<OverlongTextRule> rule
        = std::make_unique<OverlongTextRule>(*table, QStringList{QString::fromLatin1(fld::fMSu)},
            [this](const Field& field, const QString& text) {
                offered.push_back(field.fieldName() + u'=' + text);
                throw std::range_error("refused");
            });
    QStringList offered;
    int validated = 0;

    /// A cursor editing line ("A", 1, 1), whose quantity is "1" and name "name".
    std::unique_ptr<Table> editedLine()
    {
        // Added through the rule's own cursor with no quantity, so nothing is offered here.
        addLine(*table, QStringLiteral("A"), 1, 1, {}, QStringLiteral("name"));
        auto other = openTable();
        EXPECT_TRUE(other->findKey({"A", 1, 1}));
        other->edit();
        // "1" fits the eleven characters, so the callback is not called.
        other->field(fld::fMSu).setAsString(QStringLiteral("1"));
        other->field(fld::fMSu).events().onValidate = [this](Field&) { ++validated; };
        return other;
    }

    QString storedQuantity()
    {
        auto reader = openTable();
        EXPECT_TRUE(reader->findKey({"A", 1, 1}));
        return reader->field(fld::fMSu).asString();
    }
};

TEST_F(OverlongTextRuleTest, ATextItsFieldWouldCutIsOfferedWholeWhicheverCursorAssignsIt)
{
    auto other = editedLine();
    Field& quantity = other->field(fld::fMSu);
    EXPECT_THROW(quantity.setAsString(QStringLiteral("123456789012")), std::range_error);
    // The float is turned into the twelve-character text "899982000090", which is what the
    // callback is offered.
    EXPECT_THROW(quantity.setAsFloat(899982000090.0), std::range_error) << "a number as text";
    EXPECT_EQ(offered,
        QStringList({QStringLiteral("fMSu=123456789012"), QStringLiteral("fMSu=899982000090")}));
    EXPECT_EQ(quantity.asString(), QStringLiteral("1")) << "the field keeps its value";
    EXPECT_EQ(validated, 0) << "no handler ran for a refused text";

    // Eleven characters fit whole, and fMei has no rule, so "a longer name" is cut to ten
    // characters without an offer.
    quantity.setAsString(QStringLiteral("12345678901"));
    other->field(fld::fMei).setAsString(QStringLiteral("a longer name"));
    EXPECT_EQ(offered.size(), 2) << "a text that fits, a field without the rule";
    EXPECT_EQ(other->field(fld::fMei).asString(), QStringLiteral("a longer n"));
    other->post();
    EXPECT_EQ(storedQuantity(), QStringLiteral("12345678901"));
}

TEST_F(OverlongTextRuleTest, CheckingAnAssignmentAssignsNothing)
{
    auto other = editedLine();
    EXPECT_THROW(
        other->field(fld::fMSu).checkAssignable(QStringLiteral("123456789012")), std::range_error);
    EXPECT_NO_THROW(other->field(fld::fMSu).checkAssignable(QStringLiteral("2")));
    EXPECT_EQ(other->field(fld::fMSu).asString(), QStringLiteral("1"));
    EXPECT_EQ(validated, 0);
}

TEST_F(OverlongTextRuleTest, ARuleThatReturnsABulkAppendAndAGoneRuleLeaveTheTextCut)
{
    // This callback returns instead of throwing, so the offered text is then stored cut to eleven
    // characters.
    rule = std::make_unique<OverlongTextRule>(*table, QStringList{QString::fromLatin1(fld::fMSu)},
        [this](const Field&, const QString& text) { offered.push_back(text); });
    auto other = editedLine();
    other->field(fld::fMSu).setAsString(QStringLiteral("123456789012"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("123456789012")});
    EXPECT_EQ(other->field(fld::fMSu).asString(), QStringLiteral("12345678901"));
    other->cancel();

    // A row added and committed through BulkAppend carries a twelve-character quantity, yet
    // offered stays at one entry.
    BulkAppend append(*table);
    append.append(std::vector<Value>{
        QStringLiteral("A"), qint64(1), qint64(2), {}, {}, QStringLiteral("223456789012")});
    append.commit();
    EXPECT_EQ(offered.size(), 1) << "a bulk append is no assignment";

    // With the rule destroyed, the assignment below is cut without any callback.
    rule.reset();
    ASSERT_TRUE(other->findKey({"A", 1, 1}));
    other->edit();
    other->field(fld::fMSu).setAsString(QStringLiteral("323456789012"));
    EXPECT_EQ(other->field(fld::fMSu).asString(), QStringLiteral("32345678901"));
    EXPECT_EQ(offered.size(), 1) << "the rule went";
}

} // namespace
} // namespace rova::db::test
