#include "platform/db/superjournal.h"

#include "platform/db/sharedfoldernames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace rova::db {

namespace {

/// The bytes a journal ends with when it names its super-journal, behind the name, its length
/// and its checksum.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

/// The super-journal the journal at `path` names, as SQLite reads it; empty for none.
QByteArray superJournalNamedBy(const QString& path)
{
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() < 16)
        return {};
    journal.seek(journal.size() - 16);
    const QByteArray tail = journal.read(16);
    const quint32 length = bigEndian32(tail, 0);
    quint32 checksum = bigEndian32(tail, 4);
    if (tail.size() != 16 || tail.mid(8) != QByteArray(reinterpret_cast<const char*>(kJournalMagic), 8)
        || length == 0 || qint64(length) > journal.size() - 16)
        return {};
    journal.seek(journal.size() - 16 - length);
    const QByteArray name = journal.read(length);
    for (const char c : name)
        checksum -= quint32(quint8(c));
    return checksum == 0 ? name : QByteArray();
}

/// Whether a journal the super-journal at `path` lists still names it; also when a listed name
/// cannot be looked at (its folder unknown here), which keeps the super-journal.
bool stillNamed(const QString& path)
{
    QFile super(path);
    if (!super.open(QIODevice::ReadOnly))
        return true;
    const QString local = QFileInfo(path).absoluteFilePath();
    for (const QByteArray& listed : super.readAll().split('\0')) {
        if (listed.isEmpty())
            continue;
        const std::optional<QByteArray> journal = SharedFolderNames::localName(listed.constData());
        if (!journal)
            return true;
        const QByteArray named = superJournalNamedBy(QFile::decodeName(*journal));
        if (named.isEmpty())
            continue;
        const std::optional<QByteArray> namedLocal = SharedFolderNames::localName(named.constData());
        if (!namedLocal || QFileInfo(QFile::decodeName(*namedLocal)).absoluteFilePath() == local)
            return true;
    }
    return false;
}

} // namespace

void removeLeftSuperJournals(const QString& carrierPath)
{
    const QFileInfo carrier(carrierPath);
    const QDir folder = carrier.dir();
    const QStringList left = folder.entryList(
        {carrier.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : left) {
        const QString path = folder.filePath(name);
        if (!stillNamed(path))
            QFile::remove(path);
    }
}

// Under the file's write lock no commit carried by it is under way, another process's included.
void removeLeftSuperJournalsOf(sqlite3* db, const QString& carrierPath)
{
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    removeLeftSuperJournals(carrierPath);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace rova::db
