/*
 * Turns set rows into the fixed 28-byte records of the set-undo files and back. toBytes writes
 * each field at its own offset into a zero-filled buffer, and fromBytes reads the fields back from
 * the same offsets. The two copy functions move fields between a SetRow and a record without
 * touching the operation code.
 */
#include "model/engine/setrowrecord.h"

#include "platform/text/fields.h"

namespace rova::model {

namespace {

// Each field starts on a four-byte boundary, and the last one ends at byte 28 (24 + 4), which
// equals Size.
enum Offset : int {
    OperationAt = 0,
    CdAt = 4,
    GyoAt = 8,
    HinCdAt = 12,
    BaiAt = 16,
    OCdAt = 20,
    OHinCdAt = 24,
};

} // namespace

QByteArray SetRowRecord::toBytes() const
{
    // Zero-filled, so the bytes that the narrower operation, gyo and bai fields leave unused stay
    // zero.
    QByteArray record(Size, '\0');
    text::writeUInt8(record, OperationAt, operation);
    text::writeInt32(record, CdAt, cd);
    text::writeInt16(record, GyoAt, gyo);
    text::writeInt32(record, HinCdAt, hinCD);
    text::writeInt16(record, BaiAt, bai);
    text::writeInt32(record, OCdAt, oCD);
    text::writeInt32(record, OHinCdAt, oHinCD);
    return record;
}

std::optional<SetRowRecord> SetRowRecord::fromBytes(QByteArrayView bytes)
{
    // Longer buffers are accepted; only their first Size bytes are read.
    if (bytes.size() < Size)
        return std::nullopt;
    SetRowRecord record;
    record.operation = text::readUInt8(bytes, OperationAt);
    record.cd = text::readInt32(bytes, CdAt);
    record.gyo = text::readInt16(bytes, GyoAt);
    record.hinCD = text::readInt32(bytes, HinCdAt);
    record.bai = text::readInt16(bytes, BaiAt);
    record.oCD = text::readInt32(bytes, OCdAt);
    record.oHinCD = text::readInt32(bytes, OHinCdAt);
    return record;
}

void SetRowToRecord(const SetRow& row, SetRowRecord& record)
{
    record.cd = row.cd;
    record.gyo = row.gyo;
    record.hinCD = row.hinCD;
    // After a round trip an empty multiplier comes back as 1, not as empty, because RecordToSetRow
    // always sets bai.
    record.bai = row.bai.value_or(1);
    record.oCD = row.oCD;
    record.oHinCD = row.oHinCD;
}

void RecordToSetRow(const SetRowRecord& record, SetRow& row, bool withSetCode)
{
    // When false, row.cd keeps whatever set code the caller put there.
    if (withSetCode)
        row.cd = record.cd;
    row.gyo = record.gyo;
    row.hinCD = record.hinCD;
    row.bai = record.bai;
    row.oCD = record.oCD;
    row.oHinCD = record.oHinCD;
}

} // namespace rova::model
