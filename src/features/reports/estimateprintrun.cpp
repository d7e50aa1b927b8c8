/*
 * Runs the estimate report over the data module's tables. It opens the header and supporting
 * tables, narrows the work-item table to the estimate's items in the chosen order, reads the cover
 * sources and settings, builds the report, loads the layout and prints. PreparedTables is built
 * first, so its destructor closes the tables on the normal return and on any exception. A local
 * registration object clears the progress cancel handler before the report it refers to is
 * destroyed. Engine warnings raised while print codes are numbered are kept and rethrown as a
 * runtime error.
 */
#include "features/reports/estimateprintrun.h"

#include "documents/datamodule.h"
#include "features/reports/coveritemsourcereader.h"
#include "features/reports/estimatereport.h"
#include "features/reports/reportprogress.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"
#include "model/settingsmirrors.h"
#include "model/settingsrow.h"
#include "platform/os/registry.h"

#include <QFileInfo>

#include <stdexcept>

namespace rova::reports {

namespace {

/// Engine messages of the print-code numbering become the run's error.
class FailingServices : public model::EngineServices {
public:
    // Only the last warning is kept; each one overwrites the previous.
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

/// The tables the run opens, closed again when it ends however it ends.
class PreparedTables {
public:
    explicit PreparedTables(documents::DataModule& module)
        : module_(module)
        , suppliersOpen_(module.TblHat().active())
    {
    }
    ~PreparedTables()
    {
        for (db::Table* table : {&module_.TblKen(), &module_.TblKbn(), &module_.TblMei(),
                 &module_.TblPrh(), &module_.TblMem()})
            table->close();
        // The work-item table's index and filter are cleared so later users of the module see it
        // unfiltered on its default index.
        module_.TblKbn().setIndexName(QString());
        module_.TblKbn().clearFilter();
        if (!suppliersOpen_)
            module_.TblHat().close();
    }
    PreparedTables(const PreparedTables&) = delete;
    PreparedTables& operator=(const PreparedTables&) = delete;

private:
    documents::DataModule& module_;
    bool suppliersOpen_;
};

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void assignPrintCodes(documents::DataModule& module, const QString& key)
{
    model::DbEstimateTables tables(module.workSession(), module.mastersSession());
    FailingServices services;
    model::EstimateContext context;
    context.misNo = key;
    model::WholeEstimate(model::EngineScope{tables, services, context}).AssignPrintCodes();
    // Checked after the numbering, so a warning ends the run with its text instead of going on to
    // print.
    services.throwWhenWarned();
}

void prepareWorkItems(documents::DataModule& module, const EstimatePrintRequest& request)
{
    db::Table& workItems = module.TblKbn();
    // The table is closed before any print codes are numbered and reopened afterwards on the index
    // for the chosen order.
    workItems.close();
    // `fJyun` "0" selects tree order: print codes are numbered first and the table is read on
    // KbnIX3; any other value reads on KbnIX2 without numbering.
    const bool treeOrder = module.TblDrv().field(fld::fJyun).asString().trimmed() == u"0";
    if (treeOrder)
        assignPrintCodes(module, request.estimateKey);
    workItems.setIndexName(treeOrder ? QStringLiteral("KbnIX3") : QStringLiteral("KbnIX2"));
    workItems.open();
    workItems.setRange({request.estimateKey}, {request.estimateKey});
    const bool all = request.allWorkItems;
    // Keeps rows with `fFLG` 1 and, unless all work items were asked for, only those whose
    // `fPrtFlg` is 0.
    workItems.setFilter([all](db::Table& row) {
        return row.field(fld::fFLG).asInteger() == 1
            && (all || row.field(fld::fPrtFlg).asInteger() == 0);
    });
    workItems.first();
}

void openTables(documents::DataModule& module, const QString& key)
{
    module.TblKen().open();
    // A missing estimate ends the run with an error before the other tables are opened.
    if (!module.TblKen().findKey({key}))
        fail(QStringLiteral("見積書 %1 が見つかりません。").arg(key));
    for (db::Table* table :
        {&module.TblMei(), &module.TblPrh(), &module.TblMem(), &module.TblHat()})
        if (!table->active())
            table->open();
}

} // namespace

RunResult runEstimateReport(documents::DataModule& module, const EstimatePrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress)
{
    // Must come before any table is opened so that every exit path, including the failures below,
    // closes them again.
    const PreparedTables prepared(module);
    openTables(module, request.estimateKey);
    prepareWorkItems(module, request);
    const CoverItemSources sources = readCoverItemSources(module, {}, request.today);
    model::SettingsMirrors mirrors;
    mirrors.readSettings(model::SettingsRow(sources.settings));
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), module.Options().registryFile);

    EstimateReport report(
        {module.TblKen(), module.TblKbn(), module.TblMei(), module.TblPrh(), module.TblHat()},
        {mirrors.QtyDecimals, mirrors.UnitPriceDecimals,
            sources.settings.value(QString::fromLatin1(fld::fYusen)).toString()});
    report.options() = request.options;
    report.setHideUnderscore(registry.readBool(QStringLiteral("HinUBFlg"), true));
    report.setProgress(progress);
    // Declared after `report`, so it is destroyed first and removes the handler that captures
    // `report` by reference before `report` goes away.
    struct CancelRegistration {
        ReportProgress* progress;
        ~CancelRegistration()
        {
            if (progress)
                progress->setCancelHandler({});
        }
    } registration{progress};
    if (progress)
        progress->setCancelHandler([&report] { report.cancel(); });
    LayoutLoadOptions load;
    load.layoutFolder = QFileInfo(request.layoutPath).absolutePath();
    // `fPHyo` is trimmed and parsed as an integer; text that is not a number gives 0.
    load.printTitleKind = module.TblKen().field(fld::fPHyo).asString().trimmed().toInt();
    load.designDpi = request.designDpi;
    load.quantityDecimals = mirrors.QtyDecimals;
    load.unitPriceDecimals = mirrors.UnitPriceDecimals;
    report.LoadReportLayout(request.layoutPath, load);
    // The cover items are filled only once the layout has been loaded.
    report.fillCoverItems(sources);
    return report.PrintEstimate(std::move(printer));
}

} // namespace rova::reports
