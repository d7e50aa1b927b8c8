#pragma once

#include <span>

/// The record layout of DOS estimate files (.qv4): 256-byte records, three header records, then
/// groups of one work-item record and the line records of that work item. Header records store
/// integers and reals high byte first, work-item and line records low byte first.
namespace rova::formats::dos {

inline constexpr int kRecordSize = 256;
inline constexpr int kHeaderRecords = 3;
/// Byte 0 of a record after the header: 253 to 255 mark a work-item record, smaller values a
/// line record (the value is then the line kind).
inline constexpr int kFirstWorkItemMark = 253;
inline constexpr int kReferencedWorkItemMark = 253;

enum class DosEncoding {
    UInt8,
    Int8,
    Be16, ///< signed 16-bit, high byte first
    Le16, ///< signed 16-bit, low byte first
    Mbf32, ///< Microsoft Binary Format single, low byte first
    Mbf64, ///< Microsoft Binary Format double, low byte first
    RMbf64, ///< Microsoft Binary Format double, high byte first
    Text, ///< CP932 up to the first zero byte
};

/// One field of a DOS record: the work-table field, where it lies, its width and encoding.
struct DosField {
    const char* name;
    int offset;
    int width;
    DosEncoding encoding;
};

std::span<const DosField> header1Fields();
std::span<const DosField> header2Fields();
std::span<const DosField> header3Fields();

// Work-item record.
inline constexpr int kWorkItemNoOffset = 1;
inline constexpr int kParentNoOffset = 3;
inline constexpr int kPrintHeaderOffset = 112;

// Line record: fields every line kind reads alike.
std::span<const DosField> lineBodyFields();
/// The ten class amounts from `fRoumu` to `fEGen2`, 8 bytes apart.
std::span<const DosField> lineClassAmountFields();

inline constexpr int kLineCodeOffset = 1;
inline constexpr int kLineItemKindOffset = 3;
inline constexpr int kLineNameOffset = 23;
inline constexpr int kLineNameWidth = 40;
inline constexpr int kNoteLineNameWidth = 64;
inline constexpr int kLineQuantityOffset = 63; ///< mbf32; le16 in tax and subtotal lines
inline constexpr int kLineWholeCostQuantityOffset = 65; ///< le16 of tax and subtotal lines
inline constexpr int kLineCostQuantityOffset = 67; ///< mbf32 of the other lines
inline constexpr int kLineUnitPriceOffset = 79;
inline constexpr int kLineUnitCostOffset = 95;
inline constexpr int kLineAmountOffset = 119;
inline constexpr int kLineCostOffset = 128;
inline constexpr int kLineTaxOfItemOffset = 111; ///< fMKake1
// Price-text lines keep their price texts where the prices would be.
inline constexpr int kPriceTextHeadWidth = 8;
inline constexpr int kUnitPriceTextTailOffset = 119;
inline constexpr int kAmountTextTailOffset = 121;
inline constexpr int kPriceTextTailWidth = 2;

} // namespace rova::formats::dos
