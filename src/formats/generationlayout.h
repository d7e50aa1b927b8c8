#pragma once

#include "formats/recordfield.h"

#include <QString>

#include <span>

namespace rova::formats {

/// Record kinds (byte 0 of a record) shared by every generation (`TEstimateRecordKind`). The
/// sibling formats number their long-text and chunk records apart (`GenerationLayout`).
enum class RecordKind : unsigned char {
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

/// What the grid-layout records (kind 5) of a generation hold.
enum class GridRecords {
    /// Q7Grid rows with their layout number, every row kept; what is left of the layout after
    /// each record is removed (the current generation).
    LayoutRows,
    /// Q7Grid rows of layouts 1 and 2, layout 3 written as a copy of layout 1; rows of fields
    /// the detail table lacks are skipped, the rest of the last layout removed once at the end
    /// (generation 5).
    KnownLayoutRows,
    /// The columns of the editor's detail grid, one layout (generations 1 to 4, the siblings).
    DetailColumns,
};

/// How a generation keeps the tax mode (fZSyori) within what it knows.
enum class TaxModeLimit {
    None,
    StoredByte, ///< a stored byte above 2 is rewritten as 1 (generations 1 to 3)
    HeaderValue, ///< a header value above 2 is written as "1" (ノルヴィ, ペルカ)
};

/// What tells one estimate file generation from another: record size, the field table of every
/// record kind and what the generation carries. The current generation, the older ones and the
/// sibling products' formats are each one of these; one decoder (`GenerationDecoder`) and one
/// encoder (`GenerationEncoder`) work from it alone. Offsets of 0 mean "not in this generation".
struct GenerationLayout {
    /// 6, 5, 4 or 3 (generations 1 and 2 share the layout of 3); 0 for the sibling formats.
    int generation;
    const char* extension; ///< of the files of this layout (".qi3" for generations 1 to 3)
    int recordSize;
    int fileVersion; ///< version word the writer stores in kind 2 (0: none)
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
    int memoSliceSize; ///< bytes the writer puts in one memo record
    bool longTextsAndObjects; ///< long-text records (URL texts) and chunk records (objects)
    unsigned char longTextKind; ///< record kind of the long texts
    unsigned char chunkKind; ///< record kind of the chunks
    bool skipsPaymentLines; ///< the writer leaves out lines of kind above 10
    bool roundsRatesOnReading; ///< rates and labour-factor totals taken to four decimals
    /// The reader sets the numbers of the tables the file leaves empty to 0.
    bool zeroesMissingNumbers;
    TaxModeLimit taxModeLimit;
    /// Header fields the reduced variant leaves out besides the supplier codes and the memo.
    std::span<const char* const> reducedHeaderLeftOut;
    /// Detail-grid columns the writer leaves out besides the newer fields (`IsNewerField`).
    std::span<const char* const> leftOutColumns;
    /// Where the writer looks for the flagged report files, in order; empty: it takes none.
    std::span<const char* const> reportExtensions;

    /// The current generation's extras.
    int viewStateOffset; ///< kind 0: tree hidden (byte), then the layout number (int16)
    int snapshotKeyOffset; ///< kind 1 of an undo snapshot: the estimate key it belongs to
    int snapshotKeyWidth;

    /// The sibling formats' extras.
    int header1Mark; ///< int16 at kMarkOffset of kind 0 (0: none)
    int header2Mark; ///< int16 at kMarkOffset of kind 1 (0: none)
    int itemCodeOffset; ///< int32 of a line code above 999 (0: the code stays a line field)
    int subItemCodeOffset; ///< int32 of a line code of 999 or less (a work-item reference)
    bool writesReportList; ///< a "ren" chunk listing the report slots before the report files

    /// True when a file named `fileName` gets the reduced variant of the generation, without
    /// supplier codes and memo (the older programs' files): for generations 4 to 6 a name
    /// without the generation's extension, for generation 3 the names of generations 1 and 2
    /// (".rov", ".qia", in lower case only: ".ROV" and ".QIA" get generation 3); the sibling
    /// formats have one variant. The current and the fourth and fifth generations' extensions
    /// match in any case.
    bool writesReducedVariant(const QString& fileName) const;
};

/// Offset of the sibling formats' marks in kinds 0 and 1.
inline constexpr int kMarkOffset = 328;

} // namespace rova::formats
