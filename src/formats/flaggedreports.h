#pragma once

#include <QString>

#include <span>

namespace rova::formats {

struct EstimateContent;

/// Puts into `content.reports` the report layout files the header's flagged report slots 1 to
/// 10 name, found in `reportFolder` under the first of `extensions` that exists; missing and
/// empty files are left out. Names are reduced to base names inside the folder. Throws
/// EstimateFileError for a file that exists but cannot be read.
void collectFlaggedReports(
    EstimateContent& content, const QString& reportFolder, std::span<const char* const> extensions);

} // namespace rova::formats
