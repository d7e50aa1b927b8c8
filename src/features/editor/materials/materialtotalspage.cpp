/*
 * Runs the material totals for the estimate's page and shows the result. 集計開始 opens the conditions
 * dialog, which edits conditions_ in place. RunTotals builds a request from conditions_, the
 * supplier chosen in CbHat and a view, stores the result in totals_, then fills the grid and the
 * labels. The chart and 単価変更... read totals_ directly. filling_ keeps the supplier combo's signals
 * from starting runs while FillOrderToList rebuilds its items. Printing, exports, recalculation
 * and state changes go to the window through hooks_.
 */
#include "features/editor/materials/materialtotalspage.h"

#include "controls/formbuilder.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/materials/conditionstree.h"
#include "features/editor/materials/materialpricechange.h"
#include "features/editor/materials/materialtotalschart.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalsheading.h"
#include "features/editor/materials/ordersuppliers.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linepricepair.h"
#include "model/largestfigures.h"
#include "model/schema/fieldnames.h"
#include "model/settingsrow.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/figurelabel.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

MaterialTotalsPage::MaterialTotalsPage(
    documents::EstimateDocument& document, EditorEngine& engine, Hooks hooks)
    : document_(document)
    , engine_(engine)
    , hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("Tbs4"));
    grid_ = new MaterialTotalsGrid;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    layout->addWidget(buildLabels());
    layout->addWidget(grid_, 1);
    // Moving to another cell re-checks 単価変更... against the new current row and tells the window.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        ui::guard([this] { StrGrd1Click(); }));
}

QWidget* MaterialTotalsPage::buildButtons()
{
    auto* panel = new QWidget(this);
    const controls::FormBuilder form(panel);
    suppliers_ = form.comboBox("CbHat", {QStringLiteral("指定無し")});
    suppliers_->setMinimumContentsLength(16);
    // Each supplier chosen in CbHat starts a run in the detail view. filling_ stops the clear,
    // addItem and setCurrentIndex calls in FillOrderToList from starting one each.
    connect(suppliers_, &QComboBox::currentIndexChanged, this, ui::guard([this] {
        if (!filling_)
            RunTotals(MaterialTotalsView::Details);
    }));
    printOrder_ = form.button("BtPrtHat", QStringLiteral("発注書印刷..."), [this] {
        hooks_.printOrder();
    });
    // 発注書印刷... stays off until a run is made with a supplier, and 単価変更... stays off until the
    // current row allows it.
    printOrder_->setEnabled(false);
    priceChange_ = form.button("BtnTan1", QStringLiteral("単価変更..."), [this] {
        changeItemPrice();
    });
    priceChange_->setEnabled(false);
    QPushButton* chart = form.button("Button1", QStringLiteral("ｸﾞﾗﾌ..."), [this] { showChart(); });
    QPushButton* textExport
        = form.button("BtnTxt1", QStringLiteral("ﾃｷｽﾄ出力..."), [this] { hooks_.exportText(); });
    auto* layout = form.row({form.button("BtnSyukei", QStringLiteral("集計開始"), [this] {
                                 StartTotals();
                             }),
        form.button("BtnMeisai", QStringLiteral("明  細"),
            [this] { RunTotals(MaterialTotalsView::Details); }),
        form.button("BtnHinsyu", QStringLiteral("品　種"),
            [this] { RunTotals(MaterialTotalsView::Kinds); }),
        suppliers_, printOrder_, priceChange_, chart,
        form.button("BtnPrt1", QStringLiteral("印刷..."), [this] { hooks_.print(); }),
        textExport, controls::stretch});
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(layout);
    return panel;
}

QWidget* MaterialTotalsPage::buildLabels()
{
    auto* panel = new QWidget(this);
    const controls::FormBuilder form(panel);
    workItemNo_ = form.label("LKouNo2", {});
    workItemName_ = form.label("LKouName2", {});
    auto* amount = form.make<ui::FigureLabel>("LKin2");
    auto* cost = form.make<ui::FigureLabel>("LGen2");
    workItemNo_->setMinimumWidth(30);
    workItemName_->setMinimumWidth(300);
    for (ui::FigureLabel* figure : {amount, cost}) {
        figure->setMinimumWidth(90);
        // Both figure labels are fitted to the largest amount figure, so the grand totals do not
        // shift the layout as they change.
        figure->fitTo(model::largestFigure(model::FigureKind::Amount));
    }
    amount_ = amount;
    cost_ = cost;
    auto* layout = form.row({workItemNo_, workItemName_, controls::stretch,
        form.label("Label10", QStringLiteral("金額")), amount_,
        form.label("Label11", QStringLiteral("原価")), cost_});
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(layout);
    return panel;
}

void MaterialTotalsPage::pageShown()
{
    // The refill resets CbHat to 指定無し. A page shown again after a run for one supplier therefore
    // runs its totals again for no supplier.
    FillOrderToList();
    if (!grid_->holdsTotals())
        StartTotals();
    else
        RunTotals(grid_->view());
}

void MaterialTotalsPage::StartTotals()
{
    const ConditionsTreeNode tree
        = conditionsTreeOf(engine_.scope(), document_.header().field(fld::fKMei).asString());
    // A cancelled dialog leaves conditions_ and the grid unchanged.
    if (MaterialTotalsConditionsDialog::askConditions(tree, conditions_, this))
        RunTotals(MaterialTotalsView::Details);
}

void MaterialTotalsPage::RunTotals(MaterialTotalsView view)
{
    const MaterialTotalsRequest request{conditions_, supplierCode(), view};
    // The flag is set from the request before the run, so 発注書印刷... follows the supplier even when
    // the run returns no rows.
    printOrder_->setEnabled(request.supplierCode > 0);
    {
        const ui::BusyCursor busy;
        // The busy cursor is shown only while the run itself is made; it is gone before the grid
        // is refilled.
        totals_ = runMaterialTotals(
            document_.dataModule(), engine_.scope(), documents::CurrentSettings(), request);
    }
    grid_->showTotals(totals_);
    showLabels();
    // Called last so that 単価変更... is judged against the new rows and the window hears that the
    // rows changed.
    StrGrd1Click();
}

void MaterialTotalsPage::runAgain()
{
    if (grid_->holdsTotals())
        RunTotals(grid_->view());
}

void MaterialTotalsPage::printTotals()
{
    // holdsTotals is checked a second time because the dialog may be cancelled or its run may
    // return no rows, and in either case nothing is printed.
    if (!grid_->holdsTotals())
        StartTotals();
    if (grid_->holdsTotals())
        hooks_.print();
}

int MaterialTotalsPage::supplierCode() const
{
    // Index 0 is 指定無し and always gives 0. Any other entry's code is read from its text by
    // supplierCodeOf.
    return suppliers_->currentIndex() > 0 ? supplierCodeOf(suppliers_->currentText()) : 0;
}

bool MaterialTotalsPage::orderPrintable() const
{
    return printOrder_->isEnabled();
}

bool MaterialTotalsPage::priceChangeAllowed() const
{
    const int row = grid_->currentIndex().row();
    // A row of 0 or below rules out both the first data row and having no current cell (-1).
    if (row <= 0 || grid_->cell(row, MtUnitPrice).isEmpty())
        return false;
    // A lump-sum row is refused: its quantity reads exactly "1" and its unit, trimmed, is 式.
    // Example: quantity "1" with unit " 式" gives false.
    return !(grid_->cell(row, MtQuantity) == u"1" && grid_->cell(row, MtUnit).trimmed() == u"式");
}

QString MaterialTotalsPage::heading() const
{
    return workItemNo_->text() + u' ' + workItemName_->text();
}

void MaterialTotalsPage::StrGrd1Click()
{
    priceChange_->setEnabled(priceChangeAllowed());
    if (hooks_.stateChanged)
        hooks_.stateChanged();
}

void MaterialTotalsPage::changeItemPrice()
{
    if (!priceChangeAllowed())
        return;
    const std::size_t row = std::size_t(grid_->currentIndex().row());
    const auto prices = MaterialPriceDialog::askNewPrices(grid_->rows()[row], this);
    // Nothing changes when the dialog is cancelled or when it returns neither a new price nor a
    // new cost.
    if (!prices || (!prices->price && !prices->cost))
        return;
    document_.lines().checkBrowseMode();
    // The lines this row gathered are repriced. A row past totals_.gathered gathers none.
    const std::vector<model::LineRow> lines = RepricedLines(engine_.tables(), document_.key(),
        row < totals_.gathered.size() ? totals_.gathered[row] : std::vector<GatheredLine>{},
        *prices, model::LinePricePair(engine_.context()));
    // The totals are run again only when ChangeLinePrices reports success. The change goes through
    // the document's undo step and the window's recalculate hook.
    if (ChangeLinePrices(engine_.tables(), lines,
            {document_.undoStep(), hooks_.recalculate}))
        RunTotals(MaterialTotalsView::Details);
}

// ｸﾞﾗﾌ...: the chart of the last totals, or a warning while the grid holds none.
void MaterialTotalsPage::showChart()
{
    if (!grid_->holdsTotals()) {
        ui::Messages::warning(QStringLiteral("\r\n材料集計の明細が１件もありません。"
                                             "ｸﾞﾗﾌを表示するには、材料集計を行ってください。"));
        return;
    }
    const model::SettingsRow settings = documents::CurrentSettings();
    // Cost classes 3 and 4 take their names from the current settings. Without a printer hook, the
    // chart gets a null printer.
    MaterialTotalsChart::showChart(
        materialTotalsChartData(totals_, settings.text(fld::fBunMei1), settings.text(fld::fBunMei2)),
        hooks_.printer ? hooks_.printer() : nullptr, this);
}

// FillOrderToList: 指定無し and the suppliers the estimate's lines name; 指定無し chosen.
void MaterialTotalsPage::FillOrderToList()
{
    filling_ = true;
    suppliers_->clear();
    suppliers_->addItem(QStringLiteral("指定無し"));
    suppliers_->addItems(suppliersNamedByLines(document_.dataModule(), document_.key()));
    suppliers_->setCurrentIndex(0);
    filling_ = false;
}

// The work item the totals are for (the estimate, or the first chosen work item with the name
// of the line that refers to it) and the grand totals.
void MaterialTotalsPage::showLabels()
{
    const TotalsHeading shown = totalsHeadingOf(conditions_, engine_.tables(), document_.key(),
        document_.header().field(fld::fKMei).asString());
    workItemNo_->setText(shown.number);
    workItemName_->setText(shown.name);
    // Both grand totals are formatted with the pattern #,##0.
    amount_->setText(text::FormatDecimal(QStringLiteral("#,##0"), totals_.amount.toText()));
    cost_->setText(text::FormatDecimal(QStringLiteral("#,##0"), totals_.costAmount.toText()));
}

} // namespace rova::editor
