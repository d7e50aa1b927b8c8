#pragma once

#include "formats/dosdecoder.h"
#include "formats/estimatereaderv6.h"

#include <QString>

namespace rova::formats {

class WorkTableStore;

// Readers of the older estimate files into the work tables under a key chosen by the caller.
// Each adds rows of that key only, in one transaction: a failure (EstimateFileError) leaves no
// row behind. A file that holds no whole header record gives result 1 and adds nothing (warn
// with kNotEstimateFileMessage); else the result is the version word of the file (0 without
// one). The grid layouts of a file are taken unless `layouts` skips them.

/// Reads a generation-5 file (.qi5); its grid layouts replace the key's Q7Grid rows position
/// by position.
ReadEstimateResult ReadEstimateV5(WorkTableStore& tables, const QString& fileName,
    const QString& key, GridLayoutRows layouts = GridLayoutRows::Stored);

/// Reads a generation-4 file (.qi4); its grid layout is returned as the editor's detail-grid
/// columns.
ReadEstimateResult ReadEstimateV4(WorkTableStore& tables, const QString& fileName,
    const QString& key, GridLayoutRows layouts = GridLayoutRows::Stored);

/// Reads a file of generation 1 to 3 (.qi3, .qia, .rov and every other older name); its grid
/// layout is returned as the editor's detail-grid columns.
ReadEstimateResult ReadLegacyEstimate(WorkTableStore& tables, const QString& fileName,
    const QString& key, GridLayoutRows layouts = GridLayoutRows::Stored);

/// Reads a DOS estimate file (.qv4), deriving the per-unit totals of its work items with
/// `settings`. The result is 0 (these files carry no version word) or 1.
ReadEstimateResult ReadDosEstimate(WorkTableStore& tables, const QString& fileName,
    const QString& key, const DosReadSettings& settings = {},
    GridLayoutRows layouts = GridLayoutRows::Stored);

} // namespace rova::formats
