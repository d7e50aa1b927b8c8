/*
 * Reads the master rows the item-code entry needs into plain value structs: an item by its code,
 * an item kind by its kind and the member rows of a set. Each look-up holds a TableOpenScope on
 * its table for its whole duration and finds its rows by key before reading. Empty numeric fields
 * become nullopt through the optional helpers, while text and picture fields are copied as they
 * read.
 */
#include "features/editor/codes/codeentrymasters.h"
#include "model/schema/fieldnames.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"

namespace rova::editor {

namespace {

db::Field& fieldOf(db::Table& table, const QString& name)
{
    return table.field(name);
}

// An empty field gives nullopt, so the caller can tell it apart from a stored 0.
std::optional<int> optionalInt(db::Table& table, const QString& name)
{
    return fieldOf(table, name).asOptionalInteger();
}

std::optional<double> optionalFloat(db::Table& table, const QString& name)
{
    return fieldOf(table, name).asOptionalFloat();
}

QString text(db::Table& table, const QString& name)
{
    return fieldOf(table, name).asString();
}

ItemMasterRow readItem(db::Table& items)
{
    ItemMasterRow row;
    row.code = fieldOf(items, fld::fCD).asInteger();
    row.hinsyu = optionalInt(items, fld::fHinsyu);
    row.hinban = text(items, fld::fHinban);
    row.mei = text(items, fld::fMei);
    row.tani = text(items, fld::fTani);
    row.tanka = optionalFloat(items, fld::fTanka);
    row.genka = optionalFloat(items, fld::fGenka);
    row.teika = optionalFloat(items, fld::fTeika);
    // Array index i holds slot i + 1, so kake[0] comes from fKake1 and kake[4] from fKake5.
    for (std::size_t i = 0; i < row.kake.size(); ++i)
        row.kake[i] = optionalFloat(items, fld::numbered(fld::fKake, i + 1));
    row.ri1 = optionalInt(items, fld::fRi1);
    row.ri2 = optionalInt(items, fld::fRi2);
    row.hokyu = optionalFloat(items, fld::fHokyu);
    row.setFlg = text(items, fld::fSetFlg);
    row.url = text(items, fld::fURL);
    row.tiiki = text(items, fld::fTiiki);
    row.image = fieldOf(items, fld::fImage).asBytes();
    return row;
}

} // namespace

CodeEntryMasters::CodeEntryMasters(db::Table& items, db::Table& itemKinds, db::Table& setRows)
    : items_(items)
    , itemKinds_(itemKinds)
    , setRows_(setRows)
{
}

std::optional<ItemMasterRow> CodeEntryMasters::item(int code)
{
    db::TableOpenScope opened(items_);
    // readItem reads the row the table stands on, so it runs only after findKey has found the
    // code.
    if (!items_.findKey({code}))
        return std::nullopt;
    return readItem(items_);
}

std::optional<ItemKindRow> CodeEntryMasters::itemKind(int kind)
{
    db::TableOpenScope opened(itemKinds_);
    if (!itemKinds_.findKey({kind}))
        return std::nullopt;
    ItemKindRow row;
    row.ri1 = optionalInt(itemKinds_, fld::fRi1);
    row.ri2 = optionalInt(itemKinds_, fld::fRi2);
    row.hokyu = optionalFloat(itemKinds_, fld::fHokyu);
    for (std::size_t i = 0; i < row.kakeMei.size(); ++i)
        row.kakeMei[i] = fieldOf(itemKinds_, fld::numbered(fld::fKakeMei, i + 1)).asString();
    return row;
}

std::vector<SetRowEntry> CodeEntryMasters::setRows(int setCode)
{
    db::TableOpenScope opened(setRows_);
    std::vector<SetRowEntry> rows;
    // Start and end both at setCode limit the table to that set's rows; cancelRange below lifts
    // the limit again for the table's other users.
    setRows_.setRange({setCode}, {setCode});
    for (setRows_.first(); !setRows_.eof(); setRows_.next()) {
        const auto multiplier = optionalInt(setRows_, fld::fBai);
        // An empty multiplier counts as 1: a row without fBai gives {member, 1}.
        rows.push_back({fieldOf(setRows_, fld::fHinCD).asInteger(), multiplier.value_or(1)});
    }
    setRows_.cancelRange();
    return rows;
}

} // namespace rova::editor
