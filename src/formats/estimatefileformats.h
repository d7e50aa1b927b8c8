#pragma once

#include "formats/dosdecoder.h"
#include "formats/estimatereaderv6.h"
#include "formats/estimatewriteoptions.h"

#include <QString>

#include <functional>

namespace rova::formats {

class WorkTableStore;

/// Reads a file into the work tables under a key (see the readers); throws EstimateFileError.
using EstimateFileReader = std::function<ReadEstimateResult(
    WorkTableStore& tables, const QString& fileName, const QString& key)>;
/// Writes the estimate of a key to a file (see the writers); throws EstimateFileError.
using EstimateFileWriter = std::function<void(WorkTableStore& tables, const QString& fileName,
    const QString& key, const EstimateWriteOptions& options)>;

/// The reader a file name's extension selects (compared in any case): ".qi6", ".qi5", ".qi4",
/// ".qv4" (with `dos` for its work-item totals) and the legacy reader for every other name;
/// `layouts` says whether it stores the file's grid layouts.
EstimateFileReader readerFor(const QString& fileName, const DosReadSettings& dos = {},
    GridLayoutRows layouts = GridLayoutRows::Stored);

/// The writer a file name's extension selects (compared in any case), or an empty function
/// when no writer has that extension. DOS files are never written.
EstimateFileWriter writerFor(const QString& fileName);

} // namespace rova::formats
