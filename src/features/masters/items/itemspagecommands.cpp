// The items page's commands: row-selection mode, range selection, and cut, copy, paste,
// delete, select-all and undo, on whole items in row-selection mode and on the cell editor in
// cell mode.

#include "features/masters/items/itemspage.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/masters/edits/coderangedialog.h"
#include "features/masters/edits/itemclipboard.h"
#include "features/masters/edits/itempastedialog.h"
#include "features/masters/edits/itemundo.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/navigatorbuttons.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "platform/db/controlsdisabled.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QToolButton>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;
using ui::DataGridOption;

// The options both modes share; `setRowSelectMode` adds row and multi-selection in row-selection
// mode, or editing and tabbing in cell mode.
const ui::DataGridOptions kCommonOptions = DataGridOption::Titles | DataGridOption::Indicator
    | DataGridOption::ColumnResize | DataGridOption::ColLines | DataGridOption::RowLines
    | DataGridOption::AlwaysShowSelection;

} // namespace

void ItemsPage::SpGyoSelClick()
{
    setRowSelectMode(!rowSelect_);
}

// Keeps the tool button, the menu item, the grid options, the navigator buttons and status panel 0
// in step; it runs in full even when the mode does not change.
void ItemsPage::setRowSelectMode(bool on)
{
    rowSelect_ = on;
    rowSelectButton_->setChecked(on);
    rowSelectItem_->setChecked(on);
    grid_->setOptions(kCommonOptions
        | (on ? DataGridOption::RowSelect | DataGridOption::MultiSelect
              : DataGridOption::Editing | DataGridOption::Tabs));
    context_.navigator.setVisibleButtons(on ? kMoveButtons : kAllNineButtons);
    if (on)
        context_.status.setText(0,
            u"行選択モード  行移動 ↑↓ [複数行選択 ： Shift＋↑↓] [離れた行を選択 ： Ctrl＋ﾏｳｽ左ｸﾘｯｸ] [選択解除 ： Esc]"_s);
    else
        showGuide();
}

void ItemsPage::SpHaniClick()
{
    selectRange();
}

// False when the dialog was cancelled or the range holds no item.
bool ItemsPage::selectRange()
{
    if (!context_.tables.itemTablesOpen())
        return false;
    if (!rowSelect_)
        setRowSelectMode(true);
    const std::optional<model::ItemCodeRange> range
        = CodeRangeDialog::ask(selectedClassification(), this);
    if (!range)
        return false;
    db::Table& items = context_.tables.TblHin();
    // The old marks are cleared once a range is accepted, even when the range then matches no
    // item.
    grid_->selectedRows().clear();
    const db::Table::Bookmark current = items.bookmark();
    QList<db::Table::Bookmark> marks;
    {
        // The scan assumes the items come in ascending code order: with the range 1001 to 1005 and
        // the codes 1000, 1003 and 1006, code 1000 is skipped, 1003 is marked and 1006 ends the
        // loop.
        const db::ControlsDisabled frozen(items);
        for (items.first(); !items.eof(); items.next()) {
            const int code = items.field(fld::fCD).asInteger();
            if (code > range->last)
                break;
            if (code >= range->first)
                marks << items.bookmark();
        }
        // The return to the saved row happens while the controls are still off, so the grid does
        // not follow the cursor along the scan.
        if (!current.isNull() && items.bookmarkValid(current))
            items.gotoBookmark(current);
    }
    grid_->selectedRows().markAll(items, marks);
    return !marks.isEmpty();
}

QList<int> ItemsPage::selectedCodes() const
{
    db::Table& items = context_.tables.TblHin();
    // Marks of items the shown classification lacks count for nothing: without a mark among
    // the shown rows the current row counts as selected.
    const QList<db::Table::Bookmark> marks = grid_->selectedRows().rowsIn(items);
    // Without marks the current row's code is the selection; closed or empty items give an empty
    // list.
    if (marks.isEmpty())
        return items.active() && !items.isEmpty() ? QList<int>{items.field(fld::fCD).asInteger()}
                                                  : QList<int>{};
    // The codes are read through the second cursor `TblHin2`, so the items cursor and the grid's
    // current row do not move; marks that are no longer valid are skipped.
    db::Table& lookup = context_.tables.TblHin2();
    QList<int> codes;
    for (const db::Table::Bookmark mark : marks)
        if (lookup.bookmarkValid(mark)) {
            lookup.gotoBookmark(mark);
            codes << lookup.field(fld::fCD).asInteger();
        }
    // Sorted so callers get the codes in ascending order, whatever the order of the marks.
    std::sort(codes.begin(), codes.end());
    return codes;
}

void ItemsPage::cut()
{
    if (!rowSelect_) {
        grid_->CutToClipboard();
        return;
    }
    const ui::BusyCursor busy;
    // The cut items leave the items master, so undo is enabled and the marks, the items and the
    // counts are refreshed.
    ItemClipboard(context_.tables.dataModule().itemsSession(), context_.files).cut(selectedCodes());
    undoAvailable_ = 1;
    afterBulkChange();
}

void ItemsPage::copy()
{
    if (!rowSelect_) {
        grid_->CopyToClipboard();
        return;
    }
    const ui::BusyCursor busy;
    ItemClipboard(context_.tables.dataModule().itemsSession(), context_.files)
        .copy(selectedCodes());
    // Copy changes no item, so only the counts are refreshed and the undo state stays as it is.
    ShowItemCounts();
}

void ItemsPage::paste()
{
    if (!rowSelect_) {
        grid_->PasteFromClipboard();
        return;
    }
    // A missing clipboard file has size 0 here, so the paste stops before the dialog opens.
    if (!context_.tables.itemTablesOpen() || QFileInfo(context_.files.clipboard()).size() <= 0)
        return;
    ItemPasteDialog dialog(context_.tables.dataModule().itemsSession(), context_.files, this);
    db::Table& items = context_.tables.TblHin();
    // The paste destination is preset one code past the current row, for example 2006 when the
    // current code is 2005.
    if (!items.isEmpty())
        dialog.presetDestination(items.field(fld::fCD).asInteger() + 1);
    if (ui::ModalRunner::run(dialog) == QDialog::Accepted) {
        undoAvailable_ = 1;
        grid_->selectedRows().clear();
        showPastedItem(dialog.lastPasted());
    }
    ShowItemCounts();
}

// The grid goes to the last item pasted, showing every classification when the shown one is
// not the item's.
void ItemsPage::showPastedItem(int code)
{
    const int classification = selectedClassification();
    // When a classification other than 0 (all) is shown and the pasted code belongs to another
    // one, the selector switches to all so that the item can be found.
    if (classification != 0 && classification != model::classificationOf(code)) {
        classificationSelector_->setCurrentIndex(0);
        applyClassification();
        undoAvailable_ = 1;
    }
    db::Table& items = context_.tables.TblHin();
    // The refresh comes before the search so that the new rows are in the cursor; code 0 means no
    // item to go to.
    items.refresh();
    if (code != 0)
        items.findKey({code});
}

void ItemsPage::deleteRows()
{
    if (!rowSelect_) {
        grid_->ClearSelection();
        return;
    }
    if (!context_.tables.itemTablesOpen() || context_.tables.TblHin().isEmpty())
        return;
    if (ui::Messages::confirm(u"明細を削除しますか？"_s) == ui::MsgResult::No)
        return;
    // In row-selection mode a delete is a cut after the confirmation, so the removed items go to
    // the item clipboard and undo is enabled.
    cut();
}

void ItemsPage::selectAll()
{
    if (!rowSelect_) {
        grid_->SelectAll();
        return;
    }
    db::Table& items = context_.tables.TblHin();
    if (!context_.tables.itemTablesOpen() || items.isEmpty())
        return;
    const ui::BusyCursor busy;
    QList<db::Table::Bookmark> marks;
    // Marks every row by its position, so all rows of the shown classification are selected.
    const int count = items.recordCount();
    marks.reserve(count);
    for (int row = 0; row < count; ++row)
        marks << items.bookmarkAt(row);
    grid_->selectedRows().markAll(items, marks);
}

void ItemsPage::undo()
{
    db::Table& items = context_.tables.TblHin();
    // A row being edited is undone in the grid first; only when no row is being edited does the
    // undo of the last bulk operation run.
    if (items.active() && items.isEditing()) {
        grid_->Undo();
        return;
    }
    if (undoAvailable_ > 0 && context_.tables.itemTablesOpen())
        runUndo();
}

void ItemsPage::runUndo()
{
    const ui::BusyCursor busy;
    ItemUndo(context_.tables.dataModule().itemsSession(), context_.files).run();
    afterBulkChange();
}

void ItemsPage::afterBulkChange()
{
    // Marks are cleared before the refresh, then the counts and the set-item window follow the
    // changed items.
    grid_->selectedRows().clear();
    context_.tables.TblHin().refresh();
    ShowItemCounts();
    refreshSetItems();
}

} // namespace rova::masters
