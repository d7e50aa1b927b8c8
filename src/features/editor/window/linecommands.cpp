#include "features/editor/window/linecommands.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/dialogs/pasteoptiondialog.h"
#include "features/editor/editorengine.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/ranges/markedlinenumbers.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/formulalines.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/treeediting.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/table.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QScopeGuard>

#include <algorithm>

namespace rova::editor {

LineCommands::LineCommands(documents::EstimateDocument& document, EditorEngine& engine,
    controls::RecordGrid& grid, LinePostingState& state, Hooks hooks)
    : document_(document)
    , engine_(engine)
    , grid_(grid)
    , state_(state)
    , hooks_(std::move(hooks))
{
}

int LineCommands::currentLineNo() const
{
    db::Table& lines = document_.lines();
    return lines.active() && !lines.isEmpty() ? lines.field(fld::fGyoNo).asInteger() : 0;
}

// Marks left on lines the work item no longer shows (deleted, or of another work item) stand
// for nothing: with none of its lines marked the command takes the current line.
std::vector<int> LineCommands::markedLineNumbers()
{
    std::vector<int> numbers = MarkedLineNumbers(document_.lines(), grid_.selectedRows());
    if (numbers.empty()) {
        if (const int current = currentLineNo())
            numbers.push_back(current);
    }
    return numbers;
}

void LineCommands::CopySelectedLines()
{
    document_.lines().checkBrowseMode();
    const std::vector<int> numbers = markedLineNumbers();
    const ui::BusyCursor busy;
    model::EngineScope scope = engine_.scope();
    if (model::runInTransaction(scope, [&] { fillClipboard(scope, numbers); }))
        clipboardFilled();
}

// The clipboard takes the lines in the change that deletes them: a cut refused leaves the
// clipboard, and the marks, as they were.
void LineCommands::CutSelectedLines()
{
    document_.lines().checkBrowseMode();
    const std::vector<int> numbers = markedLineNumbers();
    if (numbers.empty() || numbers.front() == 0)
        return;
    const ui::BusyCursor busy;
    const int current = currentLineNo();
    model::EngineScope scope = engine_.scope();
    const bool cut = document_.changeAsUndoStep([&] {
        return model::runInTransaction(scope, [&] { fillClipboard(scope, numbers); })
            && deleteLinesIn(scope, numbers);
    });
    if (!cut)
        return;
    clipboardFilled();
    showChanged(current);
}

// A work item without lines has nothing to delete: a beep, and no question that its はい could
// not answer.
void LineCommands::DeleteSelectedLines(bool ask)
{
    document_.lines().checkBrowseMode();
    const std::vector<int> numbers = markedLineNumbers();
    if (numbers.empty()) {
        ui::Beep::sound();
        return;
    }
    if (ask && ui::Messages::confirm(QStringLiteral("明細を削除しますか？")) != ui::MsgResult::Yes)
        return;
    deleteLines(numbers);
}

void LineCommands::deleteLines(const std::vector<int>& lineNumbers)
{
    if (lineNumbers.empty() || lineNumbers.front() == 0)
        return;
    const ui::BusyCursor busy;
    const int current = currentLineNo();
    model::EngineScope scope = engine_.scope();
    // The lines deleted take the marks with them (MarkedRows).
    if (document_.changeAsUndoStep([&] { return deleteLinesIn(scope, lineNumbers); }))
        showChanged(current);
}

void LineCommands::fillClipboard(model::EngineScope& scope, const std::vector<int>& lineNumbers)
{
    model::TreeEditing editing(scope);
    scope.tables.clearClipboard();
    for (const int gyoNo : lineNumbers)
        editing.CopyLinesToWork(state_.shownWorkItem, gyoNo);
    editing.RebaseClipboardRanges(state_.shownWorkItem);
}

void LineCommands::clipboardFilled()
{
    grid_.selectedRows().clear();
    document_.setLineClipboardFilled();
}

// The lines go by their numbers before any renumbering; the ranges they leave are shifted
// once all are gone.
bool LineCommands::deleteLinesIn(model::EngineScope& scope, const std::vector<int>& lineNumbers)
{
    const int kouNo = state_.shownWorkItem;
    return model::runInTransaction(scope, [&] {
        model::TreeEditing editing(scope);
        for (auto line = lineNumbers.rbegin(); line != lineNumbers.rend(); ++line)
            editing.DeleteEstimateLine(kouNo, *line);
        editing.RenumberLines(kouNo);
        editing.ApplyPendingRangeShifts(kouNo);
        model::FormulaLines(scope).RecalcFormulaLines(
            kouNo, model::FormulaLineSelection::AutomaticOnly, 0);
        model::TotalsRollup rollup(scope);
        rollup.RecalcSubtotalAndTaxLines(kouNo);
        rollup.RecalcWorkItemTotals(kouNo);
    });
}

void LineCommands::pasteLines()
{
    if (grid_.selectedRows().countIn(document_.lines()) > 1)
        return;
    db::Table& lines = document_.lines();
    lines.checkBrowseMode();
    const int lineCount = lines.isEmpty() ? 0 : lines.recordCount();
    int insertAt = std::max(currentLineNo(), 1);
    if (lineCount == insertAt && PasteOptionDialog::pasteAtEnd(hooks_.owner()))
        insertAt = lineCount + 1;
    const ui::BusyCursor busy;
    state_.insertLineNo = insertAt;
    const auto inserted = qScopeGuard([this] { state_.insertLineNo = 0; });
    const bool pasted = document_.changeAsUndoStep([&] {
        return model::TreeEditing(engine_.scope()).PasteLinesFromWork(state_.shownWorkItem, insertAt);
    });
    state_.insertLineNo = 0;
    if (pasted)
        showChanged(insertAt);
}

void LineCommands::SelectAllLines()
{
    db::Table& lines = document_.lines();
    if (!lines.active() || lines.isEmpty())
        return;
    const ui::BusyCursor busy;
    QList<db::Table::Bookmark> marks;
    const int count = lines.recordCount();
    for (int row = 0; row < count; ++row)
        marks.append(lines.bookmarkAt(row));
    grid_.selectedRows().markAll(lines, marks);
}

void LineCommands::undoBulkChange(int lineNo)
{
    const ui::BusyCursor busy;
    // The lines come back as other rows, after the rows they replace were deleted: no mark
    // made before stands for one of them (MarkedRows).
    if (!document_.swapWithUndoSnapshot())
        return;
    // The header came back too, with the tax settings the lines are settled at.
    engine_.refreshContext(documents::CurrentSettings());
    showChanged(std::max(lineNo, 1));
}

void LineCommands::showChanged(int gyoNo)
{
    db::Table& header = document_.header();
    header.refresh();
    document_.workItems().refresh();
    document_.lines().refresh();
    hooks_.showWorkItemAt(state_.shownWorkItem, gyoNo);
    db::Table& lines = document_.lines();
    if (!lines.isEmpty() && currentLineNo() != gyoNo && gyoNo > lines.recordCount())
        lines.last();
    hooks_.rebuildTree();
    document_.writeAutoBackup();
}

} // namespace rova::editor
