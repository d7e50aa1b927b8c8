// The items page's bulk changes: code change and field clearing over a code range, batch
// price and labour-factor changes and replace over the selected items.

#include "features/masters/items/itemspage.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/masters/edits/batchchangedialog.h"
#include "features/masters/edits/codechangedialog.h"
#include "features/masters/edits/fieldclearingdialog.h"
#include "features/masters/edits/replacedialog.h"
#include "features/masters/items/itemsmanagertables.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "platform/ui/modalrunner.h"

namespace rova::masters {

db::Session& ItemsPage::itemsSession() const
{
    return context_.tables.dataModule().itemsSession();
}

void ItemsPage::SpCdAddClick()
{
    if (!context_.tables.itemTablesOpen())
        return;
    CodeChangeDialog dialog(itemsSession(), context_.files, selectedClassification(), this);
    presetRange(dialog);
    const bool moved = ui::ModalRunner::run(dialog) == QDialog::Accepted;
    if (moved)
        undoAvailable_ = 1;
    afterBulkChange();
    if (moved)
        showMovedItem(dialog.lastMoved());
}

void ItemsPage::SpClearClick()
{
    if (!context_.tables.itemTablesOpen())
        return;
    FieldClearingDialog dialog(itemsSession(), context_.files, selectedClassification(), this);
    presetRange(dialog);
    runBulkDialog(dialog);
}

// In row-selection mode the range runs from the smallest to the largest selected code; in
// cell mode row-selection mode goes on and nothing is preset.
void ItemsPage::presetRange(CodeRangeDialog& dialog)
{
    if (!rowSelect_) {
        setRowSelectMode(true);
        return;
    }
    const QList<int> codes = selectedCodes();
    if (codes.isEmpty())
        return;
    const model::ItemCodeRange range = CodeRangeDialog::presetFromSelection(codes);
    dialog.preset(range.first, range.last);
}

// The grid goes to the last moved item when it stays in the current row's classification.
void ItemsPage::showMovedItem(int code)
{
    db::Table& items = context_.tables.TblHin();
    if (code == 0 || items.isEmpty())
        return;
    if (model::classificationOf(items.field(fld::fCD).asInteger()) == model::classificationOf(code))
        items.findKey({code});
}

void ItemsPage::SpTan1Click()
{
    changePrices(PriceField::UnitPrice);
}

void ItemsPage::SpTan2Click()
{
    changePrices(PriceField::Cost);
}

void ItemsPage::SpTan3Click()
{
    changePrices(PriceField::ListPrice);
}

void ItemsPage::changePrices(PriceField target)
{
    runOnSelection([this, target](const QList<int>& codes) {
        return std::make_unique<BatchPriceDialog>(
            itemsSession(), context_.files, codes, target, this);
    });
}

void ItemsPage::SpKake1Click()
{
    runOnSelection([this](const QList<int>& codes) {
        return std::make_unique<BatchLabourFactorDialog>(
            itemsSession(), context_.files, codes, this);
    });
}

void ItemsPage::SpRplClick()
{
    runOnSelection([this](const QList<int>& codes) {
        return std::make_unique<ReplaceDialog>(itemsSession(), context_.files, codes, this);
    });
}

void ItemsPage::runOnSelection(
    const std::function<std::unique_ptr<QDialog>(const QList<int>&)>& makeDialog)
{
    const QList<int> codes = codesForBulkChange();
    if (codes.isEmpty())
        return;
    runBulkDialog(*makeDialog(codes));
}

// In cell mode the items are chosen by a code range first; in row-selection mode they are the
// marked rows, or the current row when none is marked.
QList<int> ItemsPage::codesForBulkChange()
{
    if (!context_.tables.itemTablesOpen() || context_.tables.TblHin().isEmpty())
        return {};
    if (!rowSelect_ && !selectRange())
        return {};
    return selectedCodes();
}

// The selection is cleared whether the dialog changed anything or not.
void ItemsPage::runBulkDialog(QDialog& dialog)
{
    if (ui::ModalRunner::run(dialog) == QDialog::Accepted)
        undoAvailable_ = 1;
    afterBulkChange();
}

} // namespace rova::masters
