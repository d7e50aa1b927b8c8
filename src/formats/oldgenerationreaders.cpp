/*
 * Reads the older estimate files into the work tables. fileBytes loads the whole file first; the
 * decoding and storing then run inside asEstimateFileError, so conversion and table errors reach
 * the caller as EstimateFileError. readOldGeneration serves generations 1 to 5 with the matching
 * GenerationLayout, and ReadDosEstimate takes the same path with a DosDecoder. A file the decoder
 * rejects as no estimate gives result 1 before store is called, so the tables are untouched. The
 * `layouts` choice decides both whether the decoder reads grid layouts and whether store keeps
 * them.
 */
#include "formats/oldgenerationreaders.h"

#include "formats/estimatefileerror.h"
#include "formats/oldgenerationdecoder.h"
#include "formats/recordlayoutold.h"
#include "formats/worktablestore.h"

#include <QDir>
#include <QFile>

namespace rova::formats {

namespace {

// Runs outside asEstimateFileError, so it throws EstimateFileError itself; the message shows the
// path with native separators and the error text of QFile.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EstimateFileError(QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                                    .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return file.readAll();
}

/// Stores decoded content under `key` and builds the result; conversion and table errors
/// become EstimateFileError.
ReadEstimateResult store(WorkTableStore& tables, EstimateContent& content, const QString& key,
    const QString& fileName, GridLayoutRows layouts)
{
    // Without stored layouts the tables get no grid layouts and the result's detailColumns stays
    // empty.
    const bool withLayouts = layouts == GridLayoutRows::Stored;
    tables.store(content, key, fileName, withLayouts);
    // Version and view are copied before detailColumns is moved out of `content`, which the caller
    // no longer uses.
    ReadEstimateResult result{content.version, content.view, {}};
    if (withLayouts)
        result.detailColumns = std::move(content.detailColumns);
    return result;
}

ReadEstimateResult readOldGeneration(WorkTableStore& tables, const QString& fileName,
    const QString& key, const GenerationLayout& layout, GridLayoutRows layouts)
{
    const QByteArray bytes = fileBytes(fileName);
    return asEstimateFileError([&] {
        EstimateContent content;
        // The decoder reads grid layouts only when they are to be stored, matching the
        // `withLayouts` choice that store makes.
        OldGenerationDecoder decoder(layout, layouts == GridLayoutRows::Stored);
        // Returns before store, so a rejected file adds no row under `key`.
        if (decoder.decode(bytes, content) == OldGenerationDecoder::Status::NotEstimateFile)
            return ReadEstimateResult{1, {}, {}};
        return store(tables, content, key, fileName, layouts);
    });
}

} // namespace

ReadEstimateResult ReadEstimateV5(
    WorkTableStore& tables, const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    return readOldGeneration(tables, fileName, key, old::generation5(), layouts);
}

ReadEstimateResult ReadEstimateV4(
    WorkTableStore& tables, const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    return readOldGeneration(tables, fileName, key, old::generation4(), layouts);
}

ReadEstimateResult ReadLegacyEstimate(
    WorkTableStore& tables, const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    // The generation-3 layout serves every file of generations 1 to 3.
    return readOldGeneration(tables, fileName, key, old::generation3(), layouts);
}

ReadEstimateResult ReadDosEstimate(WorkTableStore& tables, const QString& fileName,
    const QString& key, const DosReadSettings& settings, GridLayoutRows layouts)
{
    const QByteArray bytes = fileBytes(fileName);
    return asEstimateFileError([&] {
        EstimateContent content;
        // The settings reach only the DOS decoder; the result then comes from store as for the
        // other generations.
        if (DosDecoder(settings).decode(bytes, content) == DosDecoder::Status::NotEstimateFile)
            return ReadEstimateResult{1, {}, {}};
        return store(tables, content, key, fileName, layouts);
    });
}

} // namespace rova::formats
