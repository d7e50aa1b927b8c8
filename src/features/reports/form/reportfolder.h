#pragma once

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// The report folder: the INI value "RepDir" of section "Path", with a trailing '/'; empty
/// when the INI file names none.
QString reportFolder(const documents::DataModule& dataModule);

/// The default layout of report kind `kind` in the report folder, as the first start installs
/// them ("<name>.rp5"): for '1' estimate, '2' material totals, '3' cost details and '5'
/// purchase order the one the settings record's `fPPat1` to `fPPat4` name, for '4' the items
/// master and '6' the title list the installed one; empty for another kind.
QString defaultLayoutOf(const documents::DataModule& dataModule, char kind);

} // namespace rova::reports
