/*
 * Prepares a list's report form in a fixed order. The run options and the underscore flag come
 * first, then the settings table is read inside an open scope for its decimals. Next the layout is
 * loaded with those decimals, its folder taken from the layout path. Cover items are filled last,
 * after the layout is loaded.
 */
#include "features/reports/lists/listlayoutload.h"

#include "documents/coveritemsourcereader.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/reports/form/reportform.h"
#include "model/settingsmirrors.h"
#include "platform/db/tableopenscope.h"
#include "platform/os/registry.h"

#include <QFileInfo>

namespace rova::reports {

void loadListLayout(ReportForm& form, documents::DataModule& module, const QString& layoutPath,
    const ReportRunOptions& options, int designDpi, const QDate& today)
{
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), module.Options().registryFile);
    form.options() = options;
    form.setHideUnderscore(registry.readBool(QStringLiteral("HinUBFlg"), true));
    model::SettingsMirrors mirrors;
    {
        // The scope keeps TblDrv open only while the mirrors read its row.
        const db::TableOpenScope open(module.TblDrv());
        mirrors.readSettings(documents::RowValues(module.TblDrv()));
    }
    LayoutLoadOptions load;
    load.layoutFolder = QFileInfo(layoutPath).absolutePath();
    load.designDpi = designDpi;
    load.quantityDecimals = mirrors.QtyDecimals;
    load.unitPriceDecimals = mirrors.UnitPriceDecimals;
    form.LoadReportLayout(layoutPath, load);
    form.fillCoverItems(documents::readSettingsCoverItemSources(module, today));
}

} // namespace rova::reports
