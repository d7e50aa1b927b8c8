/*
 * Pastes the item clipboard into the items master at consecutive codes, with one transaction over
 * items and set rows. run opens the cursors and the set maintenance and reads the rows of every
 * copied set item. It then takes one clipboard record per code, from the destination up to the
 * last code of its classification, and hands it to paste. paste frees the code, recording the old
 * item, its members and its set rows for undo. It writes the record, then copies the source set
 * under the new code when the record is a set item. The undo writers are handed to
 * keepWhenCommitted just before the commit.
 */
#include "features/masters/edits/itempaste.h"

#include "features/masters/rules/itemtablecursor.h"
#include "features/masters/rules/setrowsforundo.h"
#include "formats/itemrecordfile.h"
#include "formats/itemrecordmapping.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "formats/setrowrecordfile.h"
#include "model/engine/setitemmaintenance.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/transaction.h"

#include <map>

namespace rova::masters {

namespace {

using formats::ItemClipRecord;
using formats::ItemRecordFlag;

using SetRows = std::vector<model::SetRow>;

/// The colour mark, the line attributes, the symbol and the set flag come with every record;
/// a member's flag stays behind (the pasted item is in no set yet).
void copyFixedFields(const ItemClipRecord& record, db::Table& items)
{
    // A colour of 0 is stored as null, not as the number 0.
    if (record.color != 0)
        items.field(fld::fColor).setAsInteger(record.color);
    else
        items.field(fld::fColor).clear();
    formats::RecordAttributesToItem(record, items);
    items.field(fld::fSetFlg)
        .setAsString(record.setFlag == '2' ? QString() : formats::ItemTextOfByte(record.setFlag));
}

void zeroEmptyNumbers(db::Table& items)
{
    for (int i = 0; i < items.fieldCount(); ++i) {
        db::Field& field = items.field(i);
        const db::FieldType type = field.dataType();
        if (field.isNull()
            && (type == db::FieldType::Int16 || type == db::FieldType::Int32
                || type == db::FieldType::Float))
            field.setAsInteger(0);
    }
    // The loop above also turns a null colour into 0; this puts it back to null, so the colour
    // keeps the same rule as copyFixedFields.
    if (items.field(fld::fColor).asInteger() == 0)
        items.field(fld::fColor).clear();
}

} // namespace

/// The files of one paste, replaced together once it has committed.
struct ItemPaste::PasteFiles {
    // Records each item this paste overwrites (Modified, before the change) or adds (Inserted,
    // after the post).
    std::shared_ptr<formats::RecordFileWriter> itemUndo;
    // Records each set row that is removed (Removed) or copied in (Added).
    std::shared_ptr<formats::RecordFileWriter> setRowUndo;

    explicit PasteFiles(const formats::ItemWorkFiles& files)
        : itemUndo(std::make_shared<formats::RecordFileWriter>(files.itemUndo()))
        , setRowUndo(std::make_shared<formats::RecordFileWriter>(files.setRowUndo()))
    {
    }

    void keepWhenCommitted() { formats::keepWhenCommitted({itemUndo, setRowUndo}); }
};

// items_ and members_ are two cursors over the same items table, so recordMembers can move
// members_ while items_ stays on the item being released.
ItemPaste::ItemPaste(db::Session& itemsSession, const formats::ItemWorkFiles& files)
    : session_(itemsSession)
    , files_(files)
    , items_(itemsMasterCursor(itemsSession, model::schema::kItemsTable))
    , members_(itemsMasterCursor(itemsSession, model::schema::kItemsTable))
    , setRows_(itemsMasterCursor(itemsSession, model::schema::kSetRowsTable))
{
}

ItemPaste::~ItemPaste() = default;

int ItemPaste::clipboardCount() const
{
    return formats::ItemRecordReader(files_.clipboard()).countRemaining();
}

int ItemPaste::run(int destination, const PasteChoice& choice)
{
    items_->open();
    members_->open();
    setRows_->open();
    // Made for each run, over the same session as the cursors.
    sets_ = std::make_unique<model::SetItemMaintenance>(session_);
    formats::ItemRecordReader clipboard(files_.clipboard());
    // Read before the transaction and before any write, so sourceSets_ keeps the rows as they
    // were, even when a set is later pasted over its own code.
    readSourceSets(clipboard);
    // The loop ends at this code even when records are left, or earlier when the clipboard runs
    // out.
    const int last = model::classificationBlock(model::classificationOf(destination)).last;
    db::Transaction transaction;
    PasteFiles files(files_);
    int code = destination;
    for (; code <= last; ++code) {
        const std::optional<ItemClipRecord> record = clipboard.next();
        if (!record)
            break;
        paste(*record, code, clipboard, choice, files);
    }
    files.keepWhenCommitted();
    transaction.commit();
    // After the loop, code is one past the last code pasted. For example, with destination 1001
    // and three records, it stops at 1004 and returns 1003. If the block ends at 1002, it stops at
    // 1003 and returns 1002. With an empty clipboard, code stays 1001 and 0 is returned.
    return code > destination ? code - 1 : 0;
}

/// The sets of the clipboard's set items, read before anything changes, so that a set
/// pasted over its own item (or over another copied set) keeps its rows.
void ItemPaste::readSourceSets(formats::ItemRecordReader& clipboard)
{
    // Rewound at both ends, so run reads the records again from the first one.
    clipboard.rewind();
    while (const auto record = clipboard.next())
        if (record->setFlag == '1')
            sourceSets_[record->code] = sets_->rowsOfSet(record->code);
    clipboard.rewind();
}

void ItemPaste::paste(const ItemClipRecord& record, int code, formats::ItemRecordReader& clipboard,
    const PasteChoice& choice, PasteFiles& files)
{
    // A free code gets a new item; an occupied one is released first and then overwritten.
    const bool appended = !focusOnItem(*items_, code);
    if (!appended)
        releaseItemAt(code, files);
    // Done even for a free code, so no rows left under it mix with the copied set.
    if (record.setFlag == '1')
        releaseSetRowsOf(code, files);
    if (appended) {
        items_->append();
    } else {
        // The item is found again before the edit, because the release steps have changed items
        // and set rows.
        focusOnItem(*items_, code);
        items_->edit();
    }
    // The pasted code, not record.code, which is the code the item was copied from.
    items_->field(fld::fCD).setAsInteger(code);
    formats::RecordFieldsToItem(record, *items_, choice.fields);
    copyFixedFields(record, *items_);
    // When the picture is not chosen, the field is left alone, so an overwritten item keeps its
    // picture.
    if (choice.picture) {
        const QByteArray picture = clipboard.picture();
        if (picture.isEmpty())
            items_->field(fld::fImage).clear();
        else
            items_->field(fld::fImage).setAsBytes(picture);
    }
    zeroEmptyNumbers(*items_);
    items_->post();
    // Copied from sourceSets_ under the source code, not from the table, whose rows may already be
    // gone.
    if (record.setFlag == '1')
        copySet(record.code, code, *files.setRowUndo);
    // Only new items are recorded here, after the post, so the record holds the pasted values;
    // overwritten items were recorded in releaseItemAt before any change.
    if (appended)
        formats::writeItemOf(*files.itemUndo, *items_, ItemRecordFlag::Inserted);
}

/// The item at `code` is recorded as changed; a set item loses its set (its members
/// recorded, as they may lose their flag), a member leaves its sets.
void ItemPaste::releaseItemAt(int code, PasteFiles& files)
{
    // Written while items_ still holds the old values, so undo can bring them back.
    formats::writeItemOf(*files.itemUndo, *items_, ItemRecordFlag::Modified);
    const QString flag = items_->field(fld::fSetFlg).asString();
    SaveSetRowsForUndo(flag, SetRowUndoKind::Removed, code, {}, *sets_, *files.setRowUndo);
    if (flag == QLatin1String("1")) {
        recordMembers(code, *files.itemUndo);
        sets_->DeleteItemSet(code);
    } else if (flag == QLatin1String("2")) {
        sets_->RemoveItemFromSets(code);
    }
}

/// Rows left under a code that becomes a set item go first (recorded).
void ItemPaste::releaseSetRowsOf(int code, PasteFiles& files)
{
    // Rows can stand under a code even when no set item is there, such as a code that was free.
    const SetRows stale = sets_->rowsOfSet(code);
    if (stale.empty())
        return;
    // Flag "1" because the code becomes a set item, whatever it held before.
    SaveSetRowsForUndo(
        QStringLiteral("1"), SetRowUndoKind::Removed, code, {}, *sets_, *files.setRowUndo);
    recordMembers(code, *files.itemUndo);
    sets_->DeleteItemSet(code);
}

void ItemPaste::recordMembers(int setCode, formats::RecordFileWriter& undo)
{
    // Members with no item in the table are skipped and not recorded.
    for (const model::SetRow& row : sets_->rowsOfSet(setCode))
        if (focusOnItem(*members_, row.hinCD))
            formats::writeItemOf(undo, *members_, ItemRecordFlag::Modified);
}

/// The rows 1, 2, 3, … of the source set, under the pasted code.
void ItemPaste::copySet(int sourceCode, int code, formats::RecordFileWriter& setRowUndo)
{
    // Rows are copied while their gyo runs 1, 2, 3 and so on, and copying stops at the first gap.
    // With gyo 1, 2, 4, only rows 1 and 2 are copied.
    int expected = 1;
    // Each row is a copy, so sourceSets_ stays as read, and a source pasted twice gives the same
    // rows both times.
    for (model::SetRow row : sourceSets_[sourceCode]) {
        if (row.gyo != expected++)
            break;
        row.cd = code;
        setRows_->append();
        model::writeSetRow(*setRows_, row, true);
        setRows_->post();
        model::SetRowRecord added;
        // Each copied row is recorded as Added, so undo can remove it.
        added.operation = std::uint8_t(SetRowUndoKind::Added);
        model::SetRowToRecord(row, added);
        formats::writeSetRowRecord(setRowUndo, added);
    }
}

} // namespace rova::masters
