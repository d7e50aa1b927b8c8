#pragma once

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// The report folder: the INI value "RepDir" of section "Path", with a trailing '/'; empty
/// when the INI file names none.
QString reportFolder(const documents::DataModule& dataModule);

/// The default layout of the estimate report: the settings record's `fPPat1` in the report
/// folder, as the first start installs it ("<name>.rp5").
QString defaultEstimateLayout(const documents::DataModule& dataModule);

} // namespace rova::reports
