// The classification page's rules: a new code takes the items along, a delete takes them away.

#include "../itemsmasterfixture.h"

#include "features/masters/rules/classificationrules.h"
#include "model/engine/setitemmaintenance.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/databaseerror.h"
#include "support/uiscript.h"

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Fixture with classifications 3 and 5. Set 3005 has member 3999, and 5001 stands alone. The rules
// watch the classifications table and count each change through the callback.
class ClassificationRulesTest : public ItemsMasterTest {
protected:
    ClassificationRulesTest()
    {
        addClassification(3);
        addClassification(5);
        addItem(3005, u"三の五"_s, u"1"_s);
        addItem(3999, u"三の末"_s, u"2"_s);
        addSetRow(3005, 1, 3999);
        addItem(5001, u"五"_s);
        classifications.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
        classifications.setTableName(QString::fromLatin1(model::schema::kClassificationsTable));
        classifications.open();
        // Once constructed, the rules act on posts and deletes made through this table, and every
        // change increments changes.
        rules = std::make_unique<ClassificationRules>(
            classifications, session, [this] { ++changes; });
    }

    // Changing the key of an existing classification is the case that makes the rules move items.
    void recode(int from, int to)
    {
        ASSERT_TRUE(classifications.findKey({from}));
        classifications.edit();
        classifications.field(fld::fCD).setAsInteger(to);
        classifications.post();
    }

    db::Table classifications{session};
    std::unique_ptr<ClassificationRules> rules;
    int changes = 0;
};

TEST_F(ClassificationRulesTest, ANewCodeTakesTheItemsAndTheirSetRowsAlong)
{
    // The classification part of each code is replaced and the rest stays: 3005 becomes 12005 and
    // 3999 becomes 12999. The set row follows both codes.
    recode(3, 12);
    const auto moved = items();
    EXPECT_FALSE(moved.contains(3005));
    EXPECT_EQ(moved.at(12005).name, u"三の五"_s);
    EXPECT_EQ(moved.at(12999).name, u"三の末"_s);
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{12005, 1, 12999}}));
    // After the post, no code is being edited any more, and the callback has run exactly once.
    EXPECT_EQ(rules->editedCode(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ClassificationRulesTest, AnItemAtATargetCodeIsReplaced)
{
    // The existing 12005 is overwritten by the moved 3005, not kept beside it.
    addItem(12005, u"古い"_s);
    recode(3, 12);
    EXPECT_EQ(items().at(12005).name, u"三の五"_s);
}

// The replaced items' own set (12005 of 5002) and their places in sets (12007 in set 3005) go
// before the moved items take their codes; the moved rows remember their new codes.
TEST_F(ClassificationRulesTest, AReplacedItemTakesItsSetsAndMembershipsAlong)
{
    addItem(12005, u"古いｾｯﾄ"_s, u"1"_s);
    addItem(5002, u"古いｾｯﾄの部材"_s, u"2"_s);
    addSetRow(12005, 1, 5002);
    addItem(12007, u"古い部材"_s, u"2"_s);
    addSetRow(3005, 2, 12007);
    // This row names 3007, which moves onto the old 12007. Set 3005's row naming the old 12007 is
    // dropped, so this row moves up to number 2.
    addSetRow(3005, 3, 3007);
    addItem(3007, u"三の七"_s, u"2"_s);
    recode(3, 12);
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{12005, 1, 12999}, {12005, 2, 12007}}));
    EXPECT_EQ(items().at(12007).name, u"三の七"_s);
    // The old set 12005 lost its rows, so its member 5002 is no longer in any set.
    EXPECT_EQ(items().at(5002).setFlag, QString());
    model::SetItemMaintenance sets(session);
    // Every row of the moved set has original codes equal to its current ones.
    for (const model::SetRow& row : sets.rowsOfSet(12005))
        EXPECT_EQ(std::pair(row.oCD, row.oHinCD), std::pair(row.cd, row.hinCD));
}

TEST_F(ClassificationRulesTest, ACodeTakenAlreadyMovesNothing)
{
    const auto before = items();
    ASSERT_TRUE(classifications.findKey({3}));
    classifications.edit();
    classifications.field(fld::fCD).setAsInteger(5);
    // Code 5 already exists, so the post fails with a key violation. The cancel takes the table
    // out of edit, and no item has moved.
    EXPECT_THROW(classifications.post(), db::KeyViolation);
    classifications.cancel();
    EXPECT_EQ(items(), before);
}

TEST_F(ClassificationRulesTest, ANewClassificationMovesNoItem)
{
    const auto before = items();
    // Appending a classification changes no key, so no item is recoded.
    classifications.append();
    classifications.field(fld::fCD).setAsInteger(7);
    classifications.field(fld::fHinsyu).setAsInteger(100);
    classifications.post();
    EXPECT_EQ(items(), before);
}

TEST_F(ClassificationRulesTest, DeletingAClassificationDeletesItsItemsAfterTheQuestion)
{
    ASSERT_TRUE(classifications.findKey({3}));
    rova::test::UiScript ui;
    // Cancel on the question aborts the delete without an error message. All three items stay.
    ui.answer(ui::MsgResult::Cancel);
    EXPECT_THROW(classifications.deleteRecord(), db::Abort); // refused quietly
    EXPECT_EQ(ui.onlyMessage(), u"分類ｺｰﾄﾞ '3' の品名ﾏｽﾀを全て削除します。"_s);
    EXPECT_EQ(items().size(), 3u);
}

TEST_F(ClassificationRulesTest, ADeletedClassificationTakesItsSetsAlong)
{
    // 5002 is in set 3005 only. Deleting classification 3 removes 3005 and 3999, leaving 5001 and
    // 5002, and clears 5002's set flag.
    addItem(5002, u"他の部材"_s, u"2"_s);
    addSetRow(3005, 2, 5002);
    ASSERT_TRUE(classifications.findKey({3}));
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    classifications.deleteRecord();
    EXPECT_EQ(items().size(), 2u);
    EXPECT_TRUE(setRows().empty());
    EXPECT_EQ(items().at(5002).setFlag, QString());
}

} // namespace
} // namespace rova::masters::test
