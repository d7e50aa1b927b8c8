/*
 * Prepares and runs the items master list. factsOf reads the master in use from the settings row
 * of TblDrv and its name from TblHik. itemsInRange opens a cursor of its own on TblHin, limited by
 * code. runItemsMasterList gathers the counts, loads the layout into ItemsMasterReport and prints,
 * with cancellation tied to the progress window.
 */
#include "features/reports/lists/itemsmasterprintrun.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/reports/form/reportprogress.h"
#include "features/reports/lists/itemsmasterreport.h"
#include "features/reports/lists/listlayoutload.h"
#include "features/reports/lists/masterlistsources.h"
#include "model/schema/fieldnames.h"
#include "model/settingsmirrors.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"

namespace rova::reports {

namespace {

/// The items master in use, its name and the settings' unit-price decimals.
ItemsMasterListFacts factsOf(documents::DataModule& module, const QDate& today)
{
    ItemsMasterListFacts facts;
    facts.today = today;
    // TblDrv stays open for this scope while the settings row and the master code are read.
    const db::TableOpenScope open(module.TblDrv());
    model::SettingsMirrors mirrors;
    mirrors.readSettings(documents::RowValues(module.TblDrv()));
    facts.unitPriceDecimals = mirrors.UnitPriceDecimals;
    facts.masterCode = module.TblDrv().field(fld::fHikCD).asString();
    const std::unique_ptr<db::Table> masters = ownCursorOn(module.TblHik());
    // The master name stays empty when no master has that code.
    if (masters->locate(QString::fromLatin1(fld::fCD), {facts.masterCode}))
        facts.masterName = masters->field(fld::fMei).asString();
    return facts;
}

/// A cursor of its own on the items master, by code, limited to firstCode..lastCode.
std::unique_ptr<db::Table> itemsInRange(documents::DataModule& module, int firstCode, int lastCode)
{
    std::unique_ptr<db::Table> items = ownCursorOn(module.TblHin());
    items->setIndexFieldNames(QString::fromLatin1(fld::fCD));
    // A last code of 0 stands for 99999, so 0 to 0 covers every coded item of the master.
    items->setRange({firstCode}, {lastCode == 0 ? 99999 : lastCode});
    return items;
}

} // namespace

int itemsInCodeRange(documents::DataModule& dataModule, int firstCode, int lastCode)
{
    // Each call opens a fresh cursor, so counting moves no shared cursor.
    return itemsInRange(dataModule, firstCode, lastCode)->recordCount();
}

RunResult runItemsMasterList(documents::DataModule& module,
    const ItemsMasterPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress)
{
    ItemsMasterListFacts facts = factsOf(module, request.today);
    // The whole table and the range are counted separately, so the report gets both figures.
    facts.itemsInMaster = ownCursorOn(module.TblHin())->recordCount();
    const std::unique_ptr<db::Table> items
        = itemsInRange(module, request.firstCode, request.lastCode);
    facts.itemsInRange = items->recordCount();
    // The range cursor is put on its first record before the report reads it.
    items->first();
    const std::unique_ptr<db::Table> classifications = ownCursorOn(module.TblHme());

    ItemsMasterReport report(*items, *classifications, facts);
    loadListLayout(
        report, module, request.layoutPath, request.options, request.designDpi, request.today);
    report.setProgress(progress);
    // cancel, which holds a call to report.cancel(), lives until printing returns.
    const ProgressCancel cancel(progress, [&report] { report.cancel(); });
    return report.PrintItemsMasterList(std::move(printer));
}

} // namespace rova::reports
