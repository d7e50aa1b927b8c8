#pragma once

#include "platform/db/attachedfiles.h"
#include "platform/db/lockwait.h"
#include "platform/db/ownedcalls.h"
#include "platform/db/rowcache.h"
#include "platform/db/rowwatchers.h"
#include "platform/db/statement.h"
#include "platform/db/statementcache.h"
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
///
/// A transaction is carried by the connection of the first store that writes in it; every
/// other file the transaction writes is attached to that connection and reached through it
/// until the transaction ends (its reads included, so they see the transaction's writes), and
/// the carrier's one commit takes all of them or none. Files keep a rollback journal, which
/// SQLite needs to commit several files as one.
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
    /// The commits of other connections and processes noticed since the file was opened: any
    /// of them may have deleted rows (SQLite tells only that they committed).
    quint64 othersCommits() const { return othersCommits_; }
    /// Notices commits of other connections and processes (PRAGMA data_version; starts a
    /// read of the file).
    void checkExternalChanges();
    /// The same, cheaply: notices what the connection's last statement saw, asking the file
    /// only when the pager's version moved. Used right after a statement read the file.
    void noticeExternalChanges();

    /// A statement prepared once per store and connection and reused; reset before it is
    /// returned. Its SQL names the table as `sqlTable` does.
    Statement& prepared(const QString& sql);
    /// The connection the store's statements run on: its own, or while its file takes part
    /// in a transaction another store's connection carries, that one.
    sqlite3* handle() const;
    /// The table as SQL names it on that connection ("DB", or the attached file's "DB").
    const QString& sqlTable() const { return sqlTable_; }

    bool readRow(qint64 rowid, RowCache& row);
    /// Reads up to `batchSize` rows at once; a missing row leaves its cache empty.
    static constexpr int batchSize = 32;
    /// Only the fields `fields` are read; the others stay missing in the caches.
    void readRows(const std::vector<qint64>& rowids, const std::vector<int>& fields,
        std::vector<RowCache>& rows);
    qint64 insertRow(const std::vector<Value>& values);
    /// A new INSERT of a whole row (parameters in field order) for a caller that binds the
    /// values itself and runs it with `runInsert` (bulk appends, which keep bindings that do
    /// not change between rows). It joins the active transaction first (`beginWrite`), so the
    /// statement runs where the transaction's writes go. The caller finalises it before the
    /// transaction ends.
    std::unique_ptr<Statement> newInsertStatement();
    /// Runs an INSERT of `newInsertStatement` with its values bound, as `insertRow` does: it
    /// joins the active transaction and a duplicate key raises KeyViolation. The bindings stay.
    qint64 runInsert(Statement& insert);
    /// Deletes the rows of a condition (" WHERE ..." or empty) and returns their number.
    int deleteRows(const QString& where, const std::vector<Value>& params);
    void updateRow(
        qint64 rowid, const std::vector<Value>& values, const std::vector<bool>& changed);
    void deleteRow(qint64 rowid);
    void deleteAll();

    /// Makes the store ready to write: inside a transaction its file takes part in it first
    /// (locked for writing, reached through the transaction's connection), so that statements
    /// prepared afterwards run where the writes go. Outside one it does nothing.
    void beginWrite();

    /// The transaction machinery (Transaction calls these). The first store written in a
    /// transaction carries it on its own connection; the others join the carrier.
    void carryTransaction();
    void joinTransaction(const std::shared_ptr<TableStore>& carrier);
    /// Commits, or rolls back, everything the carried transaction wrote, every file as one.
    void endCarriedTransaction(bool commit);
    /// The transaction this store took part in has ended (`committed` or taken back): a
    /// joined store goes back to its own connection.
    void leaveTransaction(bool committed);
    /// Detaches the files that joined the transaction this store carried.
    void detachJoinedFiles();
    /// Tells the watchers of the rows a committed transaction changed; called by Transaction
    /// once every file it joined has ended, so they see all of them committed.
    void tellCommittedChanges();
    /// Those told when a transaction that wrote the file was taken back (the cursors open on
    /// it, which show the rows as the file holds them again).
    OwnedCalls<>& takenBackCalls() { return takenBackCalls_; }
    /// Tells them; called by Transaction once every file it joined has ended.
    void tellTakenBack() const { takenBackCalls_.callAll(); }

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
    void leaveWriteAheadLogIfAlone();
    void removeLeftSuperJournalsLocked();
    void readDefinition();
    StatementCache& statements() { return carrier_ ? joinedStatements_ : ownStatements_; }
    void run(const QString& sql);
    void wrote(bool keysChanged);
    qint64 pagerDataVersion() const;
    void externalChange();
    /// Notices the commit of the transaction this store joined, which reached the file through
    /// the carrier's connection: the process's own, no other's.
    void noticeCarriersCommit();
    Statement& updateStatement(const std::vector<bool>& changed);
    /// Outside a transaction: tells the watchers a write just marked.
    void tellWatchers();
    [[noreturn]] void rethrow(const SqlError& error) const;

    QString path_;
    Access access_;
    TableFileLock lock_; // taken before the file is opened, given up after it is closed
    LockWait lockWait_; ///< how the connection waits for another program's lock
    sqlite3* db_ = nullptr;
    TableDef def_;
    std::vector<bool> indexed_;
    StatementCache ownStatements_;
    /// The store whose connection carries the transaction this one joined, while it lasts.
    std::shared_ptr<TableStore> carrier_;
    StatementCache joinedStatements_; ///< prepared on the carrier's connection
    QString sqlTable_;
    AttachedFiles attached_; ///< the files joined to the transaction this store carries
    quint64 dataVersion_ = 1;
    quint64 keysetVersion_ = 1;
    quint64 othersCommits_ = 0;
    qint64 sqliteDataVersion_ = -1;
    qint64 pagerDataVersion_ = -1;
    bool inTransaction_ = false;
    RowWatchers watchers_{*this};
    OwnedCalls<Table&> rowRules_;
    OwnedCalls<const Field&, const QString&> overlongTextRules_;
    OwnedCalls<> takenBackCalls_;
};

} // namespace rova::db
