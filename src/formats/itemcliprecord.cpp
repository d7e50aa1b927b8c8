/*
 * Converts an item record of the clipboard, undo, redo and code-change files to and from its fixed
 * 463-byte form. Numbers are placed at fixed offsets by the platform field writers and readers.
 * Texts are handled by two helpers that share the offset and width tables, so toBytes and
 * fromBytes mirror each other field by field.
 */
#include "formats/itemcliprecord.h"

#include "platform/text/fields.h"

namespace rova::formats {

namespace {

// Offsets and widths of the record (a text's width includes its terminator).
enum Offset : int {
    // Each offset is the previous one plus that field's size: CodeAt 1 plus the four bytes of the
    // int32 code gives NameAt 5, and NameAt plus NameWidth 81 gives UnitAt 86; the last double at
    // 455 ends at 463, kSize.
    FlagAt = 0,
    CodeAt = 1,
    NameAt = 5,
    UnitAt = 86,
    UnitPriceAt = 91,
    CostAt = 99,
    // The five doubles take 5 × 8 = 40 bytes, so the block ends at 147, where ItemKindAt begins.
    LabourFactorsAt = 107, // five doubles
    ItemKindAt = 147,
    PartNumberAt = 149,
    RegionAt = 214,
    ColorAt = 235,
    Type1At = 239,
    LModeAt = 240,
    PenAt = 242,
    LineAt = 244,
    ClipAt = 246,
    SymbolAt = 248,
    SetFlagAt = 257,
    UrlAt = 258,
    PictureSizeAt = 387,
    ExternalCode1At = 391,
    ExternalCode2At = 424,
    Rate1At = 443,
    Rate2At = 445,
    SupplyRateAt = 447,
    ListPriceAt = 455,
};

// Each width is the gap to the next offset; for example, RegionWidth 21 spans 214 up to ColorAt
// 235.
enum Width : int {
    NameWidth = 81,
    UnitWidth = 5,
    PartNumberWidth = 65,
    RegionWidth = 21,
    SymbolWidth = 9,
    UrlWidth = 129,
    ExternalCode1Width = 33,
    ExternalCode2Width = 19,
};

// This is the stride between labour factors: factor i sits at 107 + i × 8, so the fifth (i = 4)
// starts at 139.
constexpr int kDoubleSize = 8;

// Called on the buffer that toBytes has already filled with zeros, so any byte of a text field
// that the writer leaves untouched stays zero.
void writeTexts(QByteArray& bytes, const ItemClipRecord& r)
{
    text::writeZeroTerminatedText(bytes, NameAt, NameWidth, r.name);
    text::writeZeroTerminatedText(bytes, UnitAt, UnitWidth, r.unit);
    text::writeZeroTerminatedText(bytes, PartNumberAt, PartNumberWidth, r.partNumber);
    text::writeZeroTerminatedText(bytes, RegionAt, RegionWidth, r.region);
    text::writeZeroTerminatedText(bytes, SymbolAt, SymbolWidth, r.symbol);
    text::writeZeroTerminatedText(bytes, UrlAt, UrlWidth, r.url);
    text::writeZeroTerminatedText(bytes, ExternalCode1At, ExternalCode1Width, r.externalCode1);
    text::writeZeroTerminatedText(bytes, ExternalCode2At, ExternalCode2Width, r.externalCode2);
}

// Uses the same offsets and widths as writeTexts; fromBytes calls it only after checking the
// length.
void readTexts(QByteArrayView bytes, ItemClipRecord& r)
{
    r.name = text::readText(bytes, NameAt, NameWidth);
    r.unit = text::readText(bytes, UnitAt, UnitWidth);
    r.partNumber = text::readText(bytes, PartNumberAt, PartNumberWidth);
    r.region = text::readText(bytes, RegionAt, RegionWidth);
    r.symbol = text::readText(bytes, SymbolAt, SymbolWidth);
    r.url = text::readText(bytes, UrlAt, UrlWidth);
    r.externalCode1 = text::readText(bytes, ExternalCode1At, ExternalCode1Width);
    r.externalCode2 = text::readText(bytes, ExternalCode2At, ExternalCode2Width);
}

} // namespace

QByteArray ItemClipRecord::toBytes() const
{
    // Starts from kSize zero bytes, so every byte that no field writes reads back as zero.
    QByteArray bytes(kSize, '\0');
    // The flag's character is stored as its byte value, so Deleted ('0') is written as 0x30.
    text::writeUInt8(bytes, FlagAt, static_cast<std::uint8_t>(flag));
    text::writeInt32(bytes, CodeAt, code);
    text::writeFloat64(bytes, UnitPriceAt, unitPrice);
    text::writeFloat64(bytes, CostAt, cost);
    // The loop bound comes from the array, so the five factors land at offsets 107, 115, 123, 131
    // and 139.
    for (int i = 0; i < int(labourFactors.size()); ++i)
        text::writeFloat64(bytes, LabourFactorsAt + i * kDoubleSize, labourFactors[size_t(i)]);
    text::writeInt16(bytes, ItemKindAt, itemKind);
    text::writeInt32(bytes, ColorAt, color);
    // type1 and setFlag are single chars stored as bytes; a char of 0 writes a zero byte, which is
    // how an empty column is kept.
    text::writeUInt8(bytes, Type1At, static_cast<std::uint8_t>(type1));
    text::writeInt16(bytes, LModeAt, lMode);
    text::writeInt16(bytes, PenAt, pen);
    text::writeInt16(bytes, LineAt, line);
    text::writeInt16(bytes, ClipAt, clip);
    text::writeUInt8(bytes, SetFlagAt, static_cast<std::uint8_t>(setFlag));
    text::writeInt32(bytes, PictureSizeAt, pictureSize);
    text::writeInt16(bytes, Rate1At, rate1);
    text::writeInt16(bytes, Rate2At, rate2);
    text::writeFloat64(bytes, SupplyRateAt, supplyRate);
    text::writeFloat64(bytes, ListPriceAt, listPrice);
    // Texts go last; their ranges overlap no number's, so the order of the writes does not change
    // the result.
    writeTexts(bytes, *this);
    return bytes;
}

std::optional<ItemClipRecord> ItemClipRecord::fromBytes(QByteArrayView bytes)
{
    // Every offset assumes a full record, so input shorter than 463 bytes gives nullopt. Bytes
    // after the record, such as the picture bytes, are ignored.
    if (bytes.size() < kSize)
        return std::nullopt;
    ItemClipRecord r;
    r.flag = static_cast<ItemRecordFlag>(text::readUInt8(bytes, FlagAt));
    r.code = text::readInt32(bytes, CodeAt);
    r.unitPrice = text::readFloat64(bytes, UnitPriceAt);
    r.cost = text::readFloat64(bytes, CostAt);
    for (int i = 0; i < int(r.labourFactors.size()); ++i)
        r.labourFactors[size_t(i)] = text::readFloat64(bytes, LabourFactorsAt + i * kDoubleSize);
    r.itemKind = text::readInt16(bytes, ItemKindAt);
    r.color = text::readInt32(bytes, ColorAt);
    // Read as an unsigned byte and cast back to char, the reverse of the write in toBytes, so a
    // round trip compares equal under the defaulted operator==.
    r.type1 = static_cast<char>(text::readUInt8(bytes, Type1At));
    r.lMode = text::readInt16(bytes, LModeAt);
    r.pen = text::readInt16(bytes, PenAt);
    r.line = text::readInt16(bytes, LineAt);
    r.clip = text::readInt16(bytes, ClipAt);
    r.setFlag = static_cast<char>(text::readUInt8(bytes, SetFlagAt));
    r.pictureSize = text::readInt32(bytes, PictureSizeAt);
    r.rate1 = text::readInt16(bytes, Rate1At);
    r.rate2 = text::readInt16(bytes, Rate2At);
    r.supplyRate = text::readFloat64(bytes, SupplyRateAt);
    r.listPrice = text::readFloat64(bytes, ListPriceAt);
    readTexts(bytes, r);
    return r;
}

} // namespace rova::formats
