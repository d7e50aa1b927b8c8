#pragma once

#include "platform/db/databaseerror.h"
#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rova::db {

/// An SQLite failure with its extended result code (internal to the data layer; callers see
/// it as a DatabaseError).
class SqlError : public DatabaseError {
public:
    SqlError(int code, const QString& message);
    int code() const { return code_; }
    bool isConstraint() const;
    bool isBusy() const;

private:
    int code_;
};

/// A prepared statement, finalised by its owner. Values are always bound, never spliced into
/// the SQL text. Parameters and columns count from 0. A failure names the table file `file`
/// (by default the connection's main file: a statement on a file attached to another
/// connection names its own).
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& file = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Resets the statement and clears its bindings, ready for the next use.
    void reset();
    /// Resets the statement and keeps its bindings (for a statement run again and again with
    /// some values that do not change).
    void rewind();
    void bind(int index, const Value& value);
    void bindInt(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& text);
    /// Binds UTF-8 bytes without copying them: they must stay unchanged until the parameter
    /// is bound again or the statement is finalised.
    void bindUtf8(int index, const char* data, int size);
    void bindNull(int index);
    /// Steps once: true when a row is available. Throws SqlError on failure.
    bool step();
    /// Steps to the end (for statements without rows).
    void run();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    /// A column as a field value: null, integer, floating value, text or bytes by its type.
    Value value(int column) const;
    /// The raw UTF-8 text of a column, valid until the next step or reset.
    const char* rawText(int column, int* size) const;
    int columnType(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    void check(int rc) const;

    sqlite3* db_;
    QString file_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// Throws SqlError for a failed SQLite call: the message says in the program's words what
/// went wrong with which table file (`file`, else the connection's main file) and what to do
/// (sqliteFailureMessage); SQLite's own text goes to the log.
void checkSqlite(sqlite3* db, int rc, const QString& file = {});

} // namespace rova::db
