#include "features/masters/edits/itemundo.h"

#include "features/masters/rules/itemtablecursor.h"
#include "features/masters/rules/setrowundo.h"
#include "formats/itemrecordfile.h"
#include "formats/itemrecordmapping.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/transaction.h"

namespace rova::masters {

namespace {

using formats::ItemRecordFlag;

/// Pass 1: the items the operation inserted go.
void deleteInsertedItems(
    db::Table& items, formats::ItemRecordReader& undo, formats::RecordFileWriter& redo)
{
    undo.rewind();
    while (const auto record = undo.next()) {
        if (record->flag != ItemRecordFlag::Inserted || !focusOnItem(items, record->code))
            continue;
        formats::writeItemOf(redo, items, ItemRecordFlag::Deleted);
        items.deleteRecord();
    }
}

/// Pass 2: the items the operation deleted come back (over an item of that code); a record
/// without picture leaves the item's picture as it is.
void restoreDeletedItems(
    db::Table& items, formats::ItemRecordReader& undo, formats::RecordFileWriter& redo)
{
    undo.rewind();
    while (const auto record = undo.next()) {
        if (record->flag != ItemRecordFlag::Deleted)
            continue;
        if (focusOnItem(items, record->code))
            items.edit();
        else
            items.append();
        if (formats::RecordToItem(*record, items, true) > 0)
            items.field(fld::fImage).setAsBytes(undo.picture());
        items.post();
        formats::writeItemOf(redo, items, ItemRecordFlag::Inserted);
    }
}

/// Pass 3: the items the operation changed get their former values; a record without picture
/// clears the picture.
void restoreChangedItems(
    db::Table& items, formats::ItemRecordReader& undo, formats::RecordFileWriter& redo)
{
    undo.rewind();
    while (const auto record = undo.next()) {
        if (record->flag != ItemRecordFlag::Modified || !focusOnItem(items, record->code))
            continue;
        formats::writeItemOf(redo, items, ItemRecordFlag::Modified);
        items.edit();
        if (formats::RecordToItem(*record, items, true) > 0)
            items.field(fld::fImage).setAsBytes(undo.picture());
        else
            items.field(fld::fImage).clear();
        items.post();
    }
}

} // namespace

ItemUndo::ItemUndo(db::Session& itemsSession, const formats::ItemWorkFiles& files)
    : session_(itemsSession)
    , files_(files)
{
}

void ItemUndo::run()
{
    const auto items = itemsMasterCursor(session_, model::schema::kItemsTable);
    const auto setRows = itemsMasterCursor(session_, model::schema::kSetRowsTable);
    items->open();
    setRows->open();
    db::Transaction transaction;
    formats::ItemRecordReader undo(files_.itemUndo());
    // The inverse goes to the redo file and, as the next undo, to the undo file.
    const auto redo = std::make_shared<formats::RecordFileWriter>(
        QStringList{files_.itemRedo(), files_.itemUndo()});
    deleteInsertedItems(*items, undo, *redo);
    restoreDeletedItems(*items, undo, *redo);
    restoreChangedItems(*items, undo, *redo);
    SetRowUndo(*setRows, files_).run();
    formats::keepWhenCommitted({redo});
    transaction.commit();
}

} // namespace rova::masters
