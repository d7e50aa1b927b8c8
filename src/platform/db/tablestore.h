#pragma once

#include "platform/db/ownedcalls.h"
#include "platform/db/rowcache.h"
#include "platform/db/rowwatchers.h"
#include "platform/db/statement.h"
#include "platform/db/tabledef.h"
#include "platform/db/tablefilelock.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;

namespace rova::db {

class Field;
class Table;

/// One table file opened in this process (internal): the SQLite connection shared by every
/// cursor on the file, its definition, prepared statements, and the version counters cursors
/// compare to know when their keyset or current row must be read again.
class TableStore : public std::enable_shared_from_this<TableStore> {
public:
    /// The store of the file at `filePath`, opened when no cursor has it open yet.
    static std::shared_ptr<TableStore> acquire(const QString& filePath);
    /// A read-only connection to the file of its own, outside the stores the process shares:
    /// for reading on a thread other than the one the shared stores belong to.
    static std::shared_ptr<TableStore> openPrivate(const QString& filePath);
    /// True while a cursor of this process has the file open.
    static bool inUse(const QString& filePath);

    ~TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    const TableDef& def() const { return def_; }
    const QString& filePath() const { return path_; }
    /// Changes with every write to the file (own or, once noticed, another connection's).
    quint64 dataVersion() const { return dataVersion_; }
    /// Changes when rows come or go or an indexed field changes.
    quint64 keysetVersion() const { return keysetVersion_; }
    /// Notices commits of other connections and processes (PRAGMA data_version; starts a
    /// read of the file).
    void checkExternalChanges();
    /// The same, cheaply: notices what the connection's last statement saw, asking the file
    /// only when the pager's version moved. Used right after a statement read the file.
    void noticeExternalChanges();

    /// A statement prepared once per store and reused; reset before it is returned.
    Statement& prepared(const QString& sql);
    sqlite3* handle() const { return db_; }

    bool readRow(qint64 rowid, RowCache& row);
    /// Reads up to `batchSize` rows at once; a missing row leaves its cache empty.
    static constexpr int batchSize = 32;
    /// Only the fields `fields` are read; the others stay missing in the caches.
    void readRows(const std::vector<qint64>& rowids, const std::vector<int>& fields,
        std::vector<RowCache>& rows);
    qint64 insertRow(const std::vector<Value>& values);
    /// A new INSERT of a whole row (parameters in field order) for a caller that binds the
    /// values itself and runs it with `runInsert` (bulk appends, which keep bindings that do
    /// not change between rows). The caller finalises it before the store goes.
    std::unique_ptr<Statement> newInsertStatement() const;
    /// Runs an INSERT of `newInsertStatement` with its values bound, as `insertRow` does: it
    /// joins the active transaction and a duplicate key raises KeyViolation. The bindings stay.
    qint64 runInsert(Statement& insert);
    /// Deletes the rows of a condition (" WHERE ..." or empty) and returns their number.
    int deleteRows(const QString& where, const std::vector<Value>& params);
    void updateRow(
        qint64 rowid, const std::vector<Value>& values, const std::vector<bool>& changed);
    void deleteRow(qint64 rowid);
    void deleteAll();

    /// Called by Transaction when the transaction this store joined ends.
    void endTransaction(bool commit);
    /// Tells the watchers of the rows a committed transaction changed; called by Transaction
    /// once every file it joined has ended, so they see all of them committed.
    void tellCommittedChanges();

    /// Those told of the writes to the file's rows (RowWatch).
    RowWatchers& watchers() { return watchers_; }
    /// The rules a row passes before a post writes it (RowRule), each given the posting
    /// cursor.
    OwnedCalls<Table&>& rowRules() { return rowRules_; }
    /// The rules a text passes that an assignment would cut to its field's width
    /// (OverlongTextRule), each given the field and the whole text.
    OwnedCalls<const Field&, const QString&>& overlongTextRules() { return overlongTextRules_; }
    void execute(const QString& sql);

private:
    enum class Access { Shared, PrivateReadOnly };
    TableStore(const QString& path, Access access);
    void configureJournal();
    void readDefinition();
    void beginWrite();
    void wrote(bool keysChanged);
    qint64 pagerDataVersion() const;
    void externalChange();
    Statement& updateStatement(const std::vector<bool>& changed);
    /// Outside a transaction: tells the watchers a write just marked.
    void tellWatchers();
    [[noreturn]] void rethrow(const SqlError& error) const;

    QString path_;
    Access access_;
    TableFileLock lock_; // taken before the file is opened, given up after it is closed
    sqlite3* db_ = nullptr;
    TableDef def_;
    std::vector<bool> indexed_;
    std::map<QString, std::unique_ptr<Statement>> statements_;
    std::map<std::vector<bool>, std::unique_ptr<Statement>> updates_;
    std::unique_ptr<Statement> selectRow_;
    std::map<std::vector<int>, std::unique_ptr<Statement>> selectBatches_;
    std::unique_ptr<Statement> insertRow_;
    quint64 dataVersion_ = 1;
    quint64 keysetVersion_ = 1;
    qint64 sqliteDataVersion_ = -1;
    qint64 pagerDataVersion_ = -1;
    bool inTransaction_ = false;
    RowWatchers watchers_{*this};
    OwnedCalls<Table&> rowRules_;
    OwnedCalls<const Field&, const QString&> overlongTextRules_;
};

} // namespace rova::db
