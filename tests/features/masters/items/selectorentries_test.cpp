// The entries of the items page's classification and master selectors.

#include "features/masters/items/selectorentries.h"

#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// A classification table, with the extra name field fMei2 when asked.
std::unique_ptr<db::Table> classifications(
    db::Session& session, const QString& folder, bool withSecondName)
{
    // The schema's classification table definition, optionally with a 60-character text field
    // fMei2 added, is created in `folder` and opened.
    db::TableDef def
        = model::schema::tableDef(QString::fromLatin1(model::schema::kClassificationsTable));
    if (withSecondName)
        def.fields << db::FieldDef{QString::fromLatin1(fld::fMei2), db::FieldType::Text, 60};
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(folder);
    table->setTableName(def.fileName);
    table->createTable(def);
    table->open();
    for (const auto& [code, name, second] :
        {std::tuple{3, u"配管"_s, u"配管材料"_s}, {12, u"電気"_s, QString()}}) {
        table->append();
        table->field(fld::fCD).setAsInteger(code);
        table->field(fld::fHinsyu).setAsInteger(100);
        table->field(fld::fMei).setAsString(name);
        if (withSecondName)
            table->field(fld::fMei2).setAsString(second);
        table->post();
    }
    // The table is handed back open, and the caller owns it.
    return table;
}

TEST(SelectorEntries, ClassificationsShowTheSecondNameWhereThereIsOne)
{
    // Each table is created in its own folder, so the two tables don't collide.
    rova::test::TempDir plain;
    rova::test::TempDir second;
    db::Session session;
    // 0 全分類 comes first. Each code is padded to two characters plus a space: "3  " and "12 ".
    EXPECT_EQ(SelectorEntries::classifications(*classifications(session, plain.path(), false)),
        (QStringList{u"0  全分類"_s, u"3  配管"_s, u"12 電気"_s}));
    // Code 3's second name replaces its name. Code 12's second name is empty, so 電気 stays.
    EXPECT_EQ(SelectorEntries::classifications(*classifications(session, second.path(), true)),
        (QStringList{u"0  全分類"_s, u"3  配管材料"_s, u"12 電気"_s}));
    // classificationOf reads the number at the start of an entry.
    EXPECT_EQ(SelectorEntries::classificationOf(u"12 電気"_s), 12);
    EXPECT_EQ(SelectorEntries::classificationOf(u"0  全分類"_s), 0);
}

TEST(SelectorEntries, MastersShowTheirNumberInFourCharacters)
{
    rova::test::TempDir folder;
    db::Session session;
    db::Table list(session);
    list.setDatabaseName(folder.path());
    list.setTableName(QString::fromLatin1(model::schema::kItemsMasterListTable));
    list.createTable(
        model::schema::tableDef(QString::fromLatin1(model::schema::kItemsMasterListTable)));
    list.open();
    for (const auto& [code, name] : {std::pair{1, u"ﾃﾞﾌｫﾙﾄ"_s}, {1234, u"東京"_s}}) {
        list.append();
        list.field(fld::fCD).setAsInteger(code);
        list.field(fld::fMei).setAsString(name);
        list.post();
    }
    // Each number is padded to four characters plus a space: "1" becomes "1    " and "1234"
    // becomes "1234 ".
    EXPECT_EQ(SelectorEntries::masters(list), (QStringList{u"1    ﾃﾞﾌｫﾙﾄ"_s, u"1234 東京"_s}));
    EXPECT_EQ(SelectorEntries::masterOf(u"1234 東京"_s), 1234);
}

} // namespace
} // namespace rova::masters::test
