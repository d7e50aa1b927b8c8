// The estimate editor's commands over line ranges and the current price or cost cell: the
// items of 範囲処理, 単価・原価処理 and 特殊行, 歩掛切換, 複合単価, 数量0の明細行を削除 and
// 範囲指定, and the range of a subtotal or tax line entered in the grid.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/grid/detailgrid.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/gridkeys.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/posting/postinghandlers.h"
#include "features/editor/ranges/rangecommands.h"
#include "model/engine/linekind.h"
#include "platform/db/table.h"

namespace rova::editor {

// The range commands work on the document, the engine and the detail grid, and share state_ with
// the editor. Their hooks call back into the editor for the whole recalculation, for showing a
// work item at a line, for rebuilding the tree, and for the compound edit mode, the posting
// amounts, the chosen labour factor slot, table input and column selection.
void EstimateEditor::makeRangeCommands()
{
    rangeCommands_ = std::make_unique<RangeCommands>(document_, *engine_, detail_->grid(), state_,
        RangeCommands::Hooks{
            [this] { return this; },
            [this] { return RecalcWholeEstimate(0); },
            [this](int kouNo, int gyoNo) { navigator_->showWorkItemAt(kouNo, gyoNo); },
            [this] { navigator_->RebuildWorkItemTree(); },
            [this] { return compoundEditMode(); },
            [this]() -> LineAmounts& { return posting_->amounts(); },
            [this](int slot) { host_.labourFactorSlotChosen(slot); },
            [this] { return tableInput(); },
            [this](const char* field) {
                // A field the current layout does not show gives a negative column. In that case
                // the grid's selection is left where it was.
                const int column = grid_->columnOf(QString::fromLatin1(field));
                if (column >= 0)
                    detail_->grid().setSelectedIndex(column);
            },
        });
    // When a range is entered on a subtotal or tax line in the grid, the range commands edit it.
    keys_->setRangeLineEntry([this] { rangeCommands_->editLineRange(); });
}

EditorActions EstimateEditor::rangeHandlers()
{
    // Every handler holds this RangeCommands object by reference. rangeCommands_ must therefore
    // keep pointing at the same object for as long as the menus live.
    RangeCommands& commands = *rangeCommands_;
    EditorActions handlers{
        {QStringLiteral("MnHani2"), [&commands] { commands.markRange(); }},
        {QStringLiteral("M1"), [&commands] { commands.deleteZeroLines(); }},
        {QStringLiteral("MnZai1"), [&commands] { commands.applyMiscMaterialRate(1); }},
        {QStringLiteral("MnZai2"), [&commands] { commands.applyMiscMaterialRate(2); }},
        {QStringLiteral("MnTMoji"),
            [this, &commands] {
                // The toggle is told whether the current record of the lines table is already a
                // price-text line.
                commands.togglePriceText(
                    document_.lines().field(fld::fGyoKu).asInteger() == model::LinePriceText);
            }},
        {QStringLiteral("MnKake"), [&commands] { commands.switchLabourFactor(); }},
        {QStringLiteral("MnFuk"), [this] { switchCompoundPrices(); }},
        {QStringLiteral("MnKin"), [this] { MnKinClick(); }},
        {QStringLiteral("MnSelFuku"), [&commands] { commands.changeToCompoundPrice(); }},
        {QStringLiteral("MnEdHat"), [&commands] { commands.enterSupplierOverRange(); }},
        {QStringLiteral("MnHaniP"), [&commands] { commands.rangeTimesPercent(); }},
        {QStringLiteral("MnKei"), [&commands] { commands.totalTimesPercent(); }},
        {QStringLiteral("MnRoum"), [&commands] { commands.labourCost(); }},
        {QStringLiteral("SMnSort1"), [&commands] { commands.sortRange(); }},
        {QStringLiteral("MnTanHen"), [&commands] { commands.convertLines(ConversionKind::Price); }},
        {QStringLiteral("MnGenHen"), [&commands] { commands.convertLines(ConversionKind::Cost); }},
        {QStringLiteral("MnSuHen"),
            [&commands] { commands.convertLines(ConversionKind::Quantities); }},
        {QStringLiteral("MnMSuHen"),
            [&commands] { commands.convertLines(ConversionKind::EstimateQuantity); }},
        {QStringLiteral("MnGSuHen"),
            [&commands] { commands.convertLines(ConversionKind::CostQuantity); }},
        {QStringLiteral("MnKakeHen"),
            [&commands] { commands.convertLines(ConversionKind::LabourFactor); }},
    };
    // The five percent items share one command and are told apart by their own item name, which
    // each lambda captures as a copy.
    for (const char* item : {"MnKinP", "MnTanP", "MnGenP", "MnTeiP", "MnKakeP"}) {
        const QString name = QString::fromLatin1(item);
        handlers[name] = [&commands, name] { commands.valueTimesPercent(name); };
    }
    // Each special-line item inserts the special line of its code: subtotal, tax, note or payment.
    const std::pair<const char*, int> specialLines[] = {{"MnSyou", model::SpecialSubtotal},
        {"MnZei", model::SpecialTax}, {"MnRem", model::SpecialNote},
        {"MnNyu", model::SpecialPayment}};
    for (const auto& [name, code] : specialLines)
        // A copy in the capture: clang 14 cannot capture a structured binding.
        handlers[QString::fromLatin1(name)]
            = [&commands, code = code] { commands.insertSpecialLine(code); };
    return handlers;
}

// This is the 複合単価 switch in switches_, which menuState also copies for the menu rules.
bool EstimateEditor::compoundPrices() const
{
    return switches_.compoundPrices;
}

// MnFukClick: the frame's button and the price and cost titles follow 複合単価.
void EstimateEditor::switchCompoundPrices()
{
    switches_.compoundPrices = !switches_.compoundPrices;
    // The frame's SpFuku button and the price and cost titles are updated after the flip, so both
    // read the new value.
    host_.setCommandChecked(QStringLiteral("SpFuku"), compoundPrices());
    MarkCompoundTitles();
}

} // namespace rova::editor
