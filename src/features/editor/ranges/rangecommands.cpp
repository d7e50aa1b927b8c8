/*
 * RangeCommands carries out the editor's range and line commands against the document's lines
 * table, the engine tables and the grid. Most commands ask a modal dialog, then put the current
 * line into edit and write fields. LinePostingState supplies the shown work item, the line number
 * being inserted and the typed-price record. Hooks reach the owner window, the redisplay, the
 * recalculation and the line amounts. Values go through setSelectedValue, which writes a
 * unit-price column through LinePriceFields and any other column directly. applyResult also marks
 * the field as typed, while changeToCompoundPrice does not.
 */
#include "features/editor/ranges/rangecommands.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linefields.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/linepricefields.h"
#include "features/editor/ranges/compoundpricedialog.h"
#include "features/editor/ranges/deletionconditionsdialog.h"
#include "features/editor/ranges/labourfactorchoicedialog.h"
#include "features/editor/ranges/rowrangedialog.h"
#include "features/editor/ranges/supplierrangedialog.h"
#include "features/editor/ranges/zerolinedeletion.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/itempriceforline.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/exactdecimal.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/modalrunner.h"

namespace rova::editor {

namespace {

/// LineRow::amounts: the material amount and the material cost.
constexpr std::size_t kMaterialAmount = 2;
constexpr std::size_t kMaterialCost = 3;

// Field names are compared without regard to case, and a null field never matches.
bool is(const db::Field* field, const char* name)
{
    return field && field->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

RangeCommands::RangeCommands(documents::EstimateDocument& document, EditorEngine& engine,
    controls::RecordGrid& grid, LinePostingState& state, Hooks hooks)
    : document_(document)
    , engine_(engine)
    , grid_(grid)
    , state_(state)
    , hooks_(std::move(hooks))
{
}

db::Field* RangeCommands::selectedField() const
{
    return grid_.selectedField();
}

// This is true when the grid's selected column is the unit price fMTan.
bool RangeCommands::priceColumnSelected() const
{
    return is(selectedField(), fld::fMTan);
}

int RangeCommands::shownWorkItem() const
{
    return state_.shownWorkItem;
}

int RangeCommands::highestLine()
{
    db::Table& lines = document_.lines();
    // The record count serves as the highest line number, and it is 0 while the table is inactive
    // or empty.
    return lines.active() && !lines.isEmpty() ? lines.recordCount() : 0;
}

void RangeCommands::editCurrentLine()
{
    db::Table& lines = document_.lines();
    // The command enters edit only when the line is not already being edited.
    if (!lines.isEditing())
        lines.edit();
}

// ---- 範囲指定 ----

void RangeCommands::markRange()
{
    db::Table& lines = document_.lines();
    // This is refused while the line is being edited or table input is active.
    if (lines.isEditing() || hooks_.tableInput())
        return;
    const int count = highestLine();
    const std::optional<LineRange> range = RowRangeDialog::askRange(
        {count, QStringLiteral("1"), QString::number(count), QStringLiteral("選択範囲")},
        hooks_.owner());
    if (!range)
        return;
    QList<db::Table::Bookmark> marks;
    {
        const db::Table::Bookmark position = lines.bookmark();
        const db::ControlsDisabled quiet(lines);
        for (lines.first(); !lines.eof(); lines.next()) {
            const int gyoNo = lines.field(fld::fGyoNo).asInteger();
            if (gyoNo > range->last)
                break;
            if (gyoNo >= range->first)
                marks.append(lines.bookmark());
        }
        // The cursor goes back to where it was before the marks are applied.
        lines.gotoBookmark(position);
    }
    // The marks are cleared first, so the new range replaces any earlier marks rather than adding
    // to them.
    grid_.selectedRows().clear();
    grid_.selectedRows().markAll(lines, marks);
}

// ---- 数量0の明細行を削除 ----

void RangeCommands::deleteZeroLines()
{
    db::Table& lines = document_.lines();
    lines.checkBrowseMode();
    const std::optional<DeletionConditions> conditions
        = DeletionConditionsDialog::askConditions(hooks_.owner());
    if (!conditions)
        return;
    const ui::BusyCursor busy;
    const int kouNo = shownWorkItem();
    // The position is captured before anything is deleted and is used for the redisplay; it is 1
    // when there are no lines.
    const int lineNo = lines.isEmpty() ? 1 : lines.field(fld::fGyoNo).asInteger();
    const auto showAgain = [this, kouNo, lineNo] {
        hooks_.showWorkItemAt(kouNo, lineNo);
        hooks_.rebuildTree();
    };
    // A single engine scope is shared by the deletion and the recalculation inside the undo step.
    model::EngineScope scope = engine_.scope();
    // The deletion and the recalculation after it are one change: a recalculation refused
    // leaves every line.
    try {
        document_.changeAsUndoStep([&] {
            DeleteZeroLines(scope.tables, document_.key(), kouNo,
                {conditions->zeroQuantity, conditions->zeroPrice});
            return hooks_.recalcEstimate();
        });
    } catch (...) {
        // The redisplay still runs when the change throws, and the exception is then passed on.
        showAgain();
        throw;
    }
    showAgain();
}

// ---- 特殊行 ----

void RangeCommands::insertSpecialLine(int code)
{
    db::Table& lines = document_.lines();
    // Subtotal and tax lines need existing lines, so on an empty table nothing is inserted.
    const bool needsLines = code == model::SpecialSubtotal || code == model::SpecialTax;
    if (needsLines && lines.isEmpty())
        return;
    editCurrentLine();
    // The special code goes into the item-code field, then the caret moves to the name column.
    lines.field(fld::fHinCD).setAsString(QString::number(code));
    hooks_.selectColumn(fld::fMei);
}

// ---- 雑材率 ----

// The other item lines of the shown work item (kinds 0 to 3) give their material amount (or
// cost) times their own rate; the line being edited never counts itself.
void RangeCommands::applyMiscMaterialRate(int rateNo)
{
    db::Table& lines = document_.lines();
    const bool price = priceColumnSelected();
    db::Field* target = selectedField();
    // Without a selected column nothing is computed or written.
    if (!target)
        return;
    // With no rows, current is 0, which matches no line.
    const int current = lines.isEmpty() ? 0 : lines.field(fld::fGyoNo).asInteger();
    model::ExactDecimal sum;
    for (const model::LineRow& line :
        engine_.scope().tables.lines(document_.key(), shownWorkItem())) {
        if (line.gyoKu < model::LineNormal || line.gyoKu > model::LineAutoFormula
            || line.gyoNo == current)
            continue;
        const double source = line.amounts[price ? kMaterialAmount : kMaterialCost];
        // rateNo 1 takes ritsu1, and any other rateNo takes ritsu2.
        sum += (model::ExactDecimal(model::checkedCurrency(source))
            * model::ExactDecimal::whole(rateNo == 1 ? line.ritsu1 : line.ritsu2))
                   .percent();
    }
    const model::EstimateContext& context = engine_.context();
    // Rounding is applied once to the total, using the unit-price rounding and decimals, not line
    // by line.
    const double rounded
        = sum.checkedRounded(context.unitPriceRounding, context.unitPriceDecimals).toDouble();
    editCurrentLine();
    // A price is written through LinePriceFields together with the context's price pair, while a
    // cost goes straight into the selected field.
    if (price)
        LinePriceFields::setPrice(lines, rounded, model::LinePricePair(context));
    else
        target->setAsFloat(rounded);
}

// ---- 単価文字 ----

void RangeCommands::togglePriceText(bool priceTextNow)
{
    db::Table& lines = document_.lines();
    editCurrentLine();
    db::Field& price = lines.field(fld::fMTan);
    // Switching to price text sets the line kind to price text; a price of "0" becomes empty text,
    // and any other text is kept.
    if (!priceTextNow) {
        lines.field(fld::fGyoKu).setAsInteger(model::LinePriceText);
        const QString text = price.asString();
        price.setText(text == QLatin1String("0") ? QString() : text);
        return;
    }
    const model::EstimateContext& context = engine_.context();
    const std::optional<double> master = lines.field(fld::fMasTan).asOptionalFloat();
    // Switching back to normal sets the price from the master price at the current rate (0 when
    // the master is null) and the cost from the master cost text ("0" when null).
    const double masterPrice = master ? model::priceAtRate(*master, context) : 0;
    LinePriceFields::setPrice(lines, masterPrice, model::LinePricePair(context));
    const db::Field& masterCost = lines.field(fld::fMasGen);
    lines.field(fld::fMGen).setAsString(masterCost.isNull() ? QStringLiteral("0") : masterCost.asString());
    lines.field(fld::fGyoKu).setAsInteger(model::LineNormal);
}

// ---- 歩掛切換 ----

void RangeCommands::switchLabourFactor()
{
    db::Table& lines = document_.lines();
    if (lines.isEmpty())
        return;
    editCurrentLine();
    // A return of 0 means cancelled, out of range, or a slot without a factor.
    const int slot = SelectLabourFactor();
    // The compound price is recalculated only after a nonzero slot, in compound edit mode, on a
    // compound line.
    if (slot != 0 && hooks_.compoundEditMode()
        && lines.field(fld::fGyoKu).asInteger() == model::LineCompound)
        hooks_.amounts().CalcCompoundPrice(0);
}

int RangeCommands::SelectLabourFactor()
{
    db::Table& lines = document_.lines();
    LabourFactorChoiceDialog dialog(document_.dataModule().TblHsy(), hooks_.owner());
    // The item code and name label the dialog, and the line's master factors fill slots 1 to 5; a
    // null factor leaves its slot empty.
    LabourFactorLine line{lines.field(fld::fHinCD).asString(), lines.field(fld::fMei).asString(), {}};
    for (std::size_t n = 0; n < line.factors.size(); ++n)
        line.factors[n] = lines.field(fld::numbered(fld::fMKake, int(n) + 1)).asOptionalFloat();
    dialog.FillLabourFactorChoices(lines.field(fld::fHinsyu).asInteger(), line);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return 0;
    const int slot = dialog.ChosenSlot();
    // Slot 0, a row without a factor, passes this check, so factor 0, slot 0 and the row's name
    // are still written before 0 is returned.
    if (slot < 0 || slot > 5)
        return 0;
    editCurrentLine();
    lines.field(fld::fKake).setAsFloat(dialog.ChosenFactor());
    lines.field(fld::fKake1).setAsInteger(slot);
    lines.field(fld::fKaMei0).setAsString(dialog.ChosenName());
    // When ﾃﾞﾌｫﾙﾄにする is ticked, the hook is told the chosen slot.
    if (dialog.makeDefault())
        hooks_.defaultSlotChosen(slot);
    return slot;
}

// ---- the result rule ----

void RangeCommands::setSelectedValue(double result)
{
    db::Field* target = selectedField();
    if (!target)
        return;
    editCurrentLine();
    if (priceColumnSelected())
        LinePriceFields::setPrice(
            document_.lines(), result, model::LinePricePair(engine_.context()));
    else
        target->setAsFloat(result);
}

void RangeCommands::applyResult(double result)
{
    setSelectedValue(result);
    // The field is noted as typed after the value is written, and only if a column is still
    // selected.
    if (db::Field* target = selectedField())
        state_.typedPrices.noteTyped(*target);
}

void RangeCommands::changeToCompoundPrice()
{
    if (!selectedField())
        return;
    const std::optional<double> value = CompoundPriceDialog::askCompoundValue(
        hooks_.amounts(), priceColumnSelected(), hooks_.owner());
    if (value)
        setSelectedValue(*value); // a compound formula's price, never typed
}

// ---- the range of a subtotal or tax line ----

void RangeCommands::editLineRange()
{
    db::Table& lines = document_.lines();
    const int kind = lines.field(fld::fGyoKu).asInteger();
    // Only subtotal and tax range lines have a range to edit.
    if (!model::isRangeLine(kind))
        return;
    // While a line is being inserted, the limit is one more than the record count. For example,
    // inserting among 10 lines allows up to 11.
    const bool inserting = lines.state() == db::DataSet::State::Insert;
    const std::optional<LineRange> range = RowRangeDialog::askRange(
        {highestLine() + (inserting ? 1 : 0), lines.field(fld::fMSu).asString(),
            lines.field(fld::fGSu).asString(), {}},
        hooks_.owner());
    if (!range)
        return;
    editCurrentLine();
    // Both the before and after copies of the line are passed to writeLineChanges; only the range
    // and the values the rollup computes differ between them.
    const model::LineRow before = LineFields::readLine(lines);
    model::LineRow after = before;
    after.setRange(range->first, range->last);
    const std::vector<model::LineRow> rows
        = engine_.scope().tables.lines(document_.key(), shownWorkItem());
    // The line's own number comes from the posting state while inserting, because the new row's
    // field is not used here.
    const int self = inserting ? state_.insertLineNo : lines.field(fld::fGyoNo).asInteger();
    // Both rollups take the last line first and then the first, together with the line's own
    // number.
    if (kind == model::LineSubtotal)
        model::TotalsRollup::CalcSubtotalLine(after, rows, range->last, range->first, self);
    else
        model::TotalsRollup::CalcTaxLine(
            after, rows, range->last, range->first, self, engine_.context());
    LineFields::writeLineChanges(lines, before, after);
}

void RangeCommands::enterSupplierOverRange()
{
    // Browse mode is required before the supplier dialog works on the lines.
    document_.lines().checkBrowseMode();
    SupplierRangeDialog::enterSupplier(document_, grid_, hooks_.owner());
}

} // namespace rova::editor
