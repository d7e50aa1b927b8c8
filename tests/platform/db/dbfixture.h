#pragma once

#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace rova::db::test {

/// A small table shaped like the detail lines: key (estimate, work item, line), a code, a
/// short name for cutting, decimal text, float, currency, logical, date, memo and picture.
inline TableDef linesDef()
{
    TableDef def;
    def.fileName = QStringLiteral("Q8TEST.DB");
    auto add = [&](const char* name, FieldType type, int size = 0) {
        FieldDef f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = size;
        def.fields << f;
    };
    add("fMisNo", FieldType::Text, 12);
    add("fKouNo", FieldType::Int16);
    add("fGyoNo", FieldType::Int16);
    add("fHinCD", FieldType::Text, 16);
    add("fMei", FieldType::Text, 10);
    add("fMSu", FieldType::Text, 11);
    add("fKake", FieldType::Float);
    add("fKin", FieldType::Currency);
    add("fFlag", FieldType::Logical);
    add("fDate", FieldType::DateTime);
    add("fMemo", FieldType::Memo);
    add("fImage", FieldType::Blob);
    def.indexes << IndexDef{QString(), {"fMisNo", "fKouNo", "fGyoNo"}, true};
    def.indexes << IndexDef{QStringLiteral("IX2"), {"fMisNo", "fHinCD"}};
    IndexDef byName{QStringLiteral("IXName"), {"fMei"}};
    byName.caseInsensitive = true;
    def.indexes << byName;
    return def;
}

/// A work folder with the test table, a session whose alias WORK points at it, and helpers.
class DbTest : public ::testing::Test {
protected:
    DbTest()
    {
        session.setAlias(QStringLiteral("WORK"), dir.path());
        tablefiles::create(dir.path(), linesDef());
    }

    /// A cursor on the test table, opened.
    std::unique_ptr<Table> openTable(const QString& index = {})
    {
        auto t = std::make_unique<Table>(session);
        t->setDatabaseName(QStringLiteral("WORK"));
        t->setTableName(QStringLiteral("Q8TEST.DB"));
        t->setIndexName(index);
        t->open();
        return t;
    }

    /// Appends one line and posts it.
    static void addLine(Table& t, const QString& misNo, int kouNo, int gyoNo,
        const QString& code = {}, const QString& name = {})
    {
        t.append();
        t.field("fMisNo").setAsString(misNo);
        t.field("fKouNo").setAsInteger(kouNo);
        t.field("fGyoNo").setAsInteger(gyoNo);
        if (!code.isNull())
            t.field("fHinCD").setAsString(code);
        if (!name.isNull())
            t.field("fMei").setAsString(name);
        t.post();
    }

    /// The line numbers of the rows the cursor walks, in order.
    static std::vector<int> lineNumbers(Table& t)
    {
        std::vector<int> numbers;
        for (t.first(); !t.eof(); t.next())
            numbers.push_back(t.field("fGyoNo").asInteger());
        return numbers;
    }

    rova::test::TempDir dir;
    Session session{QStringLiteral("Session0")};
};

} // namespace rova::db::test

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
