/*
 * Maps a detail line between the cursor's current row and a LineRow, using field positions
 * resolved once in the constructor from the table definition. Reading takes the first three fields
 * as the key, then the named text, integer and float fields, the five factors and the fourteen
 * amounts. Writing mirrors reading, except that the key is written apart by writeKey. fKin is a
 * decimal text in the table but a number in the row, so it alone is converted both ways.
 */
#include "model/engine/linerowfields.h"
#include "model/schema/fieldnames.h"

namespace rova::model {

namespace {

using namespace rowfields;

const TextField<LineRow> LineTexts[] = {{fld::fHinCD, &LineRow::hinCD}, {fld::fMei, &LineRow::mei},
    {fld::fMSu, &LineRow::mSu}, {fld::fGSu, &LineRow::gSu}, {fld::fMTan, &LineRow::mTan},
    {fld::fMGen, &LineRow::mGen}, {fld::fTanStr, &LineRow::tanStr}};
const IntField<LineRow> LineInts[] = {{fld::fGyoKu, &LineRow::gyoKu},
    {fld::fHinsyu, &LineRow::hinsyu}, {fld::fSHin, &LineRow::sHin},
    {fld::fRitsu1, &LineRow::ritsu1}, {fld::fRitsu2, &LineRow::ritsu2}};
const FloatField<LineRow> LineFloats[]
    = {{fld::fKake, &LineRow::kake}, {fld::fMasTan, &LineRow::masTan},
        {fld::fMasGen, &LineRow::masGen}, {fld::fRouTan, &LineRow::rouTan},
        {fld::fRouGen, &LineRow::rouGen}, {fld::fSouTan, &LineRow::souTan},
        {fld::fSouKin, &LineRow::souKin}, {fld::fHokyu, &LineRow::hokyu},
        {fld::fTeiTan, &LineRow::teiTan}, {fld::fTeiKin, &LineRow::teiKin}};
const char* const LineFactors[]
    = {fld::fMKake1, fld::fMKake2, fld::fMKake3, fld::fMKake4, fld::fMKake5};
/// fKin (a decimal text) and the thirteen float amounts after it.
const char* const LineAmounts[]
    = {fld::fKin, fld::fGen, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi,
        fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2};

} // namespace

// Every name is resolved here, so a definition that lacks any of these fields throws DatabaseError
// when the object is built, not on a later read.
LineRowFields::LineRowFields(const db::TableDef& def)
    : fields_(layoutOf(def, LineTexts, LineInts, LineFloats))
    , factors_(positions(def, LineFactors))
    , amounts_(positions(def, LineAmounts))
{
}

LineRow LineRowFields::read(const db::Table& t) const
{
    LineRow row;
    // The key is read by position: the estimate, work item and line number must be fields 0, 1 and
    // 2 of the table.
    row.misNo = t.field(0).asString();
    row.kouNo = intOf(t.field(1));
    row.gyoNo = intOf(t.field(2));
    readFields(t, fields_, row);
    for (std::size_t i = 0; i < row.mKake.size(); ++i)
        row.mKake[i] = floatOf(t.field(factors_[i]));
    // amounts_[0] is fKin, whose text is parsed; the other thirteen amounts are floats, where null
    // reads as 0.
    row.amounts[0] = decimalTextValue(t.field(amounts_[0]).asString());
    for (std::size_t i = 1; i < row.amounts.size(); ++i)
        row.amounts[i] = floatOf(t.field(amounts_[i]));
    return row;
}

void LineRowFields::writeKey(db::Table& t, const LineRow& row)
{
    // The key is always written in full, whatever mode the other fields are written in.
    assignText(t.field(0), row.misNo, Write::All);
    assignInt(t.field(1), row.kouNo, Write::All);
    assignInt(t.field(2), row.gyoNo, Write::All);
}

void LineRowFields::write(db::Table& t, const LineRow& row, Write mode) const
{
    writeFields(t, fields_, row, mode);
    for (std::size_t i = 0; i < row.mKake.size(); ++i)
        assignFloat(t.field(factors_[i]), row.mKake[i], mode);
    // A value whose text does not fit the field throws MoneyOutOfRange after the fields above have
    // already been assigned.
    assignAmountText(t.field(amounts_[0]), row.amounts[0], mode);
    for (std::size_t i = 1; i < row.amounts.size(); ++i)
        assignFloat(t.field(amounts_[i]), row.amounts[i], mode);
}

} // namespace rova::model
