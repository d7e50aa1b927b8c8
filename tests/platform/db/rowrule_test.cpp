/*
 * Checks that a RowRule on rows whose fMisNo is "A" runs on every post of such a row from any
 * cursor. It does not run for other keys, for bulk appends, for posts made while
 * Table::RowRulesHeld lives, or once the rule is destroyed. It runs after beforePost without
 * firing field handlers, and a throw from it refuses the post.
 */
#include "dbfixture.h"

#include "platform/db/abort.h"
#include "platform/db/bulkappend.h"
#include "platform/db/field.h"
#include "platform/db/rowrule.h"

namespace rova::db::test {
namespace {

/// A rule on the rows of estimate A that writes the name's length into fKake.
class RowRuleTest : public DbTest {
protected:
    std::unique_ptr<Table> table = openTable();
    std::unique_ptr<RowRule> rule = std::make_unique<RowRule>(*table,
        QString::fromLatin1(fld::fMisNo), QStringLiteral("A"), [this](Table& row) {
            ++applied;
            // The rule stores the character count of fMei in fKake, so a name "abc" reads back as
            // 3.
            row.field(fld::fKake).setAsFloat(row.field(fld::fMei).asString().size());
        });
    int applied = 0;

    // Reads through a fresh cursor, so the value is what was stored, not what the fixture's cursor
    // holds; the key is fMisNo, fKouNo 1 and the line number.
    double kakeOf(const char* key, int gyoNo)
    {
        auto reader = openTable();
        EXPECT_TRUE(reader->findKey({key, 1, gyoNo}));
        return reader->field(fld::fKake).asFloat();
    }
};

TEST_F(RowRuleTest, EveryPostOfARowOfItsKeyPassesItWhicheverCursorPosts)
{
    addLine(*table, "A", 1, 1, {}, QStringLiteral("abc"));
    addLine(*table, "B", 1, 1, {}, QStringLiteral("abc"));
    EXPECT_EQ(kakeOf("A", 1), 3) << "a new row";
    EXPECT_EQ(kakeOf("B", 1), 0) << "another key";

    auto other = openTable();
    ASSERT_TRUE(other->findKey({"A", 1, 1}));
    other->edit();
    other->field(fld::fMei).setAsString(QStringLiteral("abcdef"));
    other->post();
    EXPECT_EQ(kakeOf("A", 1), 6) << "a changed row, through another cursor";
    // Two runs: one for the new A row and one for its edit; the B row did not count.
    EXPECT_EQ(applied, 2);

    BulkAppend append(*table);
    append.append(std::vector<Value>{QStringLiteral("A"), qint64(1), qint64(2), {},
        QStringLiteral("ab")});
    append.commit();
    // The rule would have written 2 for "ab", so 0 shows it did not run.
    EXPECT_EQ(kakeOf("A", 2), 0) << "a bulk write is no post";

    ASSERT_TRUE(other->findKey({"A", 1, 2}));
    {
        // While held lives, posts through other skip the rules; leaving the block releases them.
        const Table::RowRulesHeld held(*other);
        other->edit();
        other->field(fld::fMei).setAsString(QStringLiteral("abcd"));
        other->post();
    }
    EXPECT_EQ(kakeOf("A", 2), 0) << "a post of a cursor holding the rules";
    EXPECT_EQ(applied, 2);

    rule.reset();
    ASSERT_TRUE(other->findKey({"A", 1, 1}));
    other->edit();
    other->field(fld::fMei).setAsString(QStringLiteral("x"));
    other->post();
    // A running rule would give 1 for "x", so the old 6 shows it is gone.
    EXPECT_EQ(kakeOf("A", 1), 6) << "the rule went";
}

TEST_F(RowRuleTest, TheRuleRunsAfterBeforePostWithTheFieldsHandlersQuiet)
{
    int validated = 0;
    // Zero validations of fKake, which the rule assigns, show that the rule's write fires no field
    // handler.
    table->field(fld::fKake).events().onValidate = [&](Field&) { ++validated; };
    table->events().beforePost
        = [](Table& row) { row.field(fld::fMei).setAsString(QStringLiteral("abcd")); };
    addLine(*table, "A", 1, 1);
    EXPECT_EQ(kakeOf("A", 1), 4) << "the name BeforePost gave";
    EXPECT_EQ(validated, 0);
}

TEST_F(RowRuleTest, AnExceptionFromTheRuleRefusesThePost)
{
    rule = std::make_unique<RowRule>(*table, QString::fromLatin1(fld::fMisNo),
        QStringLiteral("A"), [](Table&) { throw Abort(); });
    table->append();
    table->field(fld::fMisNo).setAsString(QStringLiteral("A"));
    table->field(fld::fKouNo).setAsInteger(1);
    table->field(fld::fGyoNo).setAsInteger(1);
    // The cursor stays in its edit after the refused post, so cancel is still needed, and no row
    // reaches the file.
    EXPECT_THROW(table->post(), Abort);
    EXPECT_TRUE(table->isEditing());
    table->cancel();
    auto reader = openTable();
    EXPECT_FALSE(reader->findKey({"A", 1, 1}));
}

} // namespace
} // namespace rova::db::test
