/*
 * Gives the two totals exports their first-start choices and their settings file. The dialog reads
 * both, so the purchase order and the material totals each keep their choices in a file of their
 * own.
 */
#include "features/export/totals/totalsexportsettings.h"

#include "documents/datamodule.h"
#include "features/export/totals/materialtotalsitems.h"
#include "model/schema/tablenames.h"
#include "platform/os/userdatapaths.h"

#include <QDir>

namespace rova::exports {

EstimateExportChoices totalsExportStartChoices(TotalsExport which)
{
    if (which == TotalsExport::MaterialTotals)
        return totalsStartChoices();
    EstimateExportChoices choices;
    // The purchase order starts with a single default-constructed ExportItem in each list, not
    // with empty lists.
    choices.headerItems = {ExportItem{}};
    choices.detailItems = {ExportItem{}};
    return choices;
}

QString totalsExportSettingsPath(
    documents::DataModule& module, TotalsExport which, const QString& userFolder)
{
    if (which == TotalsExport::PurchaseOrder)
        return QDir(userFolder.isEmpty() ? os::UserDataPaths::writableFolder() : userFolder)
            .filePath(QStringLiteral("ExpHat30.dat"));
    return QDir(module.AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
        .filePath(QStringLiteral("ExpZai50.dat"));
}

} // namespace rova::exports
