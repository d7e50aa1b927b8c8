// What every report run over the data module does before and after its pages.

#include "features/reports/reportrunsetup.h"

#include "documents/datamodule.h"
#include "features/reports/coveritemsourcereader.h"
#include "features/reports/reportform.h"
#include "features/reports/reportprogress.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"
#include "model/settingsrow.h"
#include "platform/os/registry.h"

#include <QFileInfo>

#include <stdexcept>

namespace rova::reports {

namespace {

/// Engine messages of the print-code numbering become the run's error.
class FailingServices : public model::EngineServices {
public:
    // Both kinds of warning keep only the latest text, so an earlier message is overwritten.
    void warn(const QString& text) override { message_ = text; }
    void warnYesOnly(const QString& text) override { message_ = text; }
    void throwWhenWarned() const
    {
        if (!message_.isEmpty())
            throw std::runtime_error(message_.toStdString());
    }

private:
    QString message_;
};

// Runs the whole-estimate print-code pass for estimate `key` over the module's work and masters
// sessions. A warning does not stop the pass; it is thrown as std::runtime_error only after the
// pass returns.
void assignPrintCodes(documents::DataModule& module, const QString& key)
{
    model::DbEstimateTables tables(module.workSession(), module.mastersSession());
    FailingServices services;
    model::EstimateContext context;
    context.misNo = key;
    model::WholeEstimate(model::EngineScope{tables, services, context}).AssignPrintCodes();
    services.throwWhenWarned();
}

} // namespace

PreparedTables::PreparedTables(documents::DataModule& module)
    : module_(module)
    , suppliersOpen_(module.TblHat().active())
{
}

PreparedTables::~PreparedTables()
{
    for (db::Table* table : {&module_.TblKen(), &module_.TblKbn(), &module_.TblMei(),
             &module_.TblPrh(), &module_.TblMem()})
        table->close();
    // The index and filter that prepareWorkItems set on TblKbn are cleared, so the next user of
    // the table does not inherit them.
    module_.TblKbn().setIndexName(QString());
    module_.TblKbn().clearFilter();
    if (!suppliersOpen_)
        module_.TblHat().close();
}

void openReportTables(documents::DataModule& module, const QString& key)
{
    module.TblKen().open();
    // If the key is missing, the error is thrown before the other tables are opened;
    // PreparedTables, built first by the callers, still closes them.
    if (!module.TblKen().findKey({key}))
        throw std::runtime_error(
            QStringLiteral("見積書 %1 が見つかりません。").arg(key).toStdString());
    // Each of these tables is opened only if it is not already active.
    for (db::Table* table :
        {&module.TblMei(), &module.TblPrh(), &module.TblMem(), &module.TblHat()})
        if (!table->active())
            table->open();
}

void prepareWorkItems(documents::DataModule& module, const QString& key,
    std::function<bool(db::Table&)> printable)
{
    db::Table& workItems = module.TblKbn();
    // TblKbn is closed first so its index can change before it reopens; assignPrintCodes runs
    // while it is closed.
    workItems.close();
    // Only fJyun "0" after trimming selects tree order, with print codes assigned and KbnIX3. Any
    // other value, including an empty one, uses KbnIX2 with no numbering.
    const bool treeOrder = module.TblDrv().field(fld::fJyun).asString().trimmed() == u"0";
    if (treeOrder)
        assignPrintCodes(module, key);
    workItems.setIndexName(treeOrder ? QStringLiteral("KbnIX3") : QStringLiteral("KbnIX2"));
    workItems.open();
    workItems.setRange({key}, {key});
    // Because && short-circuits, `printable` only sees rows whose fFLG is 1.
    workItems.setFilter([printable = std::move(printable)](db::Table& row) {
        return row.field(fld::fFLG).asInteger() == 1 && printable(row);
    });
    workItems.first();
}

ReportSources readReportSources(documents::DataModule& module,
    const MaterialTotalsFigures& materialTotals, const QDate& today)
{
    ReportSources sources{readCoverItemSources(module, materialTotals, today), {}};
    // The mirrors are read from the settings row that readCoverItemSources put into `cover`, so
    // the cover must be read first.
    sources.mirrors.readSettings(model::SettingsRow(sources.cover.settings));
    return sources;
}

ReportRunScope::ReportRunScope(ReportForm& form, documents::DataModule& module,
    const ReportPrintRequest& request, const ReportSources& sources, ReportProgress* progress)
    : progress_(progress)
{
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), module.Options().registryFile);
    form.options() = request.options;
    // If HinUBFlg is not in the registry, underscores are hidden.
    form.setHideUnderscore(registry.readBool(QStringLiteral("HinUBFlg"), true));
    LayoutLoadOptions load;
    load.layoutFolder = QFileInfo(request.layoutPath).absolutePath();
    // toInt gives 0 when fPHyo is empty or not a number.
    load.printTitleKind = module.TblKen().field(fld::fPHyo).asString().trimmed().toInt();
    load.designDpi = request.designDpi;
    load.quantityDecimals = sources.mirrors.QtyDecimals;
    load.unitPriceDecimals = sources.mirrors.UnitPriceDecimals;
    form.LoadReportLayout(request.layoutPath, load);
    form.fillCoverItems(sources.cover);
    form.setProgress(progress);
    if (progress)
        progress->setCancelHandler([&form] { form.cancel(); });
}

ReportRunScope::~ReportRunScope()
{
    if (progress_)
        progress_->setCancelHandler({});
}

} // namespace rova::reports
