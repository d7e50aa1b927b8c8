/*
 * Copies or cuts items. run() sorts the codes and writes each existing item's record and picture
 * to the clipboard file. When cutting, it also records the item, its set rows and, for a set item,
 * its members in the undo files. Deleting happens in a second pass after all recording, so every
 * record reflects the tables before any delete or set rule ran. CutFiles groups the three writers
 * so they are replaced together only once the transaction commits.
 */
#include "features/masters/edits/itemclipboard.h"

#include "features/masters/rules/itemsetrules.h"
#include "features/masters/rules/itemtablecursor.h"
#include "features/masters/rules/setrowsforundo.h"
#include "formats/itemrecordfile.h"
#include "formats/itemrecordmapping.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "model/engine/setitemmaintenance.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace rova::masters {

namespace {

/// The files of one copy or cut, replaced together once it has committed.
struct CutFiles {
    std::shared_ptr<formats::RecordFileWriter> clipboard;
    std::shared_ptr<formats::RecordFileWriter> itemUndo;
    std::shared_ptr<formats::RecordFileWriter> setRowUndo;

    explicit CutFiles(const formats::ItemWorkFiles& files)
        : clipboard(std::make_shared<formats::RecordFileWriter>(files.clipboard()))
        , itemUndo(std::make_shared<formats::RecordFileWriter>(files.itemUndo()))
        , setRowUndo(std::make_shared<formats::RecordFileWriter>(files.setRowUndo()))
    {
    }

    void keepWhenCommitted() { formats::keepWhenCommitted({clipboard, itemUndo, setRowUndo}); }
};

formats::ItemClipRecord recordOf(const db::Table& items, formats::ItemRecordFlag flag)
{
    // The record's flag is overwritten with the one asked for, whatever ItemToRecord put there.
    formats::ItemClipRecord record = formats::ItemToRecord(items);
    record.flag = flag;
    return record;
}

ItemSetState setStateOf(const db::Table& items)
{
    // The code and set flag are captured while the item still exists, because afterDelete() needs
    // them once the row is gone.
    return {items.field(fld::fCD).asInteger(), items.field(fld::fSetFlg).asString()};
}

/// The members of a cut set item lose their set flag: their records go to the undo file as
/// changed items.
void recordMembers(
    int setCode, model::SetItemMaintenance& sets, db::Table& items, formats::RecordFileWriter& undo)
{
    // Members without an item are skipped. The others are written as Modified, not Deleted,
    // because they stay and only lose their set flag.
    for (const model::SetRow& row : sets.rowsOfSet(setCode)) {
        if (!focusOnItem(items, row.hinCD))
            continue;
        formats::writeItemOf(undo, items, formats::ItemRecordFlag::Modified);
    }
}

} // namespace

ItemClipboard::ItemClipboard(db::Session& itemsSession, const formats::ItemWorkFiles& files)
    : session_(itemsSession)
    , files_(files)
{
}

void ItemClipboard::copy(const QList<int>& codes)
{
    run(codes, false);
}

void ItemClipboard::cut(const QList<int>& codes)
{
    run(codes, true);
}

void ItemClipboard::run(const QList<int>& codes, bool cutting)
{
    QList<int> ordered = codes;
    // Sorting makes the clipboard and undo files list items in ascending code order, whatever the
    // order of the selection.
    std::sort(ordered.begin(), ordered.end());
    // The whole selection, not just the current code, is passed to SaveSetRowsForUndo for each cut
    // item.
    const QSet<int> selected(ordered.cbegin(), ordered.cend());
    const auto items = itemsMasterCursor(session_, model::schema::kItemsTable);
    items->open();
    model::SetItemMaintenance sets(session_);
    db::Transaction transaction;
    CutFiles files(files_);
    std::vector<ItemSetState> cut;
    for (const int code : ordered) {
        if (!focusOnItem(*items, code))
            continue;
        const formats::ItemClipRecord record = recordOf(*items, formats::ItemRecordFlag::Deleted);
        const QByteArray picture = formats::ItemPicture(*items);
        // The clipboard and the item undo file get the same record and picture.
        formats::writeItemRecord(*files.clipboard, record, picture);
        // A copy stops here, so its undo files stay empty.
        if (!cutting)
            continue;
        const ItemSetState state = setStateOf(*items);
        formats::writeItemRecord(*files.itemUndo, record, picture);
        SaveSetRowsForUndo(
            state.setFlag, SetRowUndoKind::Removed, code, selected, sets, *files.setRowUndo);
        if (state.isSetItem())
            recordMembers(code, sets, *items, *files.itemUndo);
        cut.push_back(state);
    }
    ItemSetRules rules(sets);
    // A second pass re-focuses each item, since recordMembers() moved the shared cursor onto
    // member items.
    for (const ItemSetState& state : cut) {
        if (!focusOnItem(*items, state.code))
            continue;
        items->deleteRecord();
        // afterDelete() receives the state saved in the first pass, taken before the deletion.
        rules.afterDelete(state);
    }
    files.keepWhenCommitted();
    transaction.commit();
}

} // namespace rova::masters
