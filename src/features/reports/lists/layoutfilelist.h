#pragma once

#include <QString>

#include <vector>

namespace rova::reports {

/// A layout file of the report folder as the list print dialogs offer it.
struct LayoutFileEntry {
    QString fileName; ///< with its extension, without the folder
    QString paper; ///< the paper as the dialog shows it
    /// The 96/120-dpi switch is offered: an old .vrp layout whose format predates 202.
    bool dpiSwitch = false;
};

/// `ListReportFilesOfKind`: the layout files of `folder` of report kind `kind` ('4' the items
/// master, '6' the title list), by name. Only the extensions ".rp5", ".rp4", ".rp2" and ".vrp"
/// written in lower case count; a file whose first record cannot be read is left out.
std::vector<LayoutFileEntry> ListReportFilesOfKind(const QString& folder, char kind);

} // namespace rova::reports
