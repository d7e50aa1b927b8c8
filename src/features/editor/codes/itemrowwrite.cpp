/*
 * Saves and restores the item table's cursor setup around one item write. The constructor records
 * whether the table was open, its index name and whether a range was active, then opens the table
 * or cancels a pending edit and drops both index and range. editOrAppend, copy, and post or cancel
 * make the write in between. The destructor cancels any unfinished edit and puts the recorded
 * setup back.
 */
#include "features/editor/codes/itemrowwrite.h"
#include "model/schema/fieldnames.h"

#include "documents/nullfields.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

ItemRowWrite::ItemRowWrite(db::Table& items)
    : items_(items)
    , wasOpen_(items.active())
    , indexName_(items.indexName())
    , rangeWasActive_(items.rangeActive())
{
    // An edit left open by earlier code is cancelled here rather than carried into this write.
    if (!wasOpen_)
        items_.open();
    else if (items_.isEditing())
        items_.cancel();
    // The empty index name puts the table on its primary index, so findKey looks the item up by
    // code.
    items_.setIndexName({});
    items_.cancelRange();
}

ItemRowWrite::~ItemRowWrite()
{
    if (items_.isEditing())
        items_.cancel();
    // A table opened here is closed again; its index and range need no restoring.
    if (!wasOpen_) {
        items_.close();
        return;
    }
    if (!indexName_.isEmpty())
        items_.setIndexName(indexName_);
    if (rangeWasActive_)
        items_.applyRange();
}

bool ItemRowWrite::exists(int code)
{
    return items_.findKey({code});
}

bool ItemRowWrite::editOrAppend(int code)
{
    if (items_.findKey({code})) {
        items_.edit();
        return true;
    }
    items_.append();
    items_.field(fld::fCD).setAsInteger(code);
    return false;
}

void ItemRowWrite::post(std::optional<int> colour)
{
    documents::setNullFieldsToZero(items_);
    if (colour)
        items_.field(fld::fColor).setAsInteger(*colour);
    else
        items_.field(fld::fColor).clear();
    try {
        items_.post();
    } catch (const db::KeyViolation&) {
        // The failed row is cancelled before the exception leaves, so the destructor finds no edit
        // pending.
        items_.cancel();
        throw;
    }
}

void ItemRowWrite::copy(const QString& itemField, const db::Field& from)
{
    if (from.isNull())
        items_.field(itemField).clear();
    else
        items_.field(itemField).setValue(from.value());
}

void ItemRowWrite::cancel()
{
    if (items_.isEditing())
        items_.cancel();
}

} // namespace rova::editor
