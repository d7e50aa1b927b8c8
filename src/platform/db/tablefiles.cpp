#include "platform/db/tablefiles.h"

#include "platform/db/attachedfiles.h"
#include "platform/db/cp932collation.h"
#include "platform/db/databaseerror.h"
#include "platform/db/journalmode.h"
#include "platform/db/leftjournal.h"
#include "platform/db/schemasql.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"
#include "platform/db/superjournal.h"
#include "platform/db/tablefilelock.h"
#include "platform/db/tablefileopening.h"
#include "platform/db/tablestore.h"
#include "platform/os/stagingfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <vector>

namespace rova::db::tablefiles {

namespace {

QString fileNameOf(const QString& tableName)
{
    if (tableName.isEmpty() || tableName.contains(QLatin1Char('/'))
        || tableName.contains(QLatin1Char('\\')) || tableName == QLatin1String("..")
        || tableName == QLatin1String("."))
        throw DatabaseError(QStringLiteral("テーブル名が正しくありません: '%1'").arg(tableName));
    return tableName.contains(QLatin1Char('.')) ? tableName : tableName + QStringLiteral(".DB");
}

void requireFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw DatabaseError(QStringLiteral("フォルダが見つかりません: '%1'").arg(folder));
}

QString requireExisting(const QString& folder, const QString& tableName)
{
    const QString path = resolve(folder, tableName);
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("テーブル '%1' が見つかりません")
                                .arg(QDir(folder).filePath(fileNameOf(tableName))));
    return path;
}

void requireClosedHere(const QString& path)
{
    if (TableStore::inUse(path))
        throw DatabaseError(QStringLiteral("テーブル '%1' は使用中です").arg(path));
}

/// The table file at `path` held alone: no cursor of this process and no other process has it
/// open, and none opens it while the hold lasts.
TableFileLock holdAlone(const QString& path)
{
    requireClosedHere(path);
    return TableFileLock::forReplacing(path);
}

constexpr const char* kStoreFiles[] = {"", "-wal", "-shm", "-journal"};

void removeFiles(const QString& path)
{
    for (const char* suffix : kStoreFiles) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw DatabaseError(QStringLiteral("テーブル '%1' を削除できません").arg(file));
    }
}

// A connection of its own for work on a closed table file.
class FileConnection {
public:
    FileConnection(const QString& path, int flags)
    {
        prepareTableFileOpening(path);
        if ((flags & SQLITE_OPEN_READONLY) != 0)
            putBackLeftJournal(path);
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK)
            throwOpenFailure(db_, rc, path);
        sqlite3_busy_timeout(db_, 10000);
        try {
            cp932collation::install(db_);
        } catch (...) {
            sqlite3_close_v2(db_);
            throw;
        }
    }
    ~FileConnection() { sqlite3_close_v2(db_); }
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;
    sqlite3* handle() const { return db_; }
    void execute(const QString& sql) { Statement(db_, sql).run(); }

private:
    sqlite3* db_ = nullptr;
};

void writeDefinition(FileConnection& connection, const TableDef& def)
{
    Statement write(connection.handle(),
        QStringLiteral("INSERT OR REPLACE INTO rova_schema (key, value) VALUES ('definition', ?)"));
    write.bind(0, schemasql::encode(def));
    write.run();
}

/// Copies the database of `source` into a new file. The source is read in a transaction of its
/// own connection begun first, so a source that is locked, damaged or no table file is reported
/// by its own name, never by the copy's.
void backup(FileConnection& source, const QString& targetPath)
{
    source.execute(QStringLiteral("BEGIN"));
    source.execute(QStringLiteral("SELECT count(*) FROM rova_schema"));
    FileConnection target(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* job = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!job)
        checkSqlite(target.handle(), sqlite3_errcode(target.handle()));
    sqlite3_backup_step(job, -1);
    checkSqlite(target.handle(), sqlite3_backup_finish(job));
}

/// Runs `change` in one immediate transaction of the table's file: all of it or nothing; a
/// duplicate key refused by a new index comes out as KeyViolation.
void changeIndexes(
    FileConnection& connection, const TableDef& def, const std::function<void()>& change)
{
    connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        change();
        connection.execute(QStringLiteral("COMMIT"));
    } catch (const SqlError& e) {
        connection.execute(QStringLiteral("ROLLBACK"));
        if (e.isConstraint())
            throw KeyViolation(def.fileName);
        throw;
    }
}

/// Deletes every row of the closed table files `paths` in one transaction of one connection,
/// the others attached to the first's: all of them are emptied, or none.
void emptyAsOne(const QStringList& paths)
{
    FileConnection connection(paths.front(), SQLITE_OPEN_READWRITE);
    useRollbackJournal(connection.handle(), QStringLiteral("main"));
    QStringList tables{QStringLiteral("main.") + QLatin1String(schemasql::tableName)};
    AttachedFiles attached;
    for (qsizetype i = 1; i < paths.size(); ++i) {
        prepareTableFileOpening(paths[i]);
        const QString schema = attached.attach(connection.handle(), paths[i]);
        useRollbackJournal(connection.handle(), schema);
        tables << schema + QLatin1Char('.') + QLatin1String(schemasql::tableName);
    }
    connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (qsizetype i = 0; i < paths.size(); ++i)
            Statement(connection.handle(), QStringLiteral("DELETE FROM %1").arg(tables[i]), paths[i])
                .run();
        if (paths.size() > 1)
            for (qsizetype i = 0; i < paths.size(); ++i)
                requireRollbackJournal(
                    connection.handle(), tables[i].section(QLatin1Char('.'), 0, 0), paths[i]);
        connection.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (paths.size() > 1)
            removeLeftSuperJournalsOf(connection.handle(), paths.front());
        throw;
    }
}

TableDef storedDefinition(FileConnection& connection, const QString& tableName)
{
    Statement read(connection.handle(),
        QStringLiteral("SELECT value FROM rova_schema WHERE key = 'definition'"));
    if (!read.step())
        throw DatabaseError(QStringLiteral("テーブルの定義がありません: %1").arg(tableName));
    return schemasql::decode(read.blob(0));
}

bool sameStructure(const QList<FieldDef>& stored, const QList<FieldDef>& given)
{
    if (stored.size() != given.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const FieldDef& a = stored[i];
        const FieldDef& b = given[i];
        if (a.name.compare(b.name, Qt::CaseInsensitive) != 0 || a.type != b.type
            || a.size != b.size)
            return false;
    }
    return true;
}

/// Whether two field lists are stored alike: every rule a definition stores counts.
bool storedAlike(const QList<FieldDef>& a, const QList<FieldDef>& b)
{
    return schemasql::encode(TableDef{{}, a, {}}) == schemasql::encode(TableDef{{}, b, {}});
}

/// The stored definition with the fields of `def`, when the structures match and the rules
/// differ; nothing otherwise.
std::optional<TableDef> withFieldRules(
    FileConnection& connection, const QString& path, const TableDef& def)
{
    TableDef stored = storedDefinition(connection, path);
    if (!sameStructure(stored.fields, def.fields) || storedAlike(stored.fields, def.fields))
        return std::nullopt;
    stored.fields = def.fields;
    return stored;
}

bool isReadOnlyFailure(const SqlError& error)
{
    const int primary = error.code() & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

/// Writes the rules of `def` into the file at `path` when they differ; a read-only or busy file
/// is left. The stored definition is read again inside the write transaction, so a change made
/// meanwhile by another process is compared, never overwritten blindly.
bool writeFieldRules(const QString& path, const TableDef& def)
{
    FileConnection connection(path, SQLITE_OPEN_READWRITE);
    // Taking the rules is no reason to keep a start waiting: a table another copy is writing
    // is left for a later start.
    sqlite3_busy_timeout(connection.handle(), 500);
    if (!withFieldRules(connection, path, def)
        || sqlite3_db_readonly(connection.handle(), "main") == 1)
        return false;
    connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const std::optional<TableDef> updated = withFieldRules(connection, path, def);
        if (updated)
            writeDefinition(connection, *updated);
        connection.execute(QStringLiteral("COMMIT"));
        return updated.has_value();
    } catch (...) {
        sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

/// A replacement of the folder's files that a killed process left half done is undone before
/// any file of the folder is looked for (os::StagingFolder), whichever process comes first.
void undoLeftReplacements(const QString& folder)
{
    try {
        os::StagingFolder::undoLeftReplacements(folder);
    } catch (const std::runtime_error& error) {
        throw DatabaseError(QString::fromUtf8(error.what()));
    }
}

} // namespace

QString resolve(const QString& folder, const QString& tableName)
{
    const QString name = fileNameOf(tableName);
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    undoLeftReplacements(folder);
    // A pipe or device under the name is found too, so that opening it says what it is.
    if (const QFileInfo exact(dir.filePath(name)); exact.exists() && !exact.isDir())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

bool exists(const QString& folder, const QString& tableName)
{
    return !resolve(folder, tableName).isEmpty();
}

void create(const QString& folder, const TableDef& def)
{
    requireFolder(folder);
    schemasql::checkTableDef(def);
    const QString fileName = fileNameOf(def.fileName);
    const QString path = QDir(folder).filePath(fileName);
    const QString old = resolve(folder, fileName);
    const TableFileLock hold = holdAlone(old.isEmpty() ? path : old);
    if (!old.isEmpty())
        removeFiles(old);
    removeFiles(path);
    FileConnection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Larger pages than SQLite's 4 KiB: appending thousands of wide rows with five indexes
    // (reading an estimate) touches far fewer pages, and a single-row post is no slower.
    // Files made before keep their page size.
    connection.execute(QStringLiteral("PRAGMA page_size = 16384"));
    connection.execute(QStringLiteral("BEGIN"));
    connection.execute(
        QStringLiteral("CREATE TABLE rova_schema (key TEXT PRIMARY KEY, value BLOB)"));
    writeDefinition(connection, def);
    connection.execute(schemasql::createTableSql(def));
    for (const auto& index : def.indexes)
        connection.execute(schemasql::createIndexSql(def, index));
    connection.execute(QStringLiteral("COMMIT"));
}

void remove(const QString& folder, const QString& tableName)
{
    const QString path = requireExisting(folder, tableName);
    const TableFileLock hold = holdAlone(path);
    removeFiles(path);
}

void empty(const QString& folder, const QString& tableName)
{
    const QString path = requireExisting(folder, tableName);
    // Open here: the rows go through the open store, whose cursors follow the change.
    if (TableStore::inUse(path)) {
        TableStore::acquire(path)->deleteAll();
        return;
    }
    empty(folder, QStringList{tableName});
}

void empty(const QString& folder, const QStringList& tableNames)
{
    QStringList paths;
    std::vector<TableFileLock> holds;
    for (const QString& tableName : tableNames) {
        paths << requireExisting(folder, tableName);
        holds.push_back(holdAlone(paths.back()));
    }
    emptyAsOne(paths);
}

void addIndex(const QString& folder, const QString& tableName, const IndexDef& index)
{
    const QString path = requireExisting(folder, tableName);
    const TableFileLock hold = holdAlone(path);
    TableDef def = definition(folder, tableName);
    def.indexes << index;
    schemasql::checkTableDef(def);
    FileConnection connection(path, SQLITE_OPEN_READWRITE);
    changeIndexes(connection, def, [&] {
        connection.execute(schemasql::createIndexSql(def, index));
        writeDefinition(connection, def);
    });
}

void rebuildIndexes(const QString& folder, const QString& tableName)
{
    const QString path = requireExisting(folder, tableName);
    const TableFileLock hold = holdAlone(path);
    const TableDef def = definition(folder, tableName);
    schemasql::checkTableDef(def);
    FileConnection connection(path, SQLITE_OPEN_READWRITE);
    changeIndexes(connection, def, [&] {
        for (const auto& index : def.indexes) {
            connection.execute(QStringLiteral("DROP INDEX IF EXISTS ")
                + schemasql::quoted(schemasql::indexSqlName(index)));
            connection.execute(schemasql::createIndexSql(def, index));
        }
    });
}

void copy(const QString& folder, const QString& tableName, const QString& targetFolder,
    const QString& targetName)
{
    const QString source = requireExisting(folder, tableName);
    requireFolder(targetFolder);
    const QString name
        = targetName.isEmpty() ? QFileInfo(source).fileName() : fileNameOf(targetName);
    const QString target = QDir(targetFolder).filePath(name);
    const QString old = resolve(targetFolder, name);
    if (!old.isEmpty()
        && QFileInfo(old).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        throw DatabaseError(QStringLiteral("テーブル '%1' は自分自身に複写できません").arg(old));
    const TableFileLock hold = holdAlone(old.isEmpty() ? target : old);
    if (!old.isEmpty())
        removeFiles(old);
    removeFiles(target);
    FileConnection reader(source, SQLITE_OPEN_READONLY);
    backup(reader, target);
}

QStringList filesOfClosed(const QString& folder, const QString& tableName)
{
    const QString path = resolve(folder, tableName);
    if (path.isEmpty())
        return {};
    requireClosedHere(path);
    QStringList names;
    for (const char* suffix : kStoreFiles)
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            names << QFileInfo(path).fileName() + QLatin1String(suffix);
    return names;
}

TableFileLock holdForReplacing(const QString& folder, const QString& tableName)
{
    const QString path = resolve(folder, tableName);
    return holdAlone(path.isEmpty() ? QDir(folder).filePath(fileNameOf(tableName)) : path);
}

TableDef definition(const QString& folder, const QString& tableName)
{
    FileConnection connection(requireExisting(folder, tableName), SQLITE_OPEN_READONLY);
    return storedDefinition(connection, tableName);
}

bool updateFieldRules(const QString& folder, const TableDef& def)
{
    const QString path = resolve(folder, def.fileName);
    // A store open here keeps the definition it read; its file is not changed under it.
    if (path.isEmpty() || TableStore::inUse(path))
        return false;
    try {
        // Held as an opening holds it: no process replaces the file meanwhile.
        const TableFileLock hold = TableFileLock::forOpening(path);
        return writeFieldRules(path, def);
    } catch (const TableInUse&) {
        return false;
    } catch (const SqlError& error) {
        if (error.isBusy() || isReadOnlyFailure(error))
            return false;
        throw;
    }
}

} // namespace rova::db::tablefiles
