#pragma once

#include "formats/recordfield.h"

#include <span>
#include <vector>

namespace rova::formats {

/// The record layout of one estimate format of the sibling products, written never read:
/// ノルヴィ V2 (.qt2), ノルヴィ (.qt1) and ペルカ (.ql1).
struct SiblingLayout {
    const char* extension;
    int recordSize;
    int formatMark; ///< int16 at 328 of kind 0 (0: none)
    int headerPart2Mark; ///< int16 at 328 of kind 1 (0: none)
    std::vector<RecordField> header1;
    std::vector<RecordField> header2;
    std::span<const RecordField> header3;
    std::span<const RecordField> line;
    int itemCodeOffset; ///< int32 of a line code above 999
    int subItemCodeOffset; ///< int32 of a line code of 999 or less (a work-item reference)
    std::span<const RecordField> workItem; ///< one slot, fields repeat by stride
    int workItemSlots;
    std::span<const RecordField> gridSlot; ///< one slot, fields repeat by stride
    int gridSlots;
    int memoSliceSize;
    bool limitsTaxMode; ///< a tax mode above 2 is written as 1
    bool longTextsAndObjects; ///< kinds 10 (URL texts) and 11 (pictures, report list, reports)
    /// Detail-grid columns left out besides the newer fields (`IsNewerField`).
    std::span<const char* const> leftOutColumns;

    static const SiblingLayout& qt2();
    static const SiblingLayout& qt1();
    static const SiblingLayout& ql1();
};

/// Record kinds of the sibling formats.
enum class SiblingRecordKind : unsigned char {
    Header1 = 0,
    Header2 = 1,
    Header3 = 2,
    Line = 3,
    WorkItem = 4,
    GridLayout = 5,
    Memo = 6,
    LongText = 10,
    Chunk = 11,
};

} // namespace rova::formats
