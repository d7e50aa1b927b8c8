/*
 * Finds the estimates left in the work tables' header file after a run ended without closing them,
 * and pairs each with its newest automatic backup copy. read takes the key, file and title fields
 * from the header's readable rows and keeps only the rows that carry a document key. For an
 * estimate that has a file, it looks for a backup under the caption EstimateDocument derives from
 * that file name.
 */
#include "documents/lostestimates.h"

#include "documents/estimatedocument.h"
#include "documents/opendocuments.h"
#include "formats/autobackup.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/tablefilecheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace rova::documents {

namespace {

/// The newest backup copy of an estimate of caption `caption`: an editor names its copies
/// "~=" + caption + " " + MMdd_hhmmss, with " (n)" added where a copy of that title exists
/// (EstimateDocument::captionAndBackupName, OpenDocuments::unusedBackupName).
QString newestBackupOf(const QString& backupFolder, const QString& caption)
{
    // Checks what follows the prefix: four digits, an underscore, six digits, an optional " (n)",
    // then .qi6. For example, "1234_567890 (2).qi6" matches and "1234_5678.qi6" does not.
    static const QRegularExpression timeOfCopy(
        QStringLiteral("^\\d{4}_\\d{6}( \\(\\d+\\))?\\.qi6$"));
    // The caption plus a space becomes the name prefix; completeBaseName drops the folder and the
    // last suffix, so only the start of the file name is compared.
    const QString start
        = QFileInfo(formats::autoBackupPath(backupFolder, caption + u' ')).completeBaseName();
    // QDir::Time sorts the newest file first, so the first match below is the newest copy;
    // QDir::Hidden lets hidden copies count too.
    const QFileInfoList copies
        = QDir(backupFolder)
              .entryInfoList({QStringLiteral("~=*.qi6")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString name = copy.fileName();
        if (name.startsWith(start) && timeOfCopy.match(name.mid(start.size())).hasMatch())
            return copy.filePath();
    }
    return {};
}

} // namespace

LostEstimates LostEstimates::read(const QString& workFolder, const QString& backupFolder)
{
    const QStringList fields{QString::fromLatin1(fld::fMisNo), QString::fromLatin1(fld::fPass),
        QString::fromLatin1(fld::fKMei)};
    const db::tablefiles::ReadableRows header = db::tablefiles::readableRows(
        workFolder, QString::fromLatin1(model::schema::kHeaderTable), fields);
    LostEstimates lost;
    lost.whole_ = header.whole;
    for (const QVariantMap& row : header.rows) {
        if (!OpenDocuments::isDocumentKey(row.value(fields[0]).toString()))
            continue;
        LostEstimate estimate{row.value(fields[1]).toString(), row.value(fields[2]).toString(), {}};
        // A never-saved estimate has no caption to search for, so its backup stays empty.
        if (!estimate.file.isEmpty())
            estimate.backup
                = newestBackupOf(backupFolder, EstimateDocument::captionOf(estimate.file));
        lost.estimates_.push_back(estimate);
    }
    return lost;
}

} // namespace rova::documents
