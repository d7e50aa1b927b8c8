#pragma once

#include "features/export/text/estimateexportchoices.h"

#include <QByteArray>

namespace rova::exports {

/// The settings file of the estimate text export in the work folder.
inline constexpr char kEstimateExportSettingsFile[] = "ExpMei50.dat";

/// Reads an ExpMei50.dat over `choices`: line 1 the kind and the cover flag ("0,1"); a block
/// "1" + row count with the header list's labels and field names, a block "2" + row count with
/// the detail list's; each list line a comma list whose first item is the title cell. A block
/// fills its list from the top: items beyond the count are dropped, an empty label item is kept
/// as a single space, field names are trimmed. A missing block, or one whose count is no
/// number, leaves that list as it was.
void readEstimateExportSettings(const QByteArray& bytes, EstimateExportChoices& choices);

/// The file's bytes (CP932, CR LF): the header block only when the header list's first row
/// has a label, the detail block always.
QByteArray estimateExportSettingsBytes(const EstimateExportChoices& choices);

/// The choices of the export settings file `path` (the layout of ExpMei50.dat) over
/// `choices`; unchanged without one.
void loadExportSettingsFile(const QString& path, EstimateExportChoices& choices);
/// Writes the export settings file `path`; throws std::runtime_error with the cause.
void saveExportSettingsFile(const QString& path, const EstimateExportChoices& choices);

/// The choices of the settings file in `workFolder` over `choices`; unchanged without one.
void loadEstimateExportSettings(const QString& workFolder, EstimateExportChoices& choices);
/// Writes the settings file into `workFolder`; throws std::runtime_error with the cause.
void saveEstimateExportSettings(const QString& workFolder, const EstimateExportChoices& choices);

} // namespace rova::exports
