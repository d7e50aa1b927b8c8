/*
 * Writes the estimate held under a key as an older-generation file. contentToWrite loads the key,
 * adds the detail-grid columns from the options and collects the report files;
 * OldGenerationEncoder turns that into bytes, and save writes them through os::SaveFile. The
 * loading, encoding and saving all run inside asEstimateFileError. The generation given to the
 * encoder comes from the file name: generations 4 and 5 keep their own number only under their own
 * extension and otherwise fall back to 2.
 */
#include "formats/oldgenerationwriters.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatewriterv6.h"
#include "formats/oldgenerationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/worktablestore.h"
#include "platform/os/savefile.h"

namespace rova::formats {

namespace {

/// The generation that leaves out the own-company code, supplier codes and memo.
constexpr int kWithoutCodesAndMemo = 2;

/// The key's estimate with what the file carries beside the tables.
EstimateContent contentToWrite(
    WorkTableStore& tables, const QString& key, const EstimateWriteOptions& options)
{
    EstimateContent content = tables.load(key);
    // An unknown key is refused before anything is encoded or saved.
    if (!content.hasHeader)
        throw EstimateFileError(QStringLiteral("見積 %1 が見つかりません").arg(key));
    // Replaces any detail columns loaded from the tables with those of the options.
    content.detailColumns = options.detailColumns;
    EstimateWriterV6::collectReports(content, options.reportFolder);
    return content;
}

void save(const QString& fileName, const QByteArray& bytes)
{
    QString error;
    // SaveFile fills `error` on failure, and that text becomes the EstimateFileError message.
    if (!os::SaveFile::writeFile(fileName, bytes, &error))
        throw EstimateFileError(error);
}

void writeOldGeneration(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options, const GenerationLayout& layout, int generation)
{
    asEstimateFileError([&] {
        // Loaded inside the wrapper, so table errors are also turned into EstimateFileError.
        const EstimateContent content = contentToWrite(tables, key, options);
        save(fileName, OldGenerationEncoder(layout, generation).encode(content));
    });
}

/// The generation a writer of `layout` writes for `fileName`: its own for its extension.
int generationFor(const QString& fileName, const GenerationLayout& layout)
{
    // For generation 5 the extension is ".qi5": "Job.QI5" matches case-insensitively and gives 5,
    // while "job.qia" gives 2.
    const QString extension = QStringLiteral(".qi%1").arg(layout.generation);
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? layout.generation
                                                             : kWithoutCodesAndMemo;
}

} // namespace

void WriteEstimateV5(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    const GenerationLayout& layout = old::generation5();
    writeOldGeneration(tables, fileName, key, options, layout, generationFor(fileName, layout));
}

void WriteEstimateV4(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    const GenerationLayout& layout = old::generation4();
    writeOldGeneration(tables, fileName, key, options, layout, generationFor(fileName, layout));
}

void WriteLegacyEstimate(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    // For generations 1 to 3, legacyGenerationOf picks the generation from the name instead of
    // generationFor.
    writeOldGeneration(
        tables, fileName, key, options, old::generation3(), old::legacyGenerationOf(fileName));
}

} // namespace rova::formats
