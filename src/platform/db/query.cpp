/*
 * Runs one read-only SQL statement over table files. open makes an in-memory SQLite connection and
 * attaches each NAME.db the text names under schema NAME. It then sets query_only, binds the named
 * parameters and reads every result row into memory, which the DataSet cursor walks. A result
 * field takes the full definition of its source field when SQLite traces the column to an attached
 * file.
 */
#include "platform/db/query.h"

#include "platform/db/commitfailure.h"
#include "platform/db/cp932collation.h"
#include "platform/db/databaseerror.h"
#include "platform/db/schemasql.h"
#include "platform/db/session.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"
#include "platform/db/tablefileopening.h"
#include "platform/db/tablefiles.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

namespace rova::db {

namespace {

// Anything but INTEGER, TEXT or BLOB becomes Float, including a column with no declared type
// (null).
FieldType typeOfDeclared(const char* declared)
{
    const QString type = QString::fromLatin1(declared ? declared : "").toUpper();
    if (type == QLatin1String("INTEGER"))
        return FieldType::Int32;
    if (type == QLatin1String("TEXT"))
        return FieldType::Memo;
    if (type == QLatin1String("BLOB"))
        return FieldType::Blob;
    return FieldType::Float;
}

/// A table named in a statement: "NAME.db" in any case, NAME captured.
const QRegularExpression& tableReference()
{
    // Both ends need a word boundary, so "a.db2" or "a.dbx" do not match; captured(0) is the whole
    // "NAME.db".
    static const QRegularExpression pattern(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

Query::Query(Session& session)
    : DataSet(session)
{
}

Query::~Query()
{
    if (active())
        closeCursor();
}

QString Query::folder() const
{
    // A name with a slash is already a folder; otherwise the session maps the alias to its folder.
    if (databaseName_.contains(QLatin1Char('/')) || !session())
        return databaseName_;
    return session()->aliasPath(databaseName_);
}

void Query::setSql(const QString& sql)
{
    if (active())
        close();
    sql_ = sql;
}

void Query::bind(const QString& name, const KeyValue& value)
{
    // Keys always carry the colon, so "id" and ":id" set the same binding; setSql keeps the
    // bindings.
    bindings_[name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name] = value.value();
}

// Every NAME.DB named in the statement is attached under NAME, so NAME.DB is its table.
void Query::attachTables()
{
    QSet<QString> attached;
    for (auto it = tableReference().globalMatch(sql_); it.hasNext();) {
        const auto match = it.next();
        const QString schema = match.captured(1);
        // Compared upper-cased, so "A.db" and "a.DB" are attached once.
        if (attached.contains(schema.toUpper()))
            continue;
        const QString path = tablefiles::resolve(folder(), match.captured(0));
        if (path.isEmpty())
            throw DatabaseError(
                QStringLiteral("テーブル '%1' が見つかりません").arg(match.captured(0)));
        prepareTableFileOpening(path);
        Statement attach(
            db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schemasql::quoted(schema)));
        attach.bindText(0, path);
        // Recorded before the attach runs, so a failure of the attach itself can be named by its
        // file too.
        attachedFiles_ << path;
        attach.run();
        attached.insert(schema.toUpper());
    }
}

QList<FieldDef> Query::resultFields(Statement& statement) const
{
    QList<FieldDef> fields;
    sqlite3_stmt* handle = statement.handle();
    for (int c = 0; c < sqlite3_column_count(handle); ++c) {
        FieldDef def;
        def.name = QString::fromUtf8(sqlite3_column_name(handle, c));
        def.type = typeOfDeclared(sqlite3_column_decltype(handle, c));
        const char* table = sqlite3_column_table_name(handle, c);
        const char* schema = sqlite3_column_database_name(handle, c);
        const char* origin = sqlite3_column_origin_name(handle, c);
        // All three are null for a column that is an expression, which keeps the type guessed from
        // its declaration.
        if (table && schema && origin) {
            // The source field's definition gives the exact type (currency, logical, ...).
            Statement read(db_,
                QStringLiteral("SELECT value FROM %1.rova_schema WHERE key = 'definition'")
                    .arg(schemasql::quoted(QString::fromUtf8(schema))));
            if (read.step()) {
                const TableDef source = schemasql::decode(read.blob(0));
                const int i = source.fieldIndex(QString::fromUtf8(origin));
                if (i >= 0) {
                    const QString name = def.name;
                    // The source definition is taken whole, but the result's own column name (an
                    // alias, say) stays.
                    def = source.fields[i];
                    def.name = name;
                }
            }
        }
        fields << def;
    }
    return fields;
}

void Query::open()
{
    if (active())
        return;
    // A handle may be set even when opening fails, so it is closed here.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(QStringLiteral("クエリを開けません"));
    }
    try {
        lockWait_ = std::make_unique<LockWait>(tablesNamed());
        lockWait_->install(db_);
        cp932collation::install(db_);
        attachTables();
        // Set once every file is attached, so that the statement cannot change any of them.
        Statement(db_, QStringLiteral("PRAGMA query_only = 1")).run();
        readRows();
        registerOpen();
    } catch (const SqlError& failure) {
        // The named failure is built before closeCursor clears attachedFiles_, which it needs.
        const SqlError named = readFailureNamingItsFile(failure, attachedFiles_);
        closeCursor();
        throw named;
    } catch (...) {
        closeCursor();
        throw;
    }
    setState(State::Browse);
    // An empty result leaves no current row: pos_ is -1 and eof is true.
    pos_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify(DataEvent::DataSetChange);
}

QString Query::tablesNamed() const
{
    QStringList files;
    for (auto it = tableReference().globalMatch(sql_); it.hasNext();) {
        const QString path = tablefiles::resolve(folder(), it.next().captured(0));
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    // Names that resolve to no file are left out, and a file named twice is listed once.
    return files.join(QStringLiteral("、"));
}

// The statement reads on the query's own connection, whose main file is none: a failure names
// an attached table file (readFailureNamingItsFile).
void Query::readRows()
{
    Statement statement(db_, sql_);
    for (auto it = bindings_.cbegin(); it != bindings_.cend(); ++it) {
        // SQLite numbers parameters from 1, Statement from 0 (as bindText(0, …) for the single ?
        // shows); a binding the statement does not name gets index 0 and is skipped.
        const int index
            = sqlite3_bind_parameter_index(statement.handle(), it.key().toUtf8().constData());
        if (index > 0)
            statement.bind(index - 1, it.value());
    }
    // Fields come from the prepared statement before the first step, as column types are known
    // then.
    defineFields(resultFields(statement));
    while (statement.step()) {
        rows_.emplace_back();
        rows_.back().load(statement, fieldCount());
    }
}

void Query::closeCursor()
{
    rows_.clear();
    attachedFiles_.clear();
    viewing_ = -1;
    // Closing the connection also detaches every attached file; a null handle is a no-op.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Query::viewRow(int row)
{
    if (row >= int(rows_.size()))
        return false;
    // While set, this row is the one fieldValue reads in place of pos_; closeCursor resets it to
    // -1.
    viewing_ = row;
    return true;
}

Value Query::fieldValue(int index) const
{
    const int row = viewing_ >= 0 ? viewing_ : pos_;
    // Outside the rows, e.g. pos_ -1 on an empty result, the value is empty.
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return rows_[size_t(row)].value(index);
}

void Query::checkCanAssign(const Field&) const
{
    // Every assignment is refused: the rows are a copy and belong to no file.
    throw DatabaseError(QStringLiteral("クエリの結果は変更できません"));
}

} // namespace rova::db
