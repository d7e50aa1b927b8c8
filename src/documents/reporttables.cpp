// What every run over the estimate's tables does before and after reading them.

#include "documents/reporttables.h"

#include "documents/datamodule.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/referencelines.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"

#include <stdexcept>

namespace rova::documents {

namespace {

/// Engine messages of the print-code numbering become the run's error.
class FailingServices : public model::EngineServices {
public:
    // Both kinds of warning keep only the last text, and nothing is shown to the user.
    void warn(const QString& text) override { message_ = text; }
    void warnYesOnly(const QString& text) override { message_ = text; }
    // Called after the engine run, so any warning it gave becomes a runtime_error carrying that
    // text.
    void throwWhenWarned() const
    {
        if (!message_.isEmpty())
            throw std::runtime_error(message_.toStdString());
    }

private:
    QString message_;
};

void assignPrintCodes(DataModule& module, const QString& key)
{
    model::DbEstimateTables tables(module.workSession(), module.mastersSession());
    FailingServices services;
    // Apart from the key, the context keeps its defaults.
    model::EstimateContext context;
    context.misNo = key;
    model::WholeEstimate(model::EngineScope{tables, services, context}).AssignPrintCodes();
    services.throwWhenWarned();
}

/// The work items of the estimate's tree: one no line of the tree refers to is in no total, so
/// it is not printed either.
std::set<int> workItemsInTree(DataModule& module, const QString& key)
{
    model::DbEstimateTables tables(module.workSession(), module.mastersSession());
    return model::workItemsInTree(tables, key);
}

} // namespace

PreparedTables::PreparedTables(DataModule& module)
    : module_(module)
    , suppliersOpen_(module.TblHat().active())
{
}

PreparedTables::~PreparedTables()
{
    // These five are closed whether or not the run opened them. The index and filter set by
    // prepareWorkItems are then cleared from the work items.
    for (db::Table* table : {&module_.TblKen(), &module_.TblKbn(), &module_.TblMei(),
             &module_.TblPrh(), &module_.TblMem()})
        table->close();
    module_.TblKbn().setIndexName(QString());
    module_.TblKbn().clearFilter();
    if (!suppliersOpen_)
        module_.TblHat().close();
}

void openReportTables(DataModule& module, const QString& key)
{
    module.TblKen().open();
    if (!module.TblKen().findKey({key}))
        throw std::runtime_error(
            QStringLiteral("見積書 %1 が見つかりません。").arg(key).toStdString());
    // Opened only when closed, so tables that are already open keep their state.
    for (db::Table* table :
        {&module.TblMei(), &module.TblPrh(), &module.TblMem(), &module.TblHat()})
        if (!table->active())
            table->open();
}

void prepareWorkItems(
    DataModule& module, const QString& key, std::function<bool(db::Table&)> printable)
{
    db::Table& workItems = module.TblKbn();
    // The work items are closed so their index can be changed before they are reopened.
    workItems.close();
    // A trimmed fJyun of "0" numbers the print codes and uses KbnIX3; any other value uses KbnIX2
    // without numbering.
    const bool treeOrder = module.TblDrv().field(fld::fJyun).asString().trimmed() == u"0";
    if (treeOrder)
        assignPrintCodes(module, key);
    workItems.setIndexName(treeOrder ? QStringLiteral("KbnIX3") : QStringLiteral("KbnIX2"));
    workItems.open();
    workItems.setRange({key}, {key});
    // The tree's set is computed once, when the filter is installed. A row passes only when fFLG
    // is 1, its number is in the tree and printable accepts it.
    workItems.setFilter([printable = std::move(printable), tree = workItemsInTree(module, key)](
                            db::Table& row) {
        return row.field(fld::fFLG).asInteger() == 1
            && tree.count(row.field(fld::fKouNo).asInteger()) && printable(row);
    });
    // Positions on the first row that passes the filter.
    workItems.first();
}

} // namespace rova::documents
