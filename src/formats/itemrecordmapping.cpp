/*
 * Maps one item row of a db::DataSet to an ItemClipRecord and back. ItemToRecord fills the
 * record's numbers (null fields read as 0), its texts and its picture byte count from the cursor's
 * row; ItemPicture supplies the picture bytes separately. RecordToItem works in three steps: the
 * optional code, the selectable data fields through the kFieldWrites table, and the fixed
 * attributes. It leaves the picture to the caller. RecordFieldsToItem lets a paste write only a
 * chosen subset of the table's fields.
 */
#include "formats/itemrecordmapping.h"

#include "model/schema/fieldnames.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

// readNumbers indexes this by position in labourFactors, so element 0 of the record comes from
// fKake1, element 1 from fKake2, and so on.
constexpr const char* kLabourFactorFields[]
    = {fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5};

int integerOf(const db::DataSet& items, const char* name)
{
    const db::Field& field = items.field(name);
    // Null fields become 0, so a record never carries an undefined number.
    return field.isNull() ? 0 : field.asInteger();
}

double floatOf(const db::DataSet& items, const char* name)
{
    const db::Field& field = items.field(name);
    return field.isNull() ? 0 : field.asFloat();
}

QString textOf(const db::DataSet& items, const char* name)
{
    return items.field(name).asString();
}

/// The first byte of a one-byte text field; 0 when it is empty.
char firstByteOf(const db::DataSet& items, const char* name)
{
    // The text is converted to CP932 and only its first byte is kept; a character that takes two
    // bytes in CP932 keeps only its lead byte.
    const QByteArray bytes = text::toCp932(textOf(items, name));
    return bytes.isEmpty() ? char(0) : bytes.front();
}

QString textOfByte(char byte)
{
    // Mirrors firstByteOf: a zero byte stands for an empty field, so an empty fType1 or fSetFlg
    // comes back empty.
    return byte == 0 ? QString() : text::fromCp932(QByteArrayView(&byte, 1));
}

void setText(db::DataSet& items, const char* name, const QString& value)
{
    items.field(name).setAsString(value);
}

void setNumber(db::DataSet& items, const char* name, double value)
{
    items.field(name).setAsFloat(value);
}

void setInteger(db::DataSet& items, const char* name, int value)
{
    items.field(name).setAsInteger(value);
}

void readNumbers(const db::DataSet& items, ItemClipRecord& r)
{
    r.code = integerOf(items, fld::fCD);
    r.unitPrice = floatOf(items, fld::fTanka);
    r.cost = floatOf(items, fld::fGenka);
    for (size_t i = 0; i < r.labourFactors.size(); ++i)
        r.labourFactors[i] = floatOf(items, kLabourFactorFields[i]);
    // The record holds these as 16-bit values, so the integer is narrowed by the cast.
    r.itemKind = std::int16_t(integerOf(items, fld::fHinsyu));
    r.color = integerOf(items, fld::fColor);
    r.lMode = std::int16_t(integerOf(items, fld::fLMode));
    r.pen = std::int16_t(integerOf(items, fld::fPen));
    r.line = std::int16_t(integerOf(items, fld::fLine));
    r.clip = std::int16_t(integerOf(items, fld::fClip));
    r.rate1 = std::int16_t(integerOf(items, fld::fRi1));
    r.rate2 = std::int16_t(integerOf(items, fld::fRi2));
    r.supplyRate = floatOf(items, fld::fHokyu);
    r.listPrice = floatOf(items, fld::fTeika);
}

void readTexts(const db::DataSet& items, ItemClipRecord& r)
{
    r.name = textOf(items, fld::fMei);
    r.unit = textOf(items, fld::fTani);
    r.partNumber = textOf(items, fld::fHinban);
    r.region = textOf(items, fld::fTiiki);
    // One-byte fields are stored as a single CP932 byte through firstByteOf.
    r.type1 = firstByteOf(items, fld::fType1);
    r.symbol = textOf(items, fld::fSymbol);
    r.setFlag = firstByteOf(items, fld::fSetFlg);
    r.url = textOf(items, fld::fURL);
    r.externalCode1 = textOf(items, fld::fExpCD1);
    r.externalCode2 = textOf(items, fld::fExpCD2);
}

using Write = void (*)(const ItemClipRecord&, db::DataSet&);

/// The data fields a record writes into an item, each with its choice.
struct FieldWrite {
    // The flag that RecordFieldsToItem tests to decide whether this entry is applied.
    ItemRecordField field;
    // Stores the record's value into the matching item field of the cursor's row.
    Write write;
};

// One entry per ItemRecordField flag, applied in this order. A flag without an entry here is never
// written. The code, colour, set flag and attributes are not in the table; RecordToItem and
// RecordAttributesToItem write those.
const FieldWrite kFieldWrites[] = {
    {ItemRecordField::Name,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fMei, r.name); }},
    {ItemRecordField::Unit,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fTani, r.unit); }},
    {ItemRecordField::UnitPrice,
        [](const ItemClipRecord& r, db::DataSet& t) { setNumber(t, fld::fTanka, r.unitPrice); }},
    {ItemRecordField::Cost,
        [](const ItemClipRecord& r, db::DataSet& t) { setNumber(t, fld::fGenka, r.cost); }},
    {ItemRecordField::LabourFactor1,
        [](const ItemClipRecord& r, db::DataSet& t) {
            // Same index-to-field pairing as kLabourFactorFields, so a factor read from fKake1
            // goes back to fKake1.
            setNumber(t, fld::fKake1, r.labourFactors[0]);
        }},
    {ItemRecordField::LabourFactor2,
        [](const ItemClipRecord& r, db::DataSet& t) {
            setNumber(t, fld::fKake2, r.labourFactors[1]);
        }},
    {ItemRecordField::LabourFactor3,
        [](const ItemClipRecord& r, db::DataSet& t) {
            setNumber(t, fld::fKake3, r.labourFactors[2]);
        }},
    {ItemRecordField::LabourFactor4,
        [](const ItemClipRecord& r, db::DataSet& t) {
            setNumber(t, fld::fKake4, r.labourFactors[3]);
        }},
    {ItemRecordField::LabourFactor5,
        [](const ItemClipRecord& r, db::DataSet& t) {
            setNumber(t, fld::fKake5, r.labourFactors[4]);
        }},
    {ItemRecordField::ItemKind,
        [](const ItemClipRecord& r, db::DataSet& t) { setInteger(t, fld::fHinsyu, r.itemKind); }},
    {ItemRecordField::PartNumber,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fHinban, r.partNumber); }},
    {ItemRecordField::Region,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fTiiki, r.region); }},
    {ItemRecordField::ExternalCode1,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fExpCD1, r.externalCode1); }},
    {ItemRecordField::ExternalCode2,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fExpCD2, r.externalCode2); }},
    {ItemRecordField::Url,
        [](const ItemClipRecord& r, db::DataSet& t) { setText(t, fld::fURL, r.url); }},
    {ItemRecordField::Rate1,
        [](const ItemClipRecord& r, db::DataSet& t) { setInteger(t, fld::fRi1, r.rate1); }},
    {ItemRecordField::Rate2,
        [](const ItemClipRecord& r, db::DataSet& t) { setInteger(t, fld::fRi2, r.rate2); }},
    {ItemRecordField::SupplyRate,
        [](const ItemClipRecord& r, db::DataSet& t) { setNumber(t, fld::fHokyu, r.supplyRate); }},
    {ItemRecordField::ListPrice,
        [](const ItemClipRecord& r, db::DataSet& t) { setNumber(t, fld::fTeika, r.listPrice); }},
};

} // namespace

ItemClipRecord ItemToRecord(const db::DataSet& items)
{
    ItemClipRecord record;
    readNumbers(items, record);
    readTexts(items, record);
    // Counted from the same fImage bytes that ItemPicture returns; writeItemRecord sets the count
    // again from the bytes it writes.
    record.pictureSize = std::int32_t(ItemPicture(items).size());
    return record;
}

QByteArray ItemPicture(const db::DataSet& items)
{
    return items.field(fld::fImage).asBytes();
}

int RecordToItem(const ItemClipRecord& record, db::DataSet& items, bool withCode)
{
    // Without withCode the row's existing code stays as it is.
    if (withCode)
        setInteger(items, fld::fCD, record.code);
    // All 19 flags are set, so every table entry is written.
    RecordFieldsToItem(record, items, kAllItemRecordFields);
    // A record colour of 0 leaves the row's colour unchanged; for example, 5 replaces it and 0
    // keeps the old one.
    if (record.color != 0)
        setInteger(items, fld::fColor, record.color);
    RecordAttributesToItem(record, items);
    // RecordAttributesToItem does not write fSetFlg, so only this path restores it.
    setText(items, fld::fSetFlg, textOfByte(record.setFlag));
    // The row's fImage is not written here; the caller reads this many bytes that follow the
    // record.
    return record.pictureSize;
}

void RecordFieldsToItem(const ItemClipRecord& record, db::DataSet& items, ItemRecordFields fields)
{
    // Entries whose flag is not set leave their fields untouched; an empty set writes nothing.
    for (const FieldWrite& write : kFieldWrites)
        if (fields.testFlag(write.field))
            write.write(record, items);
}

void RecordAttributesToItem(const ItemClipRecord& record, db::DataSet& items)
{
    // A zero type byte is written as an empty text.
    setText(items, fld::fType1, textOfByte(record.type1));
    setInteger(items, fld::fLMode, record.lMode);
    setInteger(items, fld::fPen, record.pen);
    setInteger(items, fld::fLine, record.line);
    setInteger(items, fld::fClip, record.clip);
    setText(items, fld::fSymbol, record.symbol);
}

QString ItemTextOfByte(char byte)
{
    return textOfByte(byte);
}

} // namespace rova::formats
