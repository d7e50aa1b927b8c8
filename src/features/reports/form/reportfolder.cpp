/*
 * Finds where layouts live and which file a report kind uses by default. reportFolder reads the
 * layouts folder from the path section of the data module's ini file. defaultLayoutOf builds
 * "<folder><name>.rp5" for the first default layout of the kind.
 */
#include "features/reports/form/reportfolder.h"

#include "documents/datamodule.h"
#include "model/inikeys.h"
#include "model/schema/fieldnames.h"
#include "model/schema/seedrows.h"
#include "platform/os/inifile.h"

namespace rova::reports {

QString reportFolder(const documents::DataModule& dataModule)
{
    namespace keys = model::inikeys;
    return os::IniFile(dataModule.Options().iniFile)
        .readFolder(
            QString::fromLatin1(keys::kPathSection), QString::fromLatin1(keys::kLayoutsFolder));
}

QString defaultLayoutOf(const documents::DataModule& dataModule, char kind)
{
    // Only the first default layout of a matching kind is used; later entries of the same kind are
    // never reached.
    for (const model::schema::DefaultReportLayout& layout : model::schema::defaultReportLayouts()) {
        if (layout.reportKind != kind)
            continue;
        // Slot 0 takes the built-in base name, and any other slot reads the numbered fPPat field
        // of TblDrv. The name is trimmed and appended to the folder as it is.
        const QString name = layout.slot == 0
            ? QString::fromUtf8(layout.baseName)
            : dataModule.TblDrv().field(fld::numbered(fld::fPPat, layout.slot)).asString();
        return reportFolder(dataModule) + name.trimmed() + QStringLiteral(".rp5");
    }
    // A kind with no default layout gives an empty path.
    return {};
}

} // namespace rova::reports
