/*
 * Expands a set item's members onto the shown work item's lines as one undoable change.
 * ExpandSetItem guards the run with a busy cursor, disabled controls, detached after-handlers and
 * the active flag. insertMembersWhole runs insertMembers and recalculate in the undo step, or else
 * in one transaction, and restores the line in edit and the posting state if anything throws.
 * insertMembers makes room with makeRoom, then enterMember fills each member's line from its code
 * before it is posted. show redisplays the work item and runs the window's remaining hooks.
 */
#include "features/editor/codes/setexpansion.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/codeentrymessages.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/linepricefields.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/keptlinenumbers.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/treeediting.h"
#include "model/exactdecimal.h"
#include "model/moneyoutofrange.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/wholechange.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QScopedValueRollback>

namespace rova::editor {

namespace {

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

/// `value` times the set's `factor` (a quantity, as its shortest decimal), exactly, at the four
/// decimals of money.
double scaledFigure(double value, double factor)
{
    // ofStored gives the factor as its shortest decimal; when it gives none, the factor is taken
    // as a checked currency value instead.
    const std::optional<model::ExactDecimal> times = model::ExactDecimal::ofStored(factor);
    const model::ExactDecimal product = model::ExactDecimal(model::checkedCurrency(value))
        * times.value_or(model::ExactDecimal(model::checkedCurrency(factor)));
    // Worked: a value of 0.0001 times a factor of 1.5 is 0.00015, which rounds half away from zero
    // to 0.0002.
    return product.checkedRounded(model::RoundingMode::HalfAwayFromZero, 4).toDouble();
}

double scaled(db::Table& lines, const char* name, double factor)
{
    return scaledFigure(model::decimalTextValue(fieldOf(lines, name).asString()), factor);
}

} // namespace

SetExpansion::SetExpansion(
    db::Table& lines, const model::EngineScope& scope, LinePostingState& state, Hooks hooks)
    : lines_(lines)
    , scope_(scope)
    , state_(state)
    , hooks_(std::move(hooks))
{
}

void SetExpansion::ExpandSetItem(const std::vector<SetMember>& members, double count)
{
    if (members.empty()) {
        ui::Messages::warning(NoSetMembersMessage.toString());
        return;
    }
    ui::BusyCursor busy;
    db::ControlsDisabled controls(lines_);
    db::DetachHandlers detached(
        lines_.events().afterInsert, lines_.events().afterPost, lines_.events().afterCancel);
    // active_ falls back to its old value when this scope ends, even on a throw, so active() is
    // true only during the run.
    QScopedValueRollback running(active_, true);
    const int kouNo = state_.shownWorkItem;
    // The set count is kept as a typed quantity would be before it scales each member.
    const int lastLine = insertMembersWhole(members, model::keptLineQuantity(count));
    // show runs only when the change went through; an exception from insertMembersWhole leaves
    // before it.
    show(kouNo, lastLine);
}

// The line in edit is given back once the change was taken back.
int SetExpansion::insertMembersWhole(const std::vector<SetMember>& members, double count)
{
    // Recorded before the change so resumeEdit can give back the line in edit if the step fails.
    const db::Table::EditInProgress edited = lines_.editInProgress();
    const LinePostingState stateBefore = state_;
    int lastLine = 0;
    const auto change = [&] {
        lastLine = insertMembers(members, count);
        // Recalculation runs inside the same step, so a total out of range also takes back the
        // inserted members.
        recalculate(state_.shownWorkItem);
        return true;
    };
    try {
        if (hooks_.undoStep)
            hooks_.undoStep(change);
        else
            db::ChangeInOneTransaction(change);
    } catch (...) {
        lines_.resumeEdit(edited);
        state_ = stateBefore;
        throw;
    }
    return lastLine;
}

int SetExpansion::insertMembers(const std::vector<SetMember>& members, double count)
{
    // When inserting, the members start at the insertion line and replace nothing; otherwise the
    // first member takes over the edited line's number and replaces that line.
    const bool inserting = lines_.state() == db::DataSet::State::Insert;
    int lineNo = inserting ? state_.insertLineNo : fieldOf(lines_, fld::fGyoNo).asInteger();
    const int replaced = inserting ? 0 : 1;
    makeRoom(state_.shownWorkItem, lineNo + replaced, int(members.size()) - replaced);
    for (std::size_t i = 0; i < members.size(); ++i, ++lineNo) {
        // Only a row not already in edit is appended, so the first member fills the row being
        // edited or inserted.
        if (!lines_.isEditing())
            lines_.append();
        enterMember(members[i], count, lineNo);
        lines_.post();
    }
    // lineNo has stepped past the last member, so one less is that member's line.
    return lineNo - 1;
}

void SetExpansion::makeRoom(int kouNo, int firstMoved, int count)
{
    // A single member replacing an edited line needs no room, since the count is 0.
    if (count <= 0)
        return;
    model::TreeEditing editing(scope_);
    editing.ShiftRangesForInsert(kouNo, count, firstMoved);
    editing.moveLinesDown(kouNo, firstMoved, count);
}

// The member's code fills the line through the code's own validation; then its quantity, or
// the prices and cost of a lump sum (its price with its tax-included price, its list price),
// take the set count and the multiplier.
void SetExpansion::enterMember(const SetMember& member, double count, int lineNo)
{
    fieldOf(lines_, fld::fGyoNo).setAsInteger(lineNo);
    fieldOf(lines_, fld::fHinCD).setAsString(QString::number(member.code));
    const double factor = member.multiplier * count;
    // The unit is read after the code has filled the line, so the member's own unit decides
    // whether it is a lump sum.
    if (fieldOf(lines_, fld::fTani).asString().trimmed() != LumpSumUnit) {
        // Example: multiplier 2 and set count 1.5 give factor 3, entered as quantity 3 in both
        // fMSu and fGSu.
        const QString quantity = model::decimalText(model::keptLineQuantity(factor));
        fieldOf(lines_, fld::fMSu).setAsString(quantity);
        fieldOf(lines_, fld::fGSu).setAsString(quantity);
        return;
    }
    // A lump sum keeps quantity 1 and carries the factor in its prices instead.
    fieldOf(lines_, fld::fMSu).setAsString(QStringLiteral("1"));
    fieldOf(lines_, fld::fGSu).setAsString(QStringLiteral("1"));
    LinePriceFields::setPrice(
        lines_, scaled(lines_, fld::fMTan, factor), model::LinePricePair(scope_.context));
    fieldOf(lines_, fld::fMGen).setAsString(model::decimalText(scaled(lines_, fld::fMGen, factor)));
    db::Field& listPrice = fieldOf(lines_, fld::fTeiTan);
    // The list price is read and written as a float, not as decimal text like the other figures.
    listPrice.setAsFloat(scaledFigure(listPrice.asFloat(), factor));
}

void SetExpansion::recalculate(int kouNo)
{
    // Only automatic formula lines are recalculated, before the subtotal, tax lines and work item
    // totals that may depend on them.
    model::FormulaLines(scope_).RecalcFormulaLines(
        kouNo, model::FormulaLineSelection::AutomaticOnly, 0);
    model::TotalsRollup rollup(scope_);
    rollup.RecalcSubtotalAndTaxLines(kouNo);
    rollup.RecalcWorkItemTotals(kouNo);
}

void SetExpansion::show(int kouNo, int lastLine)
{
    if (hooks_.showWorkItem)
        hooks_.showWorkItem(kouNo, lastLine);
    // The insertion point is reset to 0 once the members stand on the lines.
    state_.insertLineNo = 0;
    if (hooks_.endCellEdit)
        hooks_.endCellEdit();
    if (hooks_.writeBackup)
        hooks_.writeBackup();
}

} // namespace rova::editor
