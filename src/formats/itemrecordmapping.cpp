#include "formats/itemrecordmapping.h"

#include "model/schema/fieldnames.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

constexpr const char* kLabourFactorFields[]
    = {fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5};

int integerOf(const db::DataSet& items, const char* name)
{
    const db::Field& field = items.field(name);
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
    const QByteArray bytes = text::toCp932(textOf(items, name));
    return bytes.isEmpty() ? char(0) : bytes.front();
}

QString textOfByte(char byte)
{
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

void readNumbers(const db::DataSet& items, TItemClipRecord& r)
{
    r.code = integerOf(items, fld::fCD);
    r.unitPrice = floatOf(items, fld::fTanka);
    r.cost = floatOf(items, fld::fGenka);
    for (size_t i = 0; i < r.labourFactors.size(); ++i)
        r.labourFactors[i] = floatOf(items, kLabourFactorFields[i]);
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

void readTexts(const db::DataSet& items, TItemClipRecord& r)
{
    r.name = textOf(items, fld::fMei);
    r.unit = textOf(items, fld::fTani);
    r.partNumber = textOf(items, fld::fHinban);
    r.region = textOf(items, fld::fTiiki);
    r.type1 = firstByteOf(items, fld::fType1);
    r.symbol = textOf(items, fld::fSymbol);
    r.setFlag = firstByteOf(items, fld::fSetFlg);
    r.url = textOf(items, fld::fURL);
    r.externalCode1 = textOf(items, fld::fExpCD1);
    r.externalCode2 = textOf(items, fld::fExpCD2);
}

void writeNumbers(const TItemClipRecord& r, db::DataSet& items)
{
    setNumber(items, fld::fTanka, r.unitPrice);
    setNumber(items, fld::fGenka, r.cost);
    for (size_t i = 0; i < r.labourFactors.size(); ++i)
        setNumber(items, kLabourFactorFields[i], r.labourFactors[i]);
    setInteger(items, fld::fHinsyu, r.itemKind);
    if (r.color != 0)
        setInteger(items, fld::fColor, r.color);
    setInteger(items, fld::fLMode, r.lMode);
    setInteger(items, fld::fPen, r.pen);
    setInteger(items, fld::fLine, r.line);
    setInteger(items, fld::fClip, r.clip);
    setInteger(items, fld::fRi1, r.rate1);
    setInteger(items, fld::fRi2, r.rate2);
    setNumber(items, fld::fHokyu, r.supplyRate);
    setNumber(items, fld::fTeika, r.listPrice);
}

void writeTexts(const TItemClipRecord& r, db::DataSet& items)
{
    setText(items, fld::fMei, r.name);
    setText(items, fld::fTani, r.unit);
    setText(items, fld::fHinban, r.partNumber);
    setText(items, fld::fTiiki, r.region);
    setText(items, fld::fType1, textOfByte(r.type1));
    setText(items, fld::fSymbol, r.symbol);
    setText(items, fld::fSetFlg, textOfByte(r.setFlag));
    setText(items, fld::fURL, r.url);
    setText(items, fld::fExpCD1, r.externalCode1);
    setText(items, fld::fExpCD2, r.externalCode2);
}

} // namespace

TItemClipRecord ItemToRecord(const db::DataSet& items)
{
    TItemClipRecord record;
    readNumbers(items, record);
    readTexts(items, record);
    record.pictureSize = std::int32_t(ItemPicture(items).size());
    return record;
}

QByteArray ItemPicture(const db::DataSet& items)
{
    return items.field(fld::fImage).asBytes();
}

int RecordToItem(const TItemClipRecord& record, db::DataSet& items, bool withCode)
{
    if (withCode)
        setInteger(items, fld::fCD, record.code);
    writeTexts(record, items);
    writeNumbers(record, items);
    return record.pictureSize;
}

} // namespace rova::formats
