#pragma once

#include "model/schema/fieldnames.h"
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
    add(fld::fMisNo, FieldType::Text, 12);
    add(fld::fKouNo, FieldType::Int16);
    add(fld::fGyoNo, FieldType::Int16);
    add(fld::fHinCD, FieldType::Text, 16);
    add(fld::fMei, FieldType::Text, 10);
    add(fld::fMSu, FieldType::Text, 11);
    add(fld::fKake, FieldType::Float);
    add(fld::fKin, FieldType::Currency);
    add("fFlag", FieldType::Logical);
    add(fld::fDate, FieldType::DateTime);
    add(fld::fMemo, FieldType::Memo);
    add(fld::fImage, FieldType::Blob);
    def.indexes << IndexDef{QString(), {fld::fMisNo, fld::fKouNo, fld::fGyoNo}, true};
    def.indexes << IndexDef{QStringLiteral("IX2"), {fld::fMisNo, fld::fHinCD}};
    IndexDef byName{QStringLiteral("IXName"), {fld::fMei}};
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
        t.field(fld::fMisNo).setAsString(misNo);
        t.field(fld::fKouNo).setAsInteger(kouNo);
        t.field(fld::fGyoNo).setAsInteger(gyoNo);
        if (!code.isNull())
            t.field(fld::fHinCD).setAsString(code);
        if (!name.isNull())
            t.field(fld::fMei).setAsString(name);
        t.post();
    }

    /// The line numbers of the rows the cursor walks, in order.
    static std::vector<int> lineNumbers(Table& t)
    {
        std::vector<int> numbers;
        for (t.first(); !t.eof(); t.next())
            numbers.push_back(t.field(fld::fGyoNo).asInteger());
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
