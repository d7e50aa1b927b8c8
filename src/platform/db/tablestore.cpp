#include "platform/db/tablestore.h"

#include "platform/db/cp932collation.h"
#include "platform/db/journalmode.h"
#include "platform/db/leftjournal.h"
#include "platform/db/pagecache.h"
#include "platform/db/schemasql.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/superjournal.h"
#include "platform/db/tablefileopening.h"
#include "platform/db/transaction.h"

#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>
#include <sys/vfs.h>

namespace rova::db {

namespace {

// The stores open in this process, by absolute file path: one connection per table file, shared
// by every cursor, so a posted row is seen by the other cursors at once.
std::map<QString, std::weak_ptr<TableStore>>& openStores()
{
    static std::map<QString, std::weak_ptr<TableStore>> stores;
    return stores;
}

QString storeKey(const QString& filePath)
{
    const QFileInfo info(filePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// File systems whose locking SQLite's write-ahead log cannot rely on.
bool isNetworkFolder(const QString& folder)
{
    struct statfs fs { };
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL: // NFS
    case 0x517BUL: // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and similar)
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
        return true;
    default:
        return false;
    }
}

QString columnList(const TableDef& def)
{
    QStringList names;
    for (const auto& f : def.fields)
        names << schemasql::quoted(f.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::shared_ptr<TableStore> TableStore::acquire(const QString& filePath)
{
    const QString key = storeKey(filePath);
    auto& stores = openStores();
    if (auto it = stores.find(key); it != stores.end())
        if (auto store = it->second.lock())
            return store;
    std::shared_ptr<TableStore> store(new TableStore(key, Access::Shared));
    stores[key] = store;
    return store;
}

std::shared_ptr<TableStore> TableStore::openPrivate(const QString& filePath)
{
    return std::shared_ptr<TableStore>(new TableStore(storeKey(filePath), Access::PrivateReadOnly));
}

bool TableStore::inUse(const QString& filePath)
{
    auto& stores = openStores();
    const auto it = stores.find(storeKey(filePath));
    return it != stores.end() && !it->second.expired();
}

TableStore::TableStore(const QString& path, Access access)
    : path_(path)
    , access_(access)
    , lock_(TableFileLock::forOpening(path))
    , lockWait_(path)
    , sqlTable_(QLatin1String(schemasql::tableName))
{
    prepareTableFileOpening(path);
    if (access != Access::Shared)
        putBackLeftJournal(path);
    const int mode = access == Access::Shared ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(
        QFile::encodeName(path).constData(), &db_, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throwOpenFailure(db_, rc, path);
    try {
        lockWait_.install(db_);
        cp932collation::install(db_);
        if (access == Access::Shared)
            configureJournal();
        setPageCache(db_, QStringLiteral("main"), path_);
        readDefinition();
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

TableStore::~TableStore()
{
    if (inTransaction_ && !carrier_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    joinedStatements_.clear();
    ownStatements_.clear();
    sqlite3_close_v2(db_);
    if (access_ != Access::Shared)
        return;
    auto& stores = openStores();
    if (auto it = stores.find(path_); it != stores.end() && it->second.expired())
        stores.erase(it);
}

void TableStore::configureJournal()
{
    // Network folders sync fully, as their caches may reorder.
    useRollbackJournal(db_, QStringLiteral("main"));
    execute(isNetworkFolder(QFileInfo(path_).absolutePath())
            ? QStringLiteral("PRAGMA synchronous=FULL")
            : QStringLiteral("PRAGMA synchronous=NORMAL"));
}

void TableStore::readDefinition()
{
    Statement read(db_, QStringLiteral("SELECT value FROM rova_schema WHERE key = 'definition'"));
    if (!read.step())
        throw DatabaseError(QStringLiteral("テーブルの定義がありません: %1").arg(path_));
    def_ = schemasql::decode(read.blob(0));
    indexed_.assign(size_t(def_.fields.size()), false);
    for (const auto& index : def_.indexes)
        for (const auto& field : index.fields)
            indexed_[size_t(def_.fieldIndex(field))] = true;
}

void TableStore::execute(const QString& sql)
{
    Statement(db_, sql, path_).run();
}

// On the connection the store's statements run on.
void TableStore::run(const QString& sql)
{
    Statement(handle(), sql, path_).run();
}

sqlite3* TableStore::handle() const
{
    return carrier_ ? carrier_->db_ : db_;
}

void TableStore::checkExternalChanges()
{
    // While the file takes part in a transaction it is locked for writing: nobody else
    // changes it, and the own connection is not the one in use.
    if (carrier_)
        return;
    Statement& pragma = prepared(QStringLiteral("PRAGMA data_version"));
    const qint64 version = pragma.step() ? pragma.int64(0) : 0;
    pragma.reset();
    if (sqliteDataVersion_ >= 0 && version != sqliteDataVersion_)
        externalChange();
    sqliteDataVersion_ = version;
    pagerDataVersion_ = pagerDataVersion();
}

// The pager's version moves with every change of the file, our own commits included (a
// checkpoint or a cache reset after them moves it again later), so a move is confirmed by
// PRAGMA data_version, which counts only the commits of other connections.
void TableStore::noticeExternalChanges()
{
    if (carrier_)
        return;
    const qint64 version = pagerDataVersion();
    if (version == pagerDataVersion_)
        return;
    if (pagerDataVersion_ < 0 || sqliteDataVersion_ < 0) {
        if (pagerDataVersion_ >= 0)
            externalChange();
        pagerDataVersion_ = version;
        return;
    }
    checkExternalChanges();
}

qint64 TableStore::pagerDataVersion() const
{
    unsigned int version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

void TableStore::externalChange()
{
    ++dataVersion_;
    ++keysetVersion_;
    ++othersCommits_;
}

void TableStore::noticeCarriersCommit()
{
    const quint64 others = othersCommits_;
    checkExternalChanges();
    othersCommits_ = others;
}

Statement& TableStore::prepared(const QString& sql)
{
    auto& slot = statements().statements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(handle(), sql, path_);
    else
        slot->reset();
    return *slot;
}

bool TableStore::readRow(qint64 rowid, RowCache& row)
{
    auto& selectRow = statements().selectRow;
    if (!selectRow)
        selectRow = std::make_unique<Statement>(handle(),
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnList(def_), sqlTable_),
            path_);
    Statement& select = *selectRow;
    select.bindInt(0, rowid);
    const bool found = select.step();
    if (found)
        row.load(select, int(def_.fields.size()));
    select.reset();
    return found;
}

void TableStore::readRows(
    const std::vector<qint64>& rowids, const std::vector<int>& fields, std::vector<RowCache>& rows)
{
    auto& slot = statements().selectBatches[fields];
    if (!slot) {
        QStringList columns;
        for (int field : fields)
            columns << schemasql::quoted(def_.fields[field].name);
        QStringList marks;
        for (int i = 0; i < batchSize; ++i)
            marks << QStringLiteral("?");
        slot = std::make_unique<Statement>(handle(),
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                .arg(columns.join(QStringLiteral(", ")), sqlTable_, marks.join(',')),
            path_);
    }
    Statement& select = *slot;
    for (int i = 0; i < batchSize; ++i)
        select.bindInt(i, i < int(rowids.size()) ? rowids[size_t(i)] : 0);
    rows.resize(rowids.size());
    for (auto& row : rows)
        row.clear();
    while (select.step()) {
        const qint64 rowid = select.int64(0);
        const auto it = std::find(rowids.begin(), rowids.end(), rowid);
        if (it != rowids.end())
            rows[size_t(it - rowids.begin())].loadSome(select, int(def_.fields.size()), fields, 1);
    }
    select.reset();
}

qint64 TableStore::insertRow(const std::vector<Value>& values)
{
    beginWrite();
    auto& insertRow = statements().insertRow;
    if (!insertRow)
        insertRow = newInsertStatement();
    Statement& insert = *insertRow;
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i), values[i]);
    try {
        const qint64 rowid = runInsert(insert);
        insert.reset();
        return rowid;
    } catch (...) {
        insert.reset();
        throw;
    }
}

std::unique_ptr<Statement> TableStore::newInsertStatement()
{
    beginWrite();
    QStringList marks;
    for (int i = 0; i < def_.fields.size(); ++i)
        marks << QStringLiteral("?");
    return std::make_unique<Statement>(handle(),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(sqlTable_, columnList(def_), marks.join(QLatin1Char(','))),
        path_);
}

qint64 TableStore::runInsert(Statement& insert)
{
    beginWrite();
    try {
        insert.run();
    } catch (const SqlError& e) {
        insert.rewind();
        rethrow(e);
    }
    insert.rewind();
    wrote(true);
    const qint64 rowid = sqlite3_last_insert_rowid(handle());
    if (watchers_.listening())
        watchers_.mark(watchers_.ofRow(rowid));
    tellWatchers();
    return rowid;
}

void TableStore::updateRow(
    qint64 rowid, const std::vector<Value>& values, const std::vector<bool>& changed)
{
    bool keysChanged = false;
    bool any = false;
    for (size_t i = 0; i < changed.size(); ++i) {
        any = any || changed[i];
        keysChanged = keysChanged || (changed[i] && indexed_[i]);
    }
    if (!any)
        return;
    beginWrite();
    const RowWatchers::Marks marks
        = watchers_.listening() ? watchers_.ofUpdate(rowid, values, changed) : RowWatchers::Marks();
    Statement& update = updateStatement(changed);
    int parameter = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (changed[i])
            update.bind(parameter++, values[i]);
    update.bindInt(parameter, rowid);
    try {
        update.run();
    } catch (const SqlError& e) {
        rethrow(e);
    }
    const bool stored = sqlite3_changes(handle()) > 0;
    update.reset();
    if (!stored)
        return; // the row held these values already: nothing was written
    wrote(keysChanged);
    watchers_.mark(marks);
    tellWatchers();
}

Statement& TableStore::updateStatement(const std::vector<bool>& changed)
{
    auto& slot = statements().updates[changed];
    if (!slot) {
        // The row is written only when a value differs from the stored one: compared as the
        // column stores it (its affinity), byte for byte whatever the column's collation.
        QStringList assignments;
        QStringList same;
        int parameter = 0;
        for (int i = 0; i < def_.fields.size(); ++i) {
            if (!changed[size_t(i)])
                continue;
            const QString column = schemasql::quoted(def_.fields[i].name);
            const QString mark = QStringLiteral("?%1").arg(++parameter);
            assignments << column + QStringLiteral(" = ") + mark;
            same << column + QStringLiteral(" IS ") + mark + QStringLiteral(" COLLATE BINARY");
        }
        slot = std::make_unique<Statement>(handle(),
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3 AND NOT (%4)")
                .arg(sqlTable_, assignments.join(QStringLiteral(", ")))
                .arg(parameter + 1)
                .arg(same.join(QStringLiteral(" AND "))),
            path_);
    }
    return *slot;
}

void TableStore::deleteRow(qint64 rowid)
{
    beginWrite();
    watchers_.markDeletionOfRow(rowid);
    const RowWatchers::Marks marks
        = watchers_.listening() ? watchers_.ofRow(rowid) : RowWatchers::Marks();
    Statement& remove = prepared(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(sqlTable_));
    remove.bindInt(0, rowid);
    remove.run();
    remove.reset();
    wrote(true);
    watchers_.mark(marks);
    tellWatchers();
}

int TableStore::deleteRows(const QString& where, const std::vector<Value>& params)
{
    beginWrite();
    watchers_.markDeletionWhere(where, params);
    if (watchers_.listening())
        watchers_.markWhere(where, params);
    Statement& remove = prepared(QStringLiteral("DELETE FROM %1").arg(sqlTable_) + where);
    for (size_t i = 0; i < params.size(); ++i)
        remove.bind(int(i), params[i]);
    remove.run();
    const int deleted = sqlite3_changes(handle());
    remove.reset();
    wrote(true);
    tellWatchers();
    return deleted;
}

void TableStore::deleteAll()
{
    beginWrite();
    watchers_.markDeletionOfAll();
    if (watchers_.listening())
        watchers_.markWhere(QString(), {});
    run(QStringLiteral("DELETE FROM %1").arg(sqlTable_));
    wrote(true);
    tellWatchers();
}

void TableStore::beginWrite()
{
    // A private store may belong to another thread: it never joins the program's transaction.
    if (access_ != Access::Shared)
        throw DatabaseError(QStringLiteral("テーブル '%1' は読み取り専用です").arg(path_));
    Transaction* transaction = Transaction::current();
    if (!transaction || inTransaction_)
        return;
    transaction->enlist(shared_from_this());
}

void TableStore::carryTransaction()
{
    leaveWriteAheadLogIfAlone();
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
}

// Another program that had the file open in the write-ahead log's mode when this process opened
// it, or set it back to it since, may have closed it by now.
void TableStore::leaveWriteAheadLogIfAlone()
{
    if (inWriteAheadLog(path_))
        useRollbackJournal(db_, QStringLiteral("main"));
}

// The file is locked for writing at once, before anything reads it through the carrier: a
// lock another program holds is waited for as a BEGIN IMMEDIATE waits, where the upgrade of
// a read would be refused at once.
//
// Locked, no connection changes the file's journal mode: files that SQLite would commit on their
// own, in the write-ahead log's mode, are refused here, the carrier's as well.
void TableStore::joinTransaction(const std::shared_ptr<TableStore>& carrier)
{
    leaveWriteAheadLogIfAlone();
    // What other connections committed before is theirs; what the own connection sees after
    // the transaction is the carrier's commit.
    checkExternalChanges();
    const QString schema = carrier->attached_.attach(carrier->db_, path_);
    carrier_ = carrier;
    sqlTable_ = schema + QLatin1Char('.') + QLatin1String(schemasql::tableName);
    try {
        const LockWait::Naming waitedFor(carrier->lockWait_, path_);
        run(QStringLiteral("DELETE FROM %1 WHERE 0").arg(sqlTable_));
        requireRollbackJournal(carrier->db_, QStringLiteral("main"), carrier->path_);
        requireRollbackJournal(carrier->db_, schema, path_);
    } catch (...) {
        carrier_.reset();
        sqlTable_ = QLatin1String(schemasql::tableName);
        throw;
    }
    inTransaction_ = true;
}

void TableStore::endCarriedTransaction(bool commit)
{
    if (commit) {
        try {
            execute(QStringLiteral("COMMIT"));
            return;
        } catch (...) {
            // A failed commit may leave the transaction open (a lock not had): take it back.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!attached_.empty())
                removeLeftSuperJournalsLocked();
            throw;
        }
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TableStore::removeLeftSuperJournalsLocked()
{
    removeLeftSuperJournalsOf(db_, path_);
    lockWait_.install(db_);
}

void TableStore::leaveTransaction(bool committed)
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    const bool joined = carrier_ != nullptr;
    if (joined) {
        joinedStatements_.clear();
        carrier_.reset();
        sqlTable_ = QLatin1String(schemasql::tableName);
    }
    if (!committed) {
        watchers_.forget();
        wrote(true);
    }
    // The carrier's commit reached the file through another connection: the own connection
    // takes it as a change, and the cursors read the file again.
    if (joined)
        noticeCarriersCommit();
}

void TableStore::detachJoinedFiles()
{
    attached_.detachAll(db_);
}

void TableStore::tellCommittedChanges()
{
    tellWatchers();
}

// Inside a transaction the marks wait for its commit (or go with its rollback).
void TableStore::tellWatchers()
{
    if (!inTransaction_)
        watchers_.tell();
}

void TableStore::wrote(bool keysChanged)
{
    ++dataVersion_;
    if (keysChanged)
        ++keysetVersion_;
    // Our own write is no change of someone else's.
    pagerDataVersion_ = pagerDataVersion();
}

void TableStore::rethrow(const SqlError& error) const
{
    if (error.isConstraint())
        throw KeyViolation(def_.fileName);
    throw error;
}

} // namespace rova::db
