// Giving the stored fields of an existing table file the rules of a newer definition.

#include "dbfixture.h"
#include "platform/db/schemasql.h"
#include "support/readonlypath.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <optional>

namespace rova::db::test {
namespace {

/// The test table as a newer build declares it: a range, a required field, display rules and a
/// text that holds a number.
TableDef newerLinesDef()
{
    TableDef def = linesDef();
    FieldDef& factor = def.fields[def.fieldIndex(fld::fKake)];
    factor.minValue = 0;
    factor.maxValue = 100;
    factor.displayLabel = QStringLiteral("掛率");
    def.fields[def.fieldIndex(fld::fKin)].required = true;
    FieldDef& name = def.fields[def.fieldIndex(fld::fMei)];
    name.displayWidth = 20;
    name.displayFormat = QStringLiteral("@");
    def.fields[def.fieldIndex(fld::fMSu)].holdsNumber = true;
    return def;
}

/// The fields of `def` as a table file stores them: every rule counts, and a failure shows them.
std::string storedFields(const TableDef& def)
{
    return schemasql::encode(TableDef{{}, def.fields, {}}).toStdString();
}

std::string storedIndexes(const TableDef& def)
{
    return schemasql::encode(TableDef{{}, {}, def.indexes}).toStdString();
}

class FieldRulesTest : public DbTest {
protected:
    QString path() const { return tablefiles::resolve(dir.path(), "Q8TEST.DB"); }
    TableDef stored() const { return tablefiles::definition(dir.path(), "Q8TEST.DB"); }
};

TEST_F(FieldRulesTest, TheNewerRulesAreTakenAndTheRowsAndIndexesKept)
{
    {
        auto t = openTable();
        addLine(*t, "A", 0, 1, "10", "b");
        addLine(*t, "A", 0, 2, "11", "a");
    }
    // The file spelled otherwise in the folder, the definition otherwise again.
    ASSERT_TRUE(QFile::rename(path(), dir.file("q8Test.db")));
    TableDef newer = newerLinesDef();
    newer.fileName = QStringLiteral("q8test.DB");
    newer.indexes.clear();

    EXPECT_TRUE(tablefiles::updateFieldRules(dir.path(), newer));
    const TableDef updated = stored();
    EXPECT_EQ(storedFields(updated), storedFields(newer));
    EXPECT_EQ(updated.fileName, QStringLiteral("Q8TEST.DB"));
    EXPECT_EQ(storedIndexes(updated), storedIndexes(linesDef()));
    EXPECT_FALSE(tablefiles::updateFieldRules(dir.path(), newer)) << "nothing left to write";

    auto byName = openTable(QStringLiteral("IXName"));
    EXPECT_EQ(byName->recordCount(), 2);
    EXPECT_EQ(byName->field(fld::fMei).asString(), QStringLiteral("a"));
    byName->edit();
    EXPECT_THROW(byName->field(fld::fKake).setAsFloat(101), FieldRangeError);
    byName->cancel();
}

// A field added, dropped, moved, renamed, retyped or resized is a restructuring, which this
// never does: the table stays exactly as it is.
TEST_F(FieldRulesTest, ATableOfAnotherStructureIsLeftAsItIs)
{
    const auto field = [](TableDef& def, const char* name) -> FieldDef& {
        return def.fields[def.fieldIndex(QString::fromLatin1(name))];
    };
    const std::pair<const char*, std::function<void(TableDef&)>> changes[] = {
        {"a field more", [](TableDef& d) { d.fields << FieldDef{QStringLiteral("fNew")}; }},
        {"a field less", [](TableDef& d) { d.fields.removeLast(); }},
        {"two fields swapped", [](TableDef& d) { d.fields.swapItemsAt(1, 2); }},
        {"a field renamed", [&](TableDef& d) { field(d, fld::fMei).name = "fMei2"; }},
        {"a field retyped", [&](TableDef& d) { field(d, fld::fKake).type = FieldType::Currency; }},
        {"a text resized", [&](TableDef& d) { field(d, fld::fMei).size = 20; }},
    };
    const QByteArray before = [&] {
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        TableDef other = newerLinesDef();
        change(other);
        EXPECT_FALSE(tablefiles::updateFieldRules(dir.path(), other));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == before) << "the file was written";
    }
    TableDef sameButCase = newerLinesDef();
    field(sameButCase, fld::fMei).name = QString::fromLatin1(fld::fMei).toUpper();
    EXPECT_TRUE(tablefiles::updateFieldRules(dir.path(), sameButCase))
        << "names alike but for case are the same structure";
}

// A table open here keeps the definition its store read; it takes the rules once closed.
TEST_F(FieldRulesTest, ATableOpenInThisProcessIsLeftUntilItCloses)
{
    {
        auto open = openTable();
        EXPECT_FALSE(tablefiles::updateFieldRules(dir.path(), newerLinesDef()));
        EXPECT_EQ(storedFields(stored()), storedFields(linesDef()));
    }
    EXPECT_TRUE(tablefiles::updateFieldRules(dir.path(), newerLinesDef()));
}

/// A connection of another program holding the file's write lock until it goes.
class ForeignWriter {
public:
    explicit ForeignWriter(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~ForeignWriter()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// A shared masters folder may be read-only, or another program busy on the file: the table
// is left as it is and nothing is thrown, so the start goes on.
TEST_F(FieldRulesTest, AFileThatCannotBeWrittenNowIsLeftWithoutAFailure)
{
    const std::pair<const char*, std::function<std::function<bool()>()>> cases[] = {
        {"the file read-only",
            [&] {
                auto hold = std::make_shared<rova::test::ReadOnlyPath>(path());
                return [hold] { return !hold->writable(); };
            }},
        {"the folder read-only",
            [&] {
                auto hold = std::make_shared<rova::test::ReadOnlyPath>(dir.path());
                return [hold] { return !hold->writable(); };
            }},
        {"another program writing",
            [&] {
                auto writer = std::make_shared<ForeignWriter>(path());
                return [writer] { return true; };
            }},
        {"another program replacing it",
            [&] {
                auto hold = std::make_shared<TableFileLock>(
                    tablefiles::holdForReplacing(dir.path(), "Q8TEST.DB"));
                return [hold] { return true; };
            }},
    };
    for (const auto& [what, makeState] : cases) {
        SCOPED_TRACE(what);
        {
            const std::function<bool()> inForce = makeState();
            if (!inForce())
                continue; // this file system cannot make a path read-only for this user
            bool wrote = true;
            EXPECT_NO_THROW(wrote = tablefiles::updateFieldRules(dir.path(), newerLinesDef()));
            EXPECT_FALSE(wrote);
        }
        EXPECT_EQ(storedFields(stored()), storedFields(linesDef()));
    }
}

} // namespace
} // namespace rova::db::test
