#pragma once

#include "formats/recordfield.h"

#include <span>

namespace rova::formats {

/// Where the grid-layout records (kind 5) of a generation come from and go to.
enum class GridRecords {
    LayoutRows, ///< rows of Q7Grid with their layout number (generation 5)
    DetailColumns, ///< the columns of the editor's detail grid, one layout (generations 1 to 4)
};

/// What tells the record layout of one older generation from another: record size, the field
/// table of every record kind and what the generation carries. The decoder and encoder of the
/// older generations work from this alone.
struct GenerationLayout {
    int generation; ///< 5, 4 or 3 (generations 1 and 2 share the layout of 3)
    int recordSize;
    int fileVersion; ///< version word the writer stores in kind 2
    int versionOffset; ///< of the version word in kind 2
    std::span<const RecordField> header1;
    std::span<const RecordField> header2;
    std::span<const RecordField> header3;
    std::span<const RecordField> line;
    std::span<const RecordField> workItem; ///< one slot, fields repeat by stride
    int workItemSlots;
    std::span<const RecordField> gridSlot; ///< one slot of Q7Grid fields, repeat by stride
    int gridSlots;
    GridRecords grid;
    int memoReadWidth; ///< bytes a memo record's text may take from offset 1
    bool longTextsAndObjects; ///< kinds 7 (URL texts) and 8 (pictures, report files)
    bool skipsPaymentLines; ///< the writer leaves out lines of kind above 10
    bool roundsRatesOnReading; ///< rates and labour-factor totals taken to four decimals
    bool limitsTaxMode; ///< the writer stores a tax mode above 2 as 1
    /// Detail-grid columns the writer leaves out besides the newer fields (`IsNewerField`).
    std::span<const char* const> leftOutColumns;
};

/// Record kinds shared by every generation (`TEstimateRecordKind`).
enum class OldRecordKind : unsigned char {
    Header1 = 0,
    Header2 = 1,
    Header3 = 2,
    Line = 3,
    WorkItem = 4,
    GridLayout = 5,
    Memo = 6,
    LongText = 7,
    Chunk = 8,
};

} // namespace rova::formats
