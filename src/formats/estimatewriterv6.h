#pragma once

#include "formats/viewstate.h"

#include <QString>

#include <span>

namespace rova::formats {

class WorkTableStore;
struct EstimateContent;

/// Writes the estimate held under a key in the work tables to a current-generation file:
/// header, lines with pictures and URL texts, work items, grid layouts, memo and the report
/// layout files of the flagged report slots. The file is saved through a temporary file, so a
/// failure leaves the previous file intact.
class EstimateWriterV6 {
public:
    /// `reportFolder`: the folder of the report layout files (INI value RepDir).
    EstimateWriterV6(WorkTableStore& tables, const QString& reportFolder);

    /// Writes the estimate of `key` to `fileName` with the view state of its editor window.
    /// The generation follows the extension: ".qi6" (any case) is 6; another name gets the
    /// same layout without supplier codes and memo. False on failure (errorString()).
    bool write(const QString& fileName, const QString& key, const ViewState& view);

    QString errorString() const { return error_; }

    /// The report layout files the header's flagged slots 1 to 10 name, found in
    /// `reportFolder` under the first existing of ".rp5", ".rp4", ".rp2", ".vrp"; missing and
    /// empty files are left out. Names are reduced to base names inside the folder.
    static void collectReports(EstimateContent& content, const QString& reportFolder);
    /// The same, trying `extensions` in their order.
    static void collectReports(EstimateContent& content, const QString& reportFolder,
        std::span<const char* const> extensions);

private:
    WorkTableStore& tables_;
    QString reportFolder_;
    QString error_;
};

/// The generation a file name selects for the current-generation writer: 6 for ".qi6".
int generationOf(const QString& fileName);

/// Writes the estimate of `key` to `fileName`; throws EstimateFileError on failure.
void WriteEstimateV6(WorkTableStore& tables, const QString& fileName, const QString& key,
    const ViewState& view, const QString& reportFolder);

} // namespace rova::formats
