/*
 * Applies a plan to a list of item codes inside one transaction. Before each change it writes the
 * item's previous state to a new undo file, then edits it, applies the post rule and posts it.
 * codesIn() supplies the ascending codes of a range for callers to pass in.
 */
#include "features/masters/edits/itembulkedit.h"

#include "features/masters/rules/itemeditrules.h"
#include "features/masters/rules/itemtablecursor.h"
#include "formats/itemrecordfile.h"
#include "formats/itemrecordmapping.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/transaction.h"

namespace rova::masters {

ItemBulkEdit::ItemBulkEdit(db::Session& itemsSession, const formats::ItemWorkFiles& files)
    : session_(itemsSession)
    , files_(files)
{
}

int ItemBulkEdit::run(const QList<int>& codes, const ItemEditPlan& plan)
{
    const auto items = itemsMasterCursor(session_, model::schema::kItemsTable);
    items->open();
    db::Transaction transaction;
    const auto itemUndo = std::make_shared<formats::RecordFileWriter>(files_.itemUndo());
    // The set-row undo writer is opened, but nothing is written to it.
    const auto setRowUndo = std::make_shared<formats::RecordFileWriter>(files_.setRowUndo());
    int changed = 0;
    for (const int code : codes) {
        // Codes without an item are skipped and not counted.
        if (!focusOnItem(*items, code))
            continue;
        const ItemEdit edit = plan(*items);
        if (!edit)
            continue;
        // Written before edit(), so the undo record holds the item as it was.
        formats::writeItemOf(*itemUndo, *items, formats::ItemRecordFlag::Modified);
        items->edit();
        edit(*items);
        ItemEditRules::prepareForPost(*items);
        items->post();
        ++changed;
    }
    // The writers are registered before commit, so the new files replace the old ones only as part
    // of a committed change.
    formats::keepWhenCommitted({itemUndo, setRowUndo});
    transaction.commit();
    return changed;
}

QList<int> ItemBulkEdit::codesIn(model::ItemCodeRange range)
{
    const auto items = itemsMasterCursor(session_, model::schema::kItemsTable);
    items->open();
    // The key range limits the cursor, so the loop visits only items from first to last.
    items->setRange({range.first}, {range.last});
    QList<int> codes;
    for (items->first(); !items->eof(); items->next())
        codes.push_back(items->field(fld::fCD).asInteger());
    return codes;
}

} // namespace rova::masters
