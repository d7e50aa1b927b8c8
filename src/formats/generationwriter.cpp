/*
 * Writes the estimate stored under a key as a file of one generation. It loads the estimate's
 * parts, puts the view state and detail grid from the options over them, and adds the flagged
 * report files from the report folder. It picks the reduced variant from the file name, then
 * streams the rows from the work tables through the encoder into the output's sink.
 */
#include "formats/generationwriter.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatefilesave.h"
#include "formats/flaggedreports.h"
#include "formats/worktablestore.h"

namespace rova::formats {

GenerationWriter::GenerationWriter(
    WorkTableStore& tables, const GenerationLayout& layout, EstimateWriteOptions options)
    : tables_(tables)
    , layout_(layout)
    , options_(std::move(options))
{
}

void GenerationWriter::encode(const QString& key, const QString& fileName, const Output& output)
{
    EstimateContent parts = tables_.loadParts(key);
    // A key with no header has no estimate, so the save throws before the output is asked for any
    // bytes.
    if (!parts.hasHeader)
        throw EstimateFileError(QStringLiteral("見積 %1 が見つかりません").arg(key));
    parts.view = options_.view;
    parts.detailColumns = options_.detailColumns;
    collectFlaggedReports(parts, options_.reportFolder, layout_.reportExtensions);
    EncodeOptions encoding;
    encoding.reduced = layout_.writesReducedVariant(fileName);
    const GenerationEncoder encoder(layout_, encoding);
    output([&](const ByteSink& sink) {
        // The layout-row source is opened inside the output callback, so it lives only while the
        // bytes are being produced.
        const std::unique_ptr<RowSource> layoutRows = tables_.layoutRows(key);
        encodeFromTables(tables_, key, parts, *layoutRows, encoder, sink);
    });
}

} // namespace rova::formats
