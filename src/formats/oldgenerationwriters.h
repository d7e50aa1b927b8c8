#pragma once

#include "formats/estimatewriteoptions.h"

#include <QString>

namespace rova::formats {

class WorkTableStore;

// Writers of the estimate held under a key in the work tables as an older estimate file. Each
// saves through a temporary file renamed into place, so a failure (EstimateFileError) leaves
// the previous file intact.

/// Writes a generation-5 file: Q7Grid layouts of the key and the flagged report files. A name
/// not ending in ".qi5" (any case) leaves out supplier codes, own-company code and memo.
void WriteEstimateV5(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);

/// Writes a generation-4 file: the editor's detail-grid columns and the flagged report files;
/// payment lines are left out. A name not ending in ".qi4" (any case) leaves out supplier
/// codes, own-company code and memo.
void WriteEstimateV4(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);

/// Writes a file of 346-byte records: generation 2 for names ending in ".rov" or ".qia" (any
/// case; no own-company code, supplier codes or memo), else generation 3.
void WriteLegacyEstimate(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);

} // namespace rova::formats
