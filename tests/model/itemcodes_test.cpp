// Item codes: classification × 1000 + 1 to 999.

#include "model/itemcodes.h"
#include "model/itemsmastercreation.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace rova::model {
namespace {

// A code is its classification times 1000 plus a number. For example, 12034 is classification 12,
// number 34. Number 0 is never an item: 1000 and 91000 still report classifications 1 and 91.
// 91000 is no item, while 90999 is, and 999 falls in classification 0.
TEST(ItemCodes, AClassificationHoldsTheCodesOfItsThousand)
{
    struct Case {
        int code;
        bool isItem;
        int classification;
    };
    const Case cases[] = {
        {1001, true, 1},
        {1000, false, 1},
        {90999, true, 90},
        {91000, false, 91},
        {12000, false, 12},
        {12999, true, 12},
        {999, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isItemCode(c.code), c.isItem) << c.code;
        EXPECT_EQ(classificationOf(c.code), c.classification) << c.code;
    }
    EXPECT_EQ(numberInClassification(12034), 34);
}

TEST(ItemCodes, TheEditorAcceptsTheSelectedClassificationOrEveryItemCode)
{
    // Classification 0 stands for every item code, from 1001 to 90999. A real classification gives
    // its own 1 to 999. The block of classification 3 also includes the number 0, 3000.
    EXPECT_EQ(itemCodeRange(0).first, 1001);
    EXPECT_EQ(itemCodeRange(0).last, 90999);
    EXPECT_EQ(itemCodeRange(12).first, 12001);
    EXPECT_EQ(itemCodeRange(12).last, 12999);
    EXPECT_FALSE(itemCodeRange(12).contains(11999));
    EXPECT_EQ(classificationBlock(3).first, 3000);
    EXPECT_EQ(classificationBlock(3).last, 3999);
}

QStringList fieldNames(const db::TableDef& def)
{
    // Names are collected in order, so the comparisons below check field order as well as the
    // names.
    QStringList names;
    for (const db::FieldDef& field : def.fields)
        names << field.name;
    return names;
}

TEST(ItemsMasterCreation, MakesTheThreeEmptyTablesWithTheirIndexes)
{
    test::TempDir folder;
    db::Session session;
    CreateItemsMasterTables(session, folder.path());
    // Each table of the ItemsMaster folder must open empty, with the schema's field names and the
    // same number of indexes.
    for (const db::TableDef* def : schema::tableDefsIn(schema::TableFolder::ItemsMaster)) {
        db::Table table(session);
        table.setDatabaseName(folder.path());
        table.setTableName(def->fileName);
        table.open();
        EXPECT_TRUE(table.isEmpty()) << def->fileName.toStdString();
        EXPECT_EQ(fieldNames(table.definition()), fieldNames(*def));
        EXPECT_EQ(table.definition().indexes.size(), def->indexes.size());
    }
    const db::TableDef& items = schema::tableDef(QString::fromLatin1(schema::kItemsTable));
    EXPECT_EQ(items.fields.size(), 29);
}

TEST(ItemsMasterCreation, RestoresTheIndexesACopyLacks)
{
    test::TempDir folder;
    db::Session session;
    // A copy without its indexes: the tables as bare field lists, and no set rows.
    for (const char* name : {schema::kItemsTable, schema::kClassificationsTable}) {
        db::TableDef bare = schema::tableDef(QString::fromLatin1(name));
        bare.indexes.clear();
        db::Table table(session);
        table.setDatabaseName(folder.path());
        table.setTableName(bare.fileName);
        table.createTable(bare);
    }
    RestoreItemsMasterIndexes(session, folder.path());
    // The items table then has exactly 4 indexes, so the second call added no duplicates.
    RestoreItemsMasterIndexes(session, folder.path()); // a second time adds nothing

    db::Table items(session);
    items.setDatabaseName(folder.path());
    items.setTableName(QString::fromLatin1(schema::kItemsTable));
    items.open();
    ASSERT_EQ(items.definition().indexes.size(), 4); // fCD, ix2, ixExpCD1, ixExpCD2
    // The second index must come back case-insensitive, as the schema declares it.
    EXPECT_TRUE(items.definition().indexes[1].caseInsensitive);
    items.setIndexName(QStringLiteral("ix2"));
    db::Table sets(session);
    sets.setDatabaseName(folder.path());
    sets.setTableName(QString::fromLatin1(schema::kSetRowsTable));
    // Restoring indexes must not create the set rows table that the copy lacks.
    EXPECT_FALSE(sets.exists());
}

} // namespace
} // namespace rova::model
