#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace rova::model {

/// One row of the set table (Q6HINSET): a member of a set item with its multiplier.
struct SetRow {
    std::int32_t cd = 0; ///< the set item's code
    std::int16_t gyo = 0; ///< row within the set, 1, 2, ...
    std::int32_t hinCD = 0; ///< the member item's code
    std::optional<std::int16_t> bai; ///< multiplier; may be empty
    std::int32_t oCD = 0; ///< set code and member code before the last change
    std::int32_t oHinCD = 0;
};

/// The 28-byte record of the set-undo files: an operation code (the caller's), then the set
/// row, little-endian, padding zero.
struct SetRowRecord {
    static constexpr int Size = 28;

    std::uint8_t operation = 0;
    std::int32_t cd = 0;
    std::int16_t gyo = 0;
    std::int32_t hinCD = 0;
    std::int16_t bai = 0;
    std::int32_t oCD = 0;
    std::int32_t oHinCD = 0;

    QByteArray toBytes() const;
    /// Reads a record; nullopt when `bytes` is shorter than Size.
    static std::optional<SetRowRecord> fromBytes(QByteArrayView bytes);
};

/// Copies a set row into the record (its operation code stays); an empty multiplier is saved
/// as 1.
void SetRowToRecord(const SetRow& row, SetRowRecord& record);

/// Copies the record into a set row; the set code only when `withSetCode` is true, so a
/// restored member can be written under the set the caller is on.
void RecordToSetRow(const SetRowRecord& record, SetRow& row, bool withSetCode);

} // namespace rova::model
