#pragma once

#include "features/export/text/estimateexportchoices.h"

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// Which export a TotalsExportDialog makes of the editor's material totals.
enum class TotalsExport { PurchaseOrder, MaterialTotals };

/// The choices a first start gives: the purchase order one empty row in each list, the
/// material totals every item; tab text, the cover on.
EstimateExportChoices totalsExportStartChoices(TotalsExport which);

/// The settings file: ExpHat30.dat in the per-user folder `userFolder` (empty: the program's,
/// os::UserDataPaths) for the purchase order, ExpZai50.dat in the work folder for the
/// material totals.
QString totalsExportSettingsPath(
    documents::DataModule& dataModule, TotalsExport which, const QString& userFolder);

} // namespace rova::exports
