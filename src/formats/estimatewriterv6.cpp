/*
 * Saves the estimate under a key as a .qi6 file. It loads the key's parts from the work tables,
 * embeds the report layout files the header names, and passes everything with the key's layout
 * rows to saveV6File. collectReports checks ten header slots. For each enabled slot it reduces the
 * name to a base name and takes the first report file, by extension order, that exists in the
 * report folder. Errors become errorString() in write and EstimateFileError in WriteEstimateV6.
 */
#include "formats/estimatewriterv6.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatefileerror.h"
#include "formats/recordcodec.h"
#include "formats/v6filesave.h"
#include "formats/worktablestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rova::formats {

namespace {

constexpr int kReportSlots = 10;
constexpr const char* kReportExtensions[] = {".rp5", ".rp4", ".rp2", ".vrp"};

/// A report name from the header as a base name, so it stays inside the report folder.
QString reportBaseName(const QString& name)
{
    QString cleaned = name.trimmed();
    // Backslashes become slashes so Windows-style paths are cut too: "..\sub\abc" yields "abc".
    cleaned.replace(u'\\', u'/');
    cleaned = QFileInfo(cleaned).fileName();
    // "." and ".." would name a folder, so they give an empty name and the slot is skipped.
    return cleaned == QLatin1String("..") || cleaned == QLatin1String(".") ? QString() : cleaned;
}

std::optional<EmbeddedReport> reportFile(
    const QString& folder, const QString& name, std::span<const char* const> extensions)
{
    for (const char* extension : extensions) {
        // Extensions are tried in the order given, so .rp5 wins over the others when both exist.
        QFile file(QDir(folder).filePath(name + QLatin1String(extension)));
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly))
            throw EstimateFileError(
                QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        EmbeddedReport report{QFileInfo(file.fileName()).fileName(), file.readAll()};
        // An existing but empty file embeds nothing, and the later extensions are not tried.
        if (report.data.isEmpty())
            return std::nullopt;
        return report;
    }
    return std::nullopt;
}

} // namespace

int generationOf(const QString& fileName)
{
    // Only a .qi6 name, in any case, gives 6; every other name gives 0.
    return fileName.endsWith(QLatin1String(".qi6"), Qt::CaseInsensitive) ? 6 : 0;
}

EstimateWriterV6::EstimateWriterV6(WorkTableStore& tables, const QString& reportFolder)
    : tables_(tables)
    , reportFolder_(reportFolder)
{
}

bool EstimateWriterV6::write(const QString& fileName, const QString& key, const ViewState& view)
{
    error_.clear();
    try {
        EstimateContent parts = tables_.loadParts(key);
        // A key with no header row is refused before any file is touched.
        if (!parts.hasHeader)
            throw EstimateFileError(QStringLiteral("見積 %1 が見つかりません").arg(key));
        parts.view = view;
        collectReports(parts, reportFolder_);
        V6EncodeOptions options;
        options.generation = generationOf(fileName);
        saveV6File(tables_, key, parts, *tables_.layoutRows(key), options, fileName);
        return true;
    } catch (const std::exception& error) {
        error_ = QString::fromUtf8(error.what());
        return false;
    }
}

void EstimateWriterV6::collectReports(EstimateContent& content, const QString& reportFolder)
{
    collectReports(content, reportFolder, kReportExtensions);
}

void EstimateWriterV6::collectReports(
    EstimateContent& content, const QString& reportFolder, std::span<const char* const> extensions)
{
    // Cleared first, so calling this twice on the same content does not embed a report twice.
    content.reports.clear();
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        // fPPatS of the slot, e.g. the number-3 field for slot 3, enables it; 0 means the slot is
        // not used.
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

void WriteEstimateV6(WorkTableStore& tables, const QString& fileName, const QString& key,
    const ViewState& view, const QString& reportFolder)
{
    EstimateWriterV6 writer(tables, reportFolder);
    if (!writer.write(fileName, key, view))
        throw EstimateFileError(writer.errorString());
}

} // namespace rova::formats
