/*
 * Reads the layouts folder from the path section of the options INI file and builds the path of
 * the default estimate layout from it.
 */
#include "features/reports/reportfolder.h"

#include "documents/datamodule.h"
#include "model/inikeys.h"
#include "model/schema/fieldnames.h"
#include "platform/os/inifile.h"

namespace rova::reports {

QString reportFolder(const documents::DataModule& dataModule)
{
    namespace keys = model::inikeys;
    return os::IniFile(dataModule.Options().iniFile)
        .readFolder(
            QString::fromLatin1(keys::kPathSection), QString::fromLatin1(keys::kLayoutsFolder));
}

QString defaultEstimateLayout(const documents::DataModule& dataModule)
{
    // The trimmed name from fPPat1 is appended straight onto the folder string, with no separator
    // added here, and is followed by ".rp5".
    const QString name = dataModule.TblDrv().field(fld::fPPat1).asString().trimmed();
    return reportFolder(dataModule) + name + QStringLiteral(".rp5");
}

} // namespace rova::reports
