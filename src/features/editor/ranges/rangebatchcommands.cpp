// The commands of 範囲処理 that change many lines of the shown work item at once: the range
// sort and the batch conversions.

#include "features/editor/ranges/rangecommands.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/posting/linemasters.h"
#include "features/editor/ranges/batchconversiondialog.h"
#include "features/editor/ranges/markedlinenumbers.h"
#include "features/editor/ranges/rangesort.h"
#include "features/editor/ranges/rangesortdialog.h"
#include "features/editor/ranges/rowrangedialog.h"
#include "model/settingsmirrors.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <algorithm>

namespace rova::editor {

int RangeCommands::currentLineNo()
{
    db::Table& lines = document_.lines();
    return lines.active() && !lines.isEmpty() ? lines.field(fld::fGyoNo).asInteger() : 0;
}

std::optional<std::pair<int, int>> RangeCommands::markedRange()
{
    const std::vector<int> numbers = MarkedLineNumbers(document_.lines(), grid_.selectedRows());
    if (numbers.empty())
        return std::nullopt;
    return std::pair(numbers.front(), numbers.back());
}

void RangeCommands::showChanged(int gyoNo)
{
    grid_.selectedRows().clear();
    document_.header().refresh();
    document_.workItems().refresh();
    document_.lines().refresh();
    hooks_.showWorkItemAt(shownWorkItem(), std::max(gyoNo, 1));
    hooks_.rebuildTree();
}

// The sort numbers lines out of the way by a fixed offset; a work item with more lines than
// line numbers below it is refused before anything changes.
void RangeCommands::sortRange()
{
    document_.lines().checkBrowseMode();
    const int count = highestLine();
    if (count > MaxSortedLines) {
        ui::Messages::warning(QStringLiteral("\r\n明細行が %1 行を超える工事項目はｿｰﾄできません")
                                  .arg(MaxSortedLines));
        return;
    }
    RowRangeDialog::Request request{count, {}, {}, {}};
    if (const std::optional<std::pair<int, int>> marked = markedRange()) {
        request.first = QString::number(marked->first);
        request.last = QString::number(marked->second);
    }
    const std::optional<LineRange> range = RowRangeDialog::askRange(request, hooks_.owner());
    if (!range)
        return;
    RangeSortDialog dialog(*range, count, hooks_.owner());
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    const ui::BusyCursor busy;
    const int current = currentLineNo();
    try {
        document_.changeAsUndoStep([&] {
            return SortLineRange(engine_.scope(), document_.dataModule().workSession(),
                {shownWorkItem(), dialog.range().first, dialog.range().last, dialog.merge()});
        });
    } catch (...) {
        showChanged(current);
        throw;
    }
    showChanged(current);
}

// The rows of the range are read only when the dialog is accepted; a conversion that changes
// no line takes no undo step and writes nothing.
void RangeCommands::convertLines(ConversionKind kind)
{
    document_.lines().checkBrowseMode();
    // Only marks among the shown work item's lines make its range.
    std::optional<std::pair<int, int>> marked;
    if (grid_.selectedRows().countIn(document_.lines()) == 2)
        marked = markedRange();
    BatchConversionDialog dialog(kind, highestLine(), marked,
        document_.header().field(fld::fTRitsu).asString(), hooks_.owner());
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    ConversionRequest request = dialog.request();
    request.kouNo = shownWorkItem();
    const ui::BusyCursor busy;
    const int current = currentLineNo();
    documents::DataModule& dbm = document_.dataModule();
    LineMasters masters(dbm.TblHsy(), dbm.TblFuk(), dbm.TblHme());
    const model::SettingsMirrors& mirrors = document_.mirrors();
    bool changed = false;
    try {
        changed = RunConversion(engine_.scope(), dbm.workSession(), masters,
            {mirrors.QtyDecimals, mirrors.QtyRounding}, request, document_.undoStep());
    } catch (...) {
        showChanged(current);
        throw;
    }
    if (!changed) {
        grid_.selectedRows().clear();
        return;
    }
    showChanged(current);
    document_.writeAutoBackup();
}

} // namespace rova::editor
