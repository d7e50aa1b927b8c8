/*
 * Opens its own SQLite connection on the file, installs the cp932 collation, runs the statements
 * and closes the connection; SQLite's error text is attached to a failed result.
 */
#include "support/otherconnection.h"

#include "platform/db/cp932collation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace rova::test {

void runThroughAConnectionOfItsOwn(const QString& file, const char* sql)
{
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &connection), SQLITE_OK);
    db::cp932collation::install(connection);
    char* error = nullptr;
    const int result = sqlite3_exec(connection, sql, nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(connection);
}

} // namespace rova::test
