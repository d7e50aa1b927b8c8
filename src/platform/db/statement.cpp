#include "platform/db/statement.h"

#include "platform/os/fileerror.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <unistd.h>

namespace rova::db {

SqlError::SqlError(int code, const QString& message)
    : DatabaseError(message)
    , code_(code)
{
}

bool SqlError::isConstraint() const
{
    return (code_ & 0xff) == SQLITE_CONSTRAINT;
}

bool SqlError::isBusy() const
{
    return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED;
}

namespace {

/// Why the table file `path` or a file SQLite keeps beside it (journal, WAL) could not be
/// opened, asked of the file system: SQLite's last system error may be that of a probe for a
/// file that need not exist. 0 when the folder and file look usable.
int openFailureOf(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (access(folder.constData(), F_OK) != 0)
        return ENOENT;
    if (access(folder.constData(), W_OK) != 0)
        return errno;
    if (access(file.constData(), F_OK) == 0 && access(file.constData(), W_OK) != 0)
        return errno;
    return 0;
}

/// The system error behind a failed file operation of `db` on `path`; where SQLite noted none
/// (a file it opened read-only, a full database), the one its result code stands for.
int systemErrorOf(sqlite3* db, int primaryCode, const QString& path)
{
    if (primaryCode == SQLITE_CANTOPEN && !path.isEmpty()) {
        if (const int error = openFailureOf(path); error != 0)
            return error;
    }
    if (const int error = sqlite3_system_errno(db); error != 0)
        return error;
    switch (primaryCode) {
    case SQLITE_READONLY:
        return EROFS;
    case SQLITE_FULL:
        return ENOSPC;
    case SQLITE_PERM:
        return EACCES;
    default:
        return 0;
    }
}

} // namespace

QString fileFailureOf(sqlite3* db)
{
    if (!db)
        return {};
    const int code = sqlite3_extended_errcode(db) & 0xff;
    switch (code) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
        break;
    default:
        return {};
    }
    const char* file = sqlite3_db_filename(db, "main");
    const QString path = file ? QFile::decodeName(file) : QString();
    return os::fileErrorText(path, systemErrorOf(db, code, path));
}

QString systemCauseOf(sqlite3* db, const QString& path)
{
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_CANTOPEN;
    const QString cause = os::fileErrorCause(db ? systemErrorOf(db, code, path) : 0);
    return cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause);
}

void checkSqlite(sqlite3* db, int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (const QString failure = fileFailureOf(db); !failure.isEmpty())
        text += QStringLiteral(" (%1)").arg(failure);
    throw SqlError(code, QStringLiteral("データベースエラー: %1").arg(text));
}

Statement::Statement(sqlite3* db, const QString& sql)
    : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    checkSqlite(db_,
        sqlite3_prepare_v3(
            db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::reset()
{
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
                checkSqlite(db_,
                    sqlite3_bind_blob(
                        stmt_, index + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT));
        },
        value);
}

void Statement::bindInt(int index, qint64 value)
{
    if (const int rc = sqlite3_bind_int64(stmt_, index + 1, value); rc != SQLITE_OK)
        checkSqlite(db_, rc);
}

void Statement::bindDouble(int index, double value)
{
    if (const int rc = sqlite3_bind_double(stmt_, index + 1, value); rc != SQLITE_OK)
        checkSqlite(db_, rc);
}

void Statement::bindUtf8(int index, const char* data, int size)
{
    if (const int rc = sqlite3_bind_text(stmt_, index + 1, data, size, SQLITE_STATIC);
        rc != SQLITE_OK)
        checkSqlite(db_, rc);
}

void Statement::bindText(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    checkSqlite(db_,
        sqlite3_bind_text(stmt_, index + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bindNull(int index)
{
    if (const int rc = sqlite3_bind_null(stmt_, index + 1); rc != SQLITE_OK)
        checkSqlite(db_, rc);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    checkSqlite(db_, rc);
    return false;
}

void Statement::run()
{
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
    return QString::fromUtf8(data, size);
}

QByteArray Statement::blob(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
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
