// Sessions with private connections: cursors reading the committed rows of a table file on a
// thread of their own while the program's shared connection writes.

#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/transaction.h"

#include <future>

namespace rova::db::test {
namespace {

/// What a cursor of a private session sees, read on a thread of its own.
struct PrivateRead {
    std::vector<int> lines;
    bool writeRefused = false;
};

PrivateRead readOnAnotherThread(const QString& folder)
{
    return std::async(std::launch::async, [folder] {
        Session session;
        session.setPrivateConnections(true);
        Table table(session);
        table.setDatabaseName(folder);
        table.setTableName(QStringLiteral("Q8TEST.DB"));
        table.open();
        PrivateRead read;
        for (table.first(); !table.eof(); table.next())
            read.lines.push_back(table.field(fld::fGyoNo).asInteger());
        try {
            table.edit();
            table.field(fld::fMei).setAsString(QStringLiteral("x"));
            table.post();
        } catch (const DatabaseError&) {
            read.writeRefused = true;
            table.cancel();
        }
        return read;
    }).get();
}

TEST_F(DbTest, PrivateConnectionsReadCommittedRowsOnAnotherThreadAndNeverWrite)
{
    auto shared = openTable();
    addLine(*shared, "K", 0, 1);
    {
        Transaction transaction;
        addLine(*shared, "K", 0, 2);
        const PrivateRead during = readOnAnotherThread(dir.path());
        EXPECT_EQ(during.lines, std::vector<int>{1}); // not yet committed
        EXPECT_TRUE(during.writeRefused);
        transaction.commit();
    }
    const PrivateRead after = readOnAnotherThread(dir.path());
    EXPECT_EQ(after.lines, (std::vector<int>{1, 2}));
    EXPECT_TRUE(after.writeRefused);
    EXPECT_EQ(lineNumbers(*shared), (std::vector<int>{1, 2}));
    shared->first();
    EXPECT_TRUE(shared->field(fld::fMei).isNull());
}

} // namespace
} // namespace rova::db::test
