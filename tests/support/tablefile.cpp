#include "support/tablefile.h"

#include "platform/db/schemasql.h"
#include "platform/db/tablefiles.h"
#include "support/templatefolder.h"

#include <QCryptographicHash>

namespace rova::test {

namespace {

/// "table-Q8KEN-<hash of the definition>": tests may define tables of the same name.
QString templateName(const db::TableDef& def)
{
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

} // namespace rova::test
