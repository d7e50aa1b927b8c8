/*
 * Wraps SQLite's prepared statements and result codes for the data layer. A Statement prepares its
 * SQL once when constructed, binds parameters counted from 0 (shifted to SQLite's numbering from
 * 1), steps through rows and reads columns. Every failing call goes through check, which hands the
 * connection, code and file to checkSqlite. checkSqlite turns the failure into a SqliteFailure,
 * logs SQLite's own text and throws SqlError, which carries the extended code so that isConstraint
 * and isBusy can classify it later.
 */
#include "platform/db/statement.h"

#include "platform/db/sqlitefailure.h"

#include <sqlite3.h>

namespace rova::db {

SqlError::SqlError(int code, const QString& message)
    : DatabaseError(message)
    , code_(code)
{
}

bool SqlError::isConstraint() const
{
    // The extended code keeps the primary code in its low 8 bits: SQLITE_CONSTRAINT_UNIQUE, 2067 =
    // 19 | (8 << 8), masks to 19, SQLITE_CONSTRAINT.
    return (code_ & 0xff) == SQLITE_CONSTRAINT;
}

bool SqlError::isBusy() const
{
    // A LOCKED conflict counts as busy too, so callers handle both kinds of lock conflict the same
    // way.
    return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED;
}

void checkSqlite(sqlite3* db, int rc, const QString& file)
{
    // SQLITE_ROW and SQLITE_DONE are step's normal results, so any result code of a call can be
    // passed through here.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const SqliteFailure failure = sqliteFailureOf(db, rc, file);
    logSqliteFailure(failure);
    throw SqlError(failure.code, sqliteFailureMessage(failure));
}

Statement::Statement(sqlite3* db, const QString& sql, const QString& file)
    : db_(db)
    , file_(file)
{
    // The UTF-8 copy has to live through the prepare call, and its exact byte count is passed.
    // SQLITE_PREPARE_PERSISTENT suits statements kept in a cache and run many times.
    const QByteArray utf8 = sql.toUtf8();
    check(
        sqlite3_prepare_v3(
            db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

void Statement::check(int rc) const
{
    checkSqlite(db_, rc, file_);
}

Statement::~Statement()
{
    // If preparing failed, stmt_ stays null, and sqlite3_finalize on a null handle does nothing.
    sqlite3_finalize(stmt_);
}

void Statement::reset()
{
    // The result of reset only repeats the error of the last step, which step has already thrown,
    // so it is not checked.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::rewind()
{
    sqlite3_reset(stmt_);
}

void Statement::bind(int index, const Value& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                bindNull(index);
            else if constexpr (std::is_same_v<T, qint64>)
                bindInt(index, v);
            else if constexpr (std::is_same_v<T, double>)
                bindDouble(index, v);
            else if constexpr (std::is_same_v<T, QString>)
                bindText(index, v);
            else
                check(
                    sqlite3_bind_blob(
                        stmt_, index + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT));
        },
        value);
}

void Statement::bindInt(int index, qint64 value)
{
    // check is reached only for a failed bind, so the common successful path makes no extra call.
    if (const int rc = sqlite3_bind_int64(stmt_, index + 1, value); rc != SQLITE_OK)
        check(rc);
}

void Statement::bindDouble(int index, double value)
{
    if (const int rc = sqlite3_bind_double(stmt_, index + 1, value); rc != SQLITE_OK)
        check(rc);
}

void Statement::bindUtf8(int index, const char* data, int size)
{
    // SQLITE_STATIC means SQLite keeps the caller's pointer and copies nothing, which is the
    // reason for the lifetime rule on the declaration.
    if (const int rc = sqlite3_bind_text(stmt_, index + 1, data, size, SQLITE_STATIC);
        rc != SQLITE_OK)
        check(rc);
}

void Statement::bindText(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT is needed because `utf8` is destroyed when this function returns.
    check(
        sqlite3_bind_text(stmt_, index + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bindNull(int index)
{
    if (const int rc = sqlite3_bind_null(stmt_, index + 1); rc != SQLITE_OK)
        check(rc);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before the throw lets the same cached statement be bound and stepped again after
    // the error.
    sqlite3_reset(stmt_);
    check(rc);
    return false;
}

void Statement::run()
{
    // Any rows the statement returns are read and thrown away until SQLITE_DONE.
    while (step()) { }
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString Statement::text(int column) const
{
    int size = 0;
    const char* data = rawText(column, &size);
    // The byte count is used instead of a terminator, so a NUL byte inside the text is kept.
    return QString::fromUtf8(data, size);
}

QByteArray Statement::blob(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
    // For a NULL or empty blob, data is null and the size is 0, which gives an empty array.
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column));
}

Value Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return int64(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_BLOB:
        return blob(column);
    default:
        // This branch covers SQLITE_TEXT.
        return text(column);
    }
}

const char* Statement::rawText(int column, int* size) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    *size = sqlite3_column_bytes(stmt_, column);
    return data;
}

int Statement::columnType(int column) const
{
    return sqlite3_column_type(stmt_, column);
}

} // namespace rova::db
