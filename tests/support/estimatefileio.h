#pragma once

#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"

#include <memory>
#include <vector>

namespace rova::test {

/// What a read through `readEstimateFile` found.
struct ReadEstimate {
    int result = 0;
    formats::ViewState view;
    std::vector<formats::Row> detailColumns;
};

/// Reads `fileName` under `key` with the reader its name selects; a failed read throws
/// EstimateFileError with the reader's message, so a test can expect the failure in one line.
inline ReadEstimate readEstimateFile(formats::WorkTableStore& tables, const QString& fileName,
    const QString& key, const formats::DosReadSettings& dos = {},
    formats::GridLayoutRows layouts = formats::GridLayoutRows::Stored)
{
    const std::unique_ptr<formats::EstimateReader> reader
        = formats::readerFor(tables, fileName, dos);
    if (!reader->read(fileName, key, layouts))
        throw formats::EstimateFileError(reader->errorString());
    return {reader->result(), reader->viewState(), reader->detailColumns()};
}

/// Writes the estimate of `key` to `fileName` with the writer its name selects; a failed write
/// (or a name no writer takes) throws EstimateFileError with the writer's message.
inline void writeEstimateFile(formats::WorkTableStore& tables, const QString& fileName,
    const QString& key, const formats::EstimateWriteOptions& options = {})
{
    const std::unique_ptr<formats::EstimateWriter> writer
        = formats::writerFor(tables, fileName, options);
    if (!writer)
        throw formats::EstimateFileError(QStringLiteral("no writer for %1").arg(fileName));
    if (!writer->write(fileName, key))
        throw formats::EstimateFileError(writer->errorString());
}

} // namespace rova::test
