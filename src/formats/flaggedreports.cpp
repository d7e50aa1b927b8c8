/*
 * Gathers the report layout files that the flagged header slots name, so they can be embedded in
 * an estimate. collectFlaggedReports walks slots 1 to 10 and skips unflagged slots and names that
 * reduce to nothing. For each remaining name, reportFile tries the extensions in order. A file
 * found with data becomes an EmbeddedReport holding its on-disk file name and bytes.
 * content.reports is cleared first, so a repeated call does not duplicate entries.
 */
#include "formats/flaggedreports.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatecontent.h"
#include "formats/estimatefileerror.h"
#include "formats/recordcodec.h"
#include "formats/reportlayoutreader.h"
#include "platform/os/readablefile.h"

#include <QDir>
#include <QFileInfo>

namespace rova::formats {

namespace {

constexpr int kReportSlots = 10;

/// A report name from the header as a base name, so it stays inside the report folder.
QString reportBaseName(const QString& name)
{
    QString cleaned = name.trimmed();
    // Backslashes become slashes so that QFileInfo also strips a Windows-style folder; for example
    // "..\x\Est" gives "Est". A bare "." or ".." is refused as empty.
    cleaned.replace(u'\\', u'/');
    cleaned = QFileInfo(cleaned).fileName();
    return cleaned == QLatin1String("..") || cleaned == QLatin1String(".") ? QString() : cleaned;
}

std::optional<EmbeddedReport> reportFile(
    const QString& folder, const QString& name, std::span<const char* const> extensions)
{
    for (const char* extension : extensions) {
        os::ReadableFile file(
            QDir(folder).filePath(name + QLatin1String(extension)), ReportLayoutReader::kFileLimit);
        std::optional<QByteArray> bytes = file.readAll();
        // Only a missing file moves on to the next extension. Any other read failure throws
        // instead of falling back.
        if (!bytes && file.missing())
            continue;
        if (!bytes)
            throw EstimateFileError(QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                                        .arg(QDir::toNativeSeparators(file.path()), file.cause()));
        EmbeddedReport report{QFileInfo(file.path()).fileName(), std::move(*bytes)};
        // An empty file ends the search without trying the later extensions.
        if (report.data.isEmpty())
            return std::nullopt;
        return report;
    }
    return std::nullopt;
}

} // namespace

void collectFlaggedReports(
    EstimateContent& content, const QString& reportFolder, std::span<const char* const> extensions)
{
    content.reports.clear();
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        if (integerOf(content.header.value(fld::numbered(fld::fPPatS, slot))) == 0)
            continue;
        const QString name
            = reportBaseName(textOf(content.header.value(fld::numbered(fld::fPPat, slot))));
        if (name.isEmpty())
            continue;
        if (std::optional<EmbeddedReport> report = reportFile(reportFolder, name, extensions))
            content.reports.push_back(std::move(*report));
    }
}

} // namespace rova::formats
