/*
 * Checks that WorkTableCreator, run on a session whose alias points at a fresh temporary
 * directory, lays down the eight work tables with the structure of their schema definitions. It
 * also checks that running it again rebuilds them empty. Each test gets its own directory and
 * session from the fixture, so tables written in one test never reach another.
 */
#include "documents/worktablecreator.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/session.h"
#include "platform/db/tablefiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::documents;
using namespace Qt::StringLiterals;
namespace schema = rova::model::schema;

namespace {

class WorkTablesTest : public ::testing::Test {
protected:
    test::TempDir temp;
    // Holds the temporary directory with a trailing slash; the same string is the alias target and
    // the directory handed to tablefiles.
    QString work = temp.path() + u'/';
    db::Session session{u"Session0"_s};

    // Maps the alias RUDUZOD6 to the temporary directory; ReplacesExistingTables opens the lines
    // table through that alias by name.
    WorkTablesTest() { session.setAlias(u"RUDUZOD6"_s, work); }
};

// Compares two index lists position by position on name, fields, primary, unique and
// case-insensitivity, so lists that differ in length or in order count as different.
bool sameIndexes(const QList<db::IndexDef>& a, const QList<db::IndexDef>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].fields != b[i].fields || a[i].primary != b[i].primary
            || a[i].unique != b[i].unique || a[i].caseInsensitive != b[i].caseInsensitive)
            return false;
    }
    return true;
}

TEST_F(WorkTablesTest, CreatesTheEightTablesCopiesLikeTheirMainTables)
{
    WorkTableCreator(session).CreateWorkTables();

    // Each pair is a stored file and the schema table it must match: the copy and clipboard tables
    // take the definition of the table they copy.
    const std::pair<const char*, const char*> tables[] = {
        {schema::kHeaderTable, schema::kHeaderTable},
        {schema::kHeaderCopyTable, schema::kHeaderTable},
        {schema::kLinesTable, schema::kLinesTable},
        {schema::kLineClipboardTable, schema::kLinesTable},
        {schema::kWorkItemsTable, schema::kWorkItemsTable},
        {schema::kWorkItemClipboardTable, schema::kWorkItemsTable},
        {schema::kMemoTable, schema::kMemoTable},
        {schema::kGridLayoutTable, schema::kGridLayoutTable},
    };
    for (const auto& [file, definedLike] : tables) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(db::tablefiles::exists(work, QString::fromLatin1(file)));
        const db::TableDef stored = db::tablefiles::definition(work, QString::fromLatin1(file));
        const db::TableDef& expected = schema::tableDef(QString::fromLatin1(definedLike));
        ASSERT_EQ(stored.fields.size(), expected.fields.size());
        for (int i = 0; i < stored.fields.size(); ++i) {
            EXPECT_EQ(stored.fields[i].name, expected.fields[i].name);
            EXPECT_EQ(stored.fields[i].type, expected.fields[i].type);
            EXPECT_EQ(stored.fields[i].size, expected.fields[i].size);
        }
        EXPECT_TRUE(sameIndexes(stored.indexes, expected.indexes));
    }
    // Counting the names containing .DB, in any case, shows that no table beyond the eight was
    // written.
    EXPECT_EQ(QDir(work).entryList(QDir::Files).filter(u".DB"_s, Qt::CaseInsensitive).size(), 8);
}

TEST_F(WorkTablesTest, ReplacesExistingTables)
{
    WorkTableCreator(session).CreateWorkTables();
    // A row put in the lines table before the second run shows whether that run replaced the file
    // or kept it.
    model::appendRows(work, schema::kLinesTable, {{{fld::fMisNo, u"FrmMis"_s}}});

    WorkTableCreator(session).CreateWorkTables();

    db::Table lines(session);
    lines.setDatabaseName(u"RUDUZOD6"_s);
    lines.setTableName(QString::fromLatin1(schema::kLinesTable));
    lines.open();
    // Zero records means the second run recreated the table empty rather than keeping the old
    // file.
    EXPECT_EQ(lines.recordCount(), 0);
}

} // namespace
