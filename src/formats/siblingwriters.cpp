/*
 * Writes the estimate stored under a key as a .qt2, .qt1 or .ql1 file. The three entry points
 * differ only in the layout they pass to writeSibling. writeSibling loads the content, adds the
 * detail grid and any report files, encodes the content with SiblingEncoder and saves the bytes.
 */
#include "formats/siblingwriters.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatewriterv6.h"
#include "formats/siblingencoder.h"
#include "formats/worktablestore.h"
#include "platform/os/savefile.h"

namespace rova::formats {

namespace {

/// ノルヴィ V2 looks for the report files of its own product first.
constexpr const char* kQt2ReportExtensions[] = {".rp3", ".rp1", ".rp5", ".rp4", ".rp2", ".vrp"};

void writeSibling(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options, const SiblingLayout& layout)
{
    asEstimateFileError([&] {
        EstimateContent content = tables.load(key);
        // A content without a header means no estimate is stored under the key, and the error
        // message names that key.
        if (!content.hasHeader)
            throw EstimateFileError(QStringLiteral("見積 %1 が見つかりません").arg(key));
        content.detailColumns = options.detailColumns;
        // Report files are collected from the report folder using this one extension order, for
        // any layout that has long texts and objects.
        if (layout.longTextsAndObjects)
            EstimateWriterV6::collectReports(content, options.reportFolder, kQt2ReportExtensions);
        QString error;
        // SaveFile reports a failure through the error text, which is then thrown as an
        // EstimateFileError.
        if (!os::SaveFile::writeFile(fileName, SiblingEncoder(layout).encode(content), &error))
            throw EstimateFileError(error);
    });
}

} // namespace

void WriteEstimateQt2(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    writeSibling(tables, fileName, key, options, SiblingLayout::qt2());
}

void WriteEstimateQt1(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    writeSibling(tables, fileName, key, options, SiblingLayout::qt1());
}

void WriteEstimateQl1(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    writeSibling(tables, fileName, key, options, SiblingLayout::ql1());
}

} // namespace rova::formats
