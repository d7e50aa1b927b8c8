#include "platform/db/tablefilecheck.h"

#include "platform/db/cp932collation.h"
#include "platform/db/databaseerror.h"
#include "platform/db/schemasql.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"
#include "platform/db/tablefilelock.h"
#include "platform/db/tablefileopening.h"
#include "platform/db/tablefiles.h"

#include <QFile>

#include <sqlite3.h>

namespace rova::db::tablefiles {

namespace {

/// A connection of its own that may write the file, so that its first read plays back a
/// journal a killed commit left. It opens the file as every opening does: out of the
/// write-ahead log, its folder known by the name its journals call it by.
class LookingConnection {
public:
    explicit LookingConnection(const QString& path)
    {
        prepareTableFileOpening(path);
        const QByteArray name = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            throwOpenFailure(db_, rc, path);
        sqlite3_busy_timeout(db_, 10000);
        cp932collation::install(db_); // the indexes of text keys compare with it
    }
    ~LookingConnection() { sqlite3_close_v2(db_); }
    LookingConnection(const LookingConnection&) = delete;
    LookingConnection& operator=(const LookingConnection&) = delete;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

/// SQLite's results for a file it cannot read as a database.
bool isDamageCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// SQLite's own check of every page, every index against its table and the free pages.
bool integrityHolds(sqlite3* db, const QString& path)
{
    Statement check(db, QStringLiteral("PRAGMA integrity_check"), path);
    return check.step() && check.text(0) == QLatin1String("ok") && !check.step();
}

/// The program's two tables are there: the rows and the stored definition.
bool holdsProgramTables(sqlite3* db, const QString& path)
{
    Statement count(db,
        QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"),
        path);
    count.bindText(0, QString::fromLatin1(schemasql::tableName));
    count.bindText(1, QStringLiteral("rova_schema"));
    return count.step() && count.int64(0) == 2;
}

bool definitionReadable(sqlite3* db, const QString& path)
{
    Statement read(
        db, QStringLiteral("SELECT value FROM rova_schema WHERE key = 'definition'"), path);
    if (!read.step())
        return false;
    try {
        schemasql::decode(read.blob(0));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

QString selectSql(const QStringList& fields)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << schemasql::quoted(field);
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(columns.join(QStringLiteral(", ")), QString::fromLatin1(schemasql::tableName));
}

/// Reads the rows into `result` until the end, or until the file stops the read (thrown).
void readRows(const QString& path, const QStringList& fields, ReadableRows& result)
{
    const TableFileLock hold = TableFileLock::forOpening(path);
    const LookingConnection connection(path);
    Statement read(connection.handle(), selectSql(fields), path);
    while (read.step()) {
        QVariantMap row;
        for (int i = 0; i < fields.size(); ++i)
            row.insert(fields[i], read.isNull(i) ? QVariant() : QVariant(read.text(i)));
        result.rows << row;
    }
    result.whole = true;
}

} // namespace

bool isDamaged(const QString& folder, const QString& tableName)
{
    const QString path = resolve(folder, tableName);
    if (path.isEmpty())
        return false;
    const TableFileLock hold = TableFileLock::forReplacing(path);
    const LookingConnection connection(path);
    try {
        return !integrityHolds(connection.handle(), path)
            || !holdsProgramTables(connection.handle(), path)
            || !definitionReadable(connection.handle(), path);
    } catch (const SqlError& error) {
        if (isDamageCode(error.code()))
            return true;
        throw;
    }
}

ReadableRows readableRows(
    const QString& folder, const QString& tableName, const QStringList& fields)
{
    ReadableRows result;
    try {
        if (const QString path = resolve(folder, tableName); !path.isEmpty())
            readRows(path, fields, result);
    } catch (const std::exception&) {
        // what was read before the file stopped the read stays
    }
    return result;
}

} // namespace rova::db::tablefiles
