#include "features/editor/posting/lineposting.h"
#include "model/schema/fieldnames.h"

#include "documents/estimatedocument.h"
#include "documents/nullfields.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/formulalines.h"
#include "model/engine/linekind.h"
#include "model/engine/linerow.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/treeediting.h"
#include "model/engine/wholeestimate.h"
#include "platform/db/abort.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <exception>
#include <optional>
#include <utility>

namespace rova::editor {

namespace {

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

int codeOf(db::Table& lines)
{
    return model::decimalTextInt(fieldOf(lines, fld::fHinCD).asString());
}

bool hasCode(db::Table& lines)
{
    return !fieldOf(lines, fld::fHinCD).asString().trimmed().isEmpty();
}

const QString kNoCodeQuestion
    = QStringLiteral("\r\nコードが入力されていないため、この行は登録できません。\r\n"
                     "入力した内容を取り消しますか？");

/// The line holds something the user typed: a name, unit, remark or item number, or a
/// quantity or price other than zero.
bool holdsTypedValues(db::Table& lines)
{
    if (!lines.modified())
        return false;
    for (const char* text : {fld::fMei, fld::fTani, fld::fBikou, fld::fBikou2, fld::fHinban}) {
        if (!fieldOf(lines, text).asString().trimmed().isEmpty())
            return true;
    }
    for (const char* number : {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen}) {
        const QString value = fieldOf(lines, number).asString().trimmed();
        if (!value.isEmpty() && model::decimalTextValue(value) != 0)
            return true;
    }
    return false;
}

} // namespace

LinePosting::LinePosting(db::Table& lines, db::Table& workItems, db::Table& moduleLines,
    const model::EngineScope& scope, LinePostingState& state, Hooks hooks)
    : lines_(lines)
    , workItems_(workItems)
    , moduleLines_(moduleLines)
    , scope_(scope)
    , state_(state)
    , hooks_(std::move(hooks))
    , typed_(lines, state)
{
}

void LinePosting::setTitleLineRule(const QString& kouRen, int itemsMasterCode)
{
    kouRen_ = kouRen;
    itemsMasterCode_ = itemsMasterCode;
}

void LinePosting::BeforePost()
{
    if (state_.errorColumn != LinePostingState::NoErrorColumn)
        throw db::Abort();
    typed_.take();
    const bool isNew = lines_.state() == db::DataSet::State::Insert;
    if (isNew && !hasCode(lines_))
        dropLineWithoutCode();
    db::DetachHandlers detached(fieldOf(lines_, fld::fMTan).events().onValidate,
        fieldOf(lines_, fld::fMGen).events().onValidate);
    completeLine();
    const int newCode = codeOf(lines_);
    stored_.reset();
    if (!isNew)
        stored_ = scope_.tables.line(
            scope_.context.misNo, state_.shownWorkItem, fieldOf(lines_, fld::fGyoNo).asInteger());
    const int oldCode = stored_ ? stored_->code() : 0;
    // The items master is written before any work table: the file a change writes first
    // carries its commit, and the shared master's folder must hold what finishes it.
    if (hooks_.autoMasterWriteBack)
        hooks_.autoMasterWriteBack();
    if (oldCode != newCode)
        followCodeChange(oldCode, newCode);
}

// A new line cannot be posted without a code. An untouched one goes quietly; one holding what
// the user typed goes only when the user agrees, else the cursor returns to its code cell.
void LinePosting::dropLineWithoutCode()
{
    if (holdsTypedValues(lines_)
        && ui::Messages::confirm(kNoCodeQuestion, ui::MsgButtons::YesNo) != ui::MsgResult::Yes) {
        if (hooks_.returnToCode)
            hooks_.returnToCode();
        throw db::Abort();
    }
    lines_.cancel();
    throw db::Abort();
}

void LinePosting::completeLine()
{
    fieldOf(lines_, fld::fKouNo).setAsInteger(state_.shownWorkItem);
    fieldOf(lines_, fld::fMisNo).setAsString(scope_.context.misNo);
    documents::setNullFieldsToZero(
        lines_, {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin});
    fieldOf(lines_, fld::fSHin).setAsInteger(codeOf(lines_));
}

void LinePosting::followCodeChange(int oldCode, int newCode)
{
    if (model::isReferenceCode(oldCode)) {
        state_.subItemDetached = true;
        detachSubItem(oldCode);
    }
    if (model::isReferenceCode(newCode))
        attachSubItem(newCode);
}

void LinePosting::detachSubItem(int kouNo)
{
    if (!workItems_.findKey({scope_.context.misNo, kouNo}))
        return;
    workItems_.edit();
    fieldOf(workItems_, fld::fFLG).setAsInteger(0);
    fieldOf(workItems_, fld::fOKouNo).setAsInteger(model::DetachedParentNo);
    workItems_.post();
    model::WholeEstimate(scope_).SetSubtreeFlag(kouNo, 0);
}

void LinePosting::attachSubItem(int kouNo)
{
    const bool exists = workItems_.findKey({scope_.context.misNo, kouNo});
    if (exists) {
        workItems_.edit();
    } else {
        workItems_.append();
        fieldOf(workItems_, fld::fMisNo).setAsString(scope_.context.misNo);
        fieldOf(workItems_, fld::fKouNo).setAsInteger(kouNo);
    }
    fieldOf(workItems_, fld::fFLG).setAsInteger(1);
    fieldOf(workItems_, fld::fOKouNo).setAsInteger(state_.shownWorkItem);
    workItems_.post();
    if (exists)
        model::WholeEstimate(scope_).SetSubtreeFlag(kouNo, 1);
}

void LinePosting::AfterPost()
{
    typed_.keepUntilCommitted();
    state_.typedPrices.forget();
    if (!hasCode(lines_))
        return;
    ui::BusyCursor busy;
    const int code = codeOf(lines_);
    const int lineNo = placeAndRollUp(fieldOf(lines_, fld::fGyoNo).asInteger());
    if (model::isReferenceCode(code))
        afterReferencePost(code);
    else
        afterItemPost(lineNo);
}

// A new line (number 0) takes its place, then the totals follow. The post is one transaction
// with them (the line table posts so): a total the line would take out of the money range
// takes the post back, and the error is passed on for its message.
int LinePosting::placeAndRollUp(int lineNo)
{
    model::TablesTransaction transaction(scope_.tables);
    if (lineNo == 0)
        lineNo = placeNewLine();
    rollUp(lineNo);
    transaction.commit();
    return lineNo;
}

int LinePosting::placeNewLine()
{
    const QString& misNo = scope_.context.misNo;
    const int kouNo = state_.shownWorkItem;
    const int position = state_.insertLineNo;
    model::TreeEditing(scope_).ShiftRangesForInsert(kouNo, 1, position);
    const std::vector<model::LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->gyoNo >= position)
            scope_.tables.renumberLine(misNo, kouNo, it->gyoNo, it->gyoNo + 1);
    scope_.tables.renumberLine(misNo, kouNo, 0, position);
    return position;
}

// A changed line that alone changed is carried by its difference; anything more (a new line,
// formula lines evaluated again, a reference) recomputes the work item from its lines.
void LinePosting::rollUp(int lineNo)
{
    const int kouNo = state_.shownWorkItem;
    const std::optional<model::LineRow> before = std::exchange(stored_, std::nullopt);
    const bool formulasChanged = model::FormulaLines(scope_).RecalcFormulaLines(
        kouNo, model::FormulaLineSelection::AutomaticOnly, lineNo);
    model::TotalsRollup rollup(scope_);
    if (before && !formulasChanged && rollup.RollUpLineChange(kouNo, *before))
        return;
    rollup.RecalcSubtotalAndTaxLines(kouNo);
    rollup.RecalcWorkItemTotals(kouNo);
}

// The window follows the post once it is committed: a post taken back leaves it showing what
// the tables hold.
void LinePosting::afterReferencePost(int code)
{
    if (kouRen_ != QStringLiteral("2"))
        ensureTitleLine(code);
    db::Transaction::whenCommitted([this, code] {
        writeBackup();
        if (hooks_.rebuildTree)
            hooks_.rebuildTree();
        state_.subItemDetached = false;
        if (hooks_.enterSubItem)
            hooks_.enterSubItem(code);
    });
}

void LinePosting::ensureTitleLine(int code)
{
    const QString& misNo = scope_.context.misNo;
    const QString name = fieldOf(lines_, fld::fMei).asString();
    if (auto first = scope_.tables.line(misNo, code, 1)) {
        if (kouRen_ == QStringLiteral("0") && first->code() == model::SpecialItemTitle
            && first->mei != name) {
            first->mei = name;
            scope_.tables.updateLine(*first);
        }
        return;
    }
    moduleLines_.append();
    fieldOf(moduleLines_, fld::fMisNo).setAsString(misNo);
    fieldOf(moduleLines_, fld::fKouNo).setAsInteger(code);
    fieldOf(moduleLines_, fld::fGyoNo).setAsInteger(1);
    fieldOf(moduleLines_, fld::fHinCD).setAsString(QString::number(model::SpecialItemTitle));
    fieldOf(moduleLines_, fld::fSHin).setAsInteger(model::SpecialItemTitle);
    fieldOf(moduleLines_, fld::fMei).setAsString(name);
    fieldOf(moduleLines_, fld::fGyoKu).setAsInteger(model::LineItemTitle);
    fieldOf(moduleLines_, fld::fHikCD).setAsInteger(itemsMasterCode_);
    documents::setNullFieldsToZero(
        moduleLines_, {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin});
    moduleLines_.post();
    state_.insertLineNo = 2;
}

void LinePosting::afterItemPost(int lineNo)
{
    db::Transaction::whenCommitted([this, lineNo] { showPostedLine(lineNo); });
}

void LinePosting::showPostedLine(int lineNo)
{
    if (state_.subItemDetached) {
        if (hooks_.rebuildTree)
            hooks_.rebuildTree();
        state_.subItemDetached = false;
    }
    if (hooks_.showWorkItem)
        hooks_.showWorkItem(state_.shownWorkItem, lineNo);
    const int count = lines_.recordCount(); // the window's lines are those of the work item
    const bool lastLine = lineNo >= count;
    if (lastLine && (lastKey_ == LastKey::Down || lastKey_ == LastKey::Tab)) {
        state_.insertLineNo = count + 1;
    } else {
        state_.cellEditActive = false;
        if (hooks_.endCellEdit)
            hooks_.endCellEdit();
    }
    writeBackup();
}

void LinePosting::AfterCancel()
{
    state_.typedPrices.forget();
    state_.errorColumn = LinePostingState::NoErrorColumn;
    state_.stayColumn = 0;
    state_.cellEditActive = false;
    if (hooks_.endCellEdit)
        hooks_.endCellEdit();
}

void LinePosting::writeBackup()
{
    if (!hooks_.writeBackup)
        return;
    try {
        hooks_.writeBackup();
    } catch (const std::exception& error) {
        if (hooks_.reportStatus)
            hooks_.reportStatus(
                documents::EstimateDocument::backupFailedText(QString::fromUtf8(error.what())));
    }
}

} // namespace rova::editor
