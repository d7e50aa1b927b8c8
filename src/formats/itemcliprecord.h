#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rova::formats {

/// What an item record says the operation did to the item (its first byte).
enum class ItemRecordFlag : char {
    None = 0, ///< the record is being built
    Deleted = '0', ///< the item as it was before the operation deleted it (clipboard: always)
    Inserted = '1', ///< the item the operation inserted
    Modified = '2', ///< the item before the operation changed it
};

/// The 463-byte item record of the item clipboard, undo, redo and code-change files, packed,
/// little-endian. Texts are CP932, zero-terminated in a zero-filled field one byte wider than
/// their column; numbers of an empty column are 0. The item's JPEG bytes follow the record in
/// the file (`pictureSize` of them).
struct ItemClipRecord {
    static constexpr int kSize = 463;

    ItemRecordFlag flag = ItemRecordFlag::None;
    std::int32_t code = 0; ///< fCD
    QString name; ///< fMei
    QString unit; ///< fTani
    double unitPrice = 0; ///< fTanka
    double cost = 0; ///< fGenka
    std::array<double, 5> labourFactors{}; ///< fKake1 to fKake5
    std::int16_t itemKind = 0; ///< fHinsyu
    QString partNumber; ///< fHinban
    QString region; ///< fTiiki
    std::int32_t color = 0; ///< fColor; 0 when the item has none
    char type1 = 0; ///< the one byte of fType1; 0 when empty
    std::int16_t lMode = 0; ///< fLMode
    std::int16_t pen = 0; ///< fPen
    std::int16_t line = 0; ///< fLine
    std::int16_t clip = 0; ///< fClip
    QString symbol; ///< fSymbol
    char setFlag = 0; ///< fSetFlg: '1', '2', or 0 when empty
    QString url; ///< fURL
    std::int32_t pictureSize = 0; ///< JPEG bytes following the record; 0 = no picture
    QString externalCode1; ///< fExpCD1
    QString externalCode2; ///< fExpCD2
    std::int16_t rate1 = 0; ///< fRi1
    std::int16_t rate2 = 0; ///< fRi2
    double supplyRate = 0; ///< fHokyu
    double listPrice = 0; ///< fTeika

    QByteArray toBytes() const;
    /// Reads a record; nullopt when `bytes` is shorter than kSize.
    static std::optional<ItemClipRecord> fromBytes(QByteArrayView bytes);

    bool operator==(const ItemClipRecord&) const = default;
};

} // namespace rova::formats
