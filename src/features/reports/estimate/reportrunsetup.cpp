// What every report run over the data module does before and after its pages.

#include "features/reports/estimate/reportrunsetup.h"

#include "documents/coveritemsourcereader.h"
#include "documents/datamodule.h"
#include "features/reports/form/reportform.h"
#include "features/reports/form/reportprogress.h"
#include "model/schema/fieldnames.h"
#include "model/settingsrow.h"
#include "platform/os/registry.h"

#include <QFileInfo>

namespace rova::reports {

// The cover sources are read first, and the mirrors are then read from their settings row, so both
// follow the same settings.
ReportSources readReportSources(documents::DataModule& module,
    const model::MaterialTotalsFigures& materialTotals, const QDate& today)
{
    ReportSources sources{documents::readCoverItemSources(module, materialTotals, today), {}};
    sources.mirrors.readSettings(model::SettingsRow(sources.cover.settings));
    return sources;
}

ReportRunScope::ReportRunScope(ReportForm& form, documents::DataModule& module,
    const ReportPrintRequest& request, const ReportSources& sources, ReportProgress* progress)
    : progress_(progress)
{
    // The registry file comes from the module's options, and HinUBFlg counts as true when it is
    // not stored.
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), module.Options().registryFile);
    form.options() = request.options;
    form.setHideUnderscore(registry.readBool(QStringLiteral("HinUBFlg"), true));
    LayoutLoadOptions load;
    // The layout folder is the folder that holds the layout file itself.
    load.layoutFolder = QFileInfo(request.layoutPath).absolutePath();
    // fPHyo is trimmed and read as an integer; text that is not a number gives 0.
    load.printTitleKind = module.TblKen().field(fld::fPHyo).asString().trimmed().toInt();
    load.designDpi = request.designDpi;
    load.quantityDecimals = sources.mirrors.QtyDecimals;
    load.unitPriceDecimals = sources.mirrors.UnitPriceDecimals;
    form.LoadReportLayout(request.layoutPath, load);
    form.fillCoverItems(sources.cover);
    form.setProgress(progress);
    // The handler holds the form by reference. The destructor removes it, so it is gone once the
    // scope ends.
    if (progress)
        progress->setCancelHandler([&form] { form.cancel(); });
}

ReportRunScope::~ReportRunScope()
{
    if (progress_)
        progress_->setCancelHandler({});
}

} // namespace rova::reports
