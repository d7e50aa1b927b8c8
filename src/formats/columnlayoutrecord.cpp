/*
 * Converts between a list of layout entries and one fixed-size record. The name slots come first
 * and the widths block starts at kWidthsOffset. Slot n of each block belongs to the same entry.
 */
#include "formats/columnlayoutrecord.h"

#include "platform/text/fields.h"

#include <stdexcept>

namespace rova::formats {

namespace {

// One byte of each 9-byte slot is left for the terminating NUL, so at most 8 name bytes are
// written.
constexpr int kNameBytes = ColumnLayoutRecord::kNameSlot - 1;

qsizetype nameOffset(int slot)
{
    return qsizetype(slot) * ColumnLayoutRecord::kNameSlot;
}

qsizetype widthOffset(int slot)
{
    // Widths take 2 bytes each after the 180 name bytes: slot 3 starts at 180 + 3 * 2 = 186.
    return ColumnLayoutRecord::kWidthsOffset + qsizetype(slot) * 2;
}

} // namespace

QByteArray ColumnLayoutRecord::encode(const model::ColumnLayoutList& entries)
{
    if (entries.size() > kEntries)
        throw std::invalid_argument("a column layout record holds at most 20 entries");
    // The record starts zeroed, so every slot after the last entry reads back as an empty name
    // with width 0.
    QByteArray record(kSize, '\0');
    for (int slot = 0; slot < entries.size(); ++slot) {
        text::writeTextBytes(record, nameOffset(slot), kNameBytes, entries[slot].field.toLatin1());
        text::writeInt16(record, widthOffset(slot), entries[slot].width);
    }
    return record;
}

model::ColumnLayoutList ColumnLayoutRecord::decode(QByteArrayView record)
{
    if (record.size() < kSize)
        throw std::out_of_range("a column layout record has 220 bytes");
    model::ColumnLayoutList entries;
    for (int slot = 0; slot < kEntries; ++slot) {
        const QByteArray name = text::readTextBytes(record, nameOffset(slot), kNameSlot);
        // The first empty name ends the list, so entries placed after an empty slot are never
        // read.
        if (name.isEmpty())
            break;
        entries.append({QString::fromLatin1(name), text::readInt16(record, widthOffset(slot))});
    }
    return entries;
}

} // namespace rova::formats
