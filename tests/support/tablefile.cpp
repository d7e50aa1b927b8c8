/*
 * Creates empty table files by copying a template that is built once per definition. It also
 * reports SQLite's integrity check on a table file after the program's own opening has run.
 */
#include "support/tablefile.h"

#include "platform/db/schemasql.h"
#include "platform/db/tablefiles.h"
#include "support/templatefolder.h"

#include "platform/db/cp932collation.h"
#include "platform/db/databaseerror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace rova::test {

namespace {

/// "table-Q8KEN-<hash of the definition>": tests may define tables of the same name.
QString templateName(const db::TableDef& def)
{
    // Hashing the encoded definition sends different definitions that share a file name to
    // different templates; 16 hex digits of the SHA-1 are kept.
    const QByteArray hash
        = QCryptographicHash::hash(db::schemasql::encode(def), QCryptographicHash::Sha1);
    return QStringLiteral("table-%1-%2")
        .arg(def.fileName, QString::fromLatin1(hash.toHex().left(16)));
}

} // namespace

void createTableFile(const QString& folder, const db::TableDef& def)
{
    // A file already there (in any spelling) is replaced as the data layer replaces it.
    if (db::tablefiles::exists(folder, def.fileName)) {
        db::tablefiles::create(folder, def);
        return;
    }
    copyFolder(templateFolder(templateName(def),
                   [&def](const QString& staging) { db::tablefiles::create(staging, def); }),
        folder);
}

QByteArray integrityOf(const QString& path)
{
    try {
        // The definition that is read is discarded; only a DatabaseError matters here, and it
        // becomes the "unopened" result.
        db::tablefiles::definition(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    } catch (const db::DatabaseError& e) {
        return "unopened " + e.message().toUtf8();
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The CP932 collation is installed so the check can verify indexes that use it.
    db::cp932collation::install(db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // Only the first row is read, so of several findings only the first is returned; no row at all
    // gives "unreadable".
    const QByteArray integrity = sqlite3_step(check) == SQLITE_ROW
        ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
        : QByteArray("unreadable");
    sqlite3_finalize(check);
    sqlite3_close(db);
    return integrity;
}

} // namespace rova::test
