#pragma once

#include "features/reports/form/reportrunoptions.h"

#include <QDate>
#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportForm;

/// Readies a report form of a list without an estimate (the items master, the title list)
/// for its run: the run's options, `HinUBFlg` from the registry store, the layout
/// `layoutPath` loaded at `designDpi` with the settings' decimals, and its header items of the
/// settings and the date `today` (not on a title list, which fills them per row). Throws
/// std::runtime_error with the message when the layout cannot be loaded.
void loadListLayout(ReportForm& form, documents::DataModule& dataModule, const QString& layoutPath,
    const ReportRunOptions& options, int designDpi, const QDate& today);

} // namespace rova::reports
