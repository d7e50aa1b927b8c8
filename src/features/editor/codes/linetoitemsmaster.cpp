/*
 * Decides which line codes may become items, and copies a line's fields into the item of its code.
 * The copy goes through one ItemRowWrite, which edits the item or appends it when missing, then
 * posts it. The write's lifetime restores the item table's open state, index and range afterwards.
 */
#include "features/editor/codes/linetoitemsmaster.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/itemrowwrite.h"
#include "model/engine/decimaltext.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

constexpr int kFirstItemCode = 1001;
constexpr int kLastItemCode = 90999;
constexpr int kItemsPerClassification = 1000;

/// The item's field takes the line's value only when the line has one.
void copyWhenGiven(ItemRowWrite& write, const QString& itemField, const db::Field& from)
{
    if (!from.isNull())
        write.copy(itemField, from);
}

} // namespace

bool CanSaveLineAsItem(int code)
{
    // Worked: 1001 and 90999 pass; 2000 fails as a multiple of 1000; 1000 and 91000 fail the
    // range.
    return code >= kFirstItemCode && code <= kLastItemCode && code % kItemsPerClassification != 0;
}

void SaveLineToItemMaster(db::Table& line, db::Table& items)
{
    const int code = model::decimalTextInt(line.field(fld::fHinCD).asString());
    if (!CanSaveLineAsItem(code))
        return;
    ItemRowWrite write(items);
    write.editOrAppend(code);
    for (const char* same : {fld::fMei, fld::fTani, fld::fHinban, fld::fURL, fld::fHokyu,
             fld::fExpCD1, fld::fExpCD2, fld::fTiiki})
        write.copy(same, line.field(same));
    // The line's master price and cost go to the item's fTanka and fGenka, not to fields of the
    // same name.
    write.copy(fld::fTanka, line.field(fld::fMasTan));
    write.copy(fld::fGenka, line.field(fld::fMasGen));
    // Slots pair by number: fMKake of slot 3 fills fKake of slot 3, and a null line factor keeps
    // the item's own.
    for (int slot = 1; slot <= 5; ++slot)
        copyWhenGiven(
            write, fld::numbered(fld::fKake, slot), line.field(fld::numbered(fld::fMKake, slot)));
    copyWhenGiven(write, fld::fHinsyu, line.field(fld::fHinsyu));
    write.copy(fld::fRi1, line.field(fld::fRitsu1));
    write.copy(fld::fRi2, line.field(fld::fRitsu2));
    // A KeyViolation from post leaves here, and the write's destructor still restores the table.
    write.post(std::nullopt);
}

} // namespace rova::editor
