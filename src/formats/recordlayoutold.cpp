/*
 * Builds the layouts of generations 3, 4 and 5, mostly by cutting prefixes from generation 6's
 * field tables so that shared fields are declared once. Each generation accessor returns a
 * function-local static GenerationLayout that is built on its first call. Its spans view static
 * arrays or, for generation 4's lines, a static vector. Generation 4's line table is derived by
 * rewriting widths and offsets rather than by truncation. The work items, grid rows and detail
 * columns, and generation 3's kinds 1 to 3, exist only in the older generations and are declared
 * here.
 */
#include "formats/recordlayoutold.h"
#include "model/schema/fieldnames.h"

#include "formats/recordlayoutv6.h"

#include <vector>

namespace rova::formats::old {

namespace {

using E = FieldEncoding;
// Gives a name to the fifth RecordField value at the fields that set it; the slot tables pass
// false in its place.
constexpr bool kZeroIsEmpty = true;

// Generation 5 lays out kinds 0 to 3 as the current generation does, without the fields the
// current generation added at the end of kinds 0, 1 and 3.
constexpr std::size_t kHeader1FieldsOfGeneration5 = 29; // up to fTYubin
// These are prefix lengths into generation 6's tables, and span::first with a count above the
// table's size is undefined, so each must stay within it. fTYubin is entry 29 of kind 0 and
// fBuGen2 entry 41 of kind 1.
constexpr std::size_t kHeader2FieldsOfGeneration5 = 41; // up to fBuGen2
// fHokyu is entry 47 of kind 3; fBikou2 to fRouGen after it belong to generation 6 alone.
constexpr std::size_t kLineFieldsOfGeneration5 = 47; // up to fHokyu

// Generation 5, kind 0 (generation 4 alike; generations 1 to 3 end after fSyaCD).
std::span<const RecordField> header1()
{
    // Generation 3 shortens this span again, to 24 entries ending at fSyaCD.
    return v6::generation6().header1.first(kHeader1FieldsOfGeneration5);
}

// Generation 5, kind 1; generation 4 ends after fSouKin.
std::span<const RecordField> header2()
{
    return v6::generation6().header2.first(kHeader2FieldsOfGeneration5);
}
// fSouKin is entry 33, so generation 4's kind 1 lacks fZenSei through fBuGen2.
constexpr int kHeader2FieldsOfGeneration4 = 33; // up to fSouKin

// Generations 4 and 5, kind 2.
std::span<const RecordField> header3()
{
    // Returned whole: generation 6's kind 2 ends with fPPat10 at 554 + 32 = 586, the record size
    // of generations 4 and 5.
    return v6::generation6().header3;
}

// Generation 5, kind 3. Generation 4 keeps fMei in 64 bytes, moves every later field 16 bytes
// earlier and ends after fSouKin.
std::span<const RecordField> line()
{
    return v6::generation6().line.first(kLineFieldsOfGeneration5);
}
// fMei starts at 76 and is 80 bytes wide, so 156 is where the next field, fMSu, begins.
constexpr int kNameEndOfGeneration5 = 156;
constexpr int kLineFieldsOfGeneration4 = 41; // up to fSouKin
// 80 − 64 = 16 is the shift applied to every field from offset 156 on.
constexpr int kGeneration4NameWidth = 64;

// Generation 5, kind 4, slot i; generation 4 ends after fTSouKin, generations 1 to 3 after fPNo.
constexpr RecordField kWorkItem[] = {
    {fld::fKouNo, 1, 2, E::Int16, false, 2},
    {fld::fFLG, 5, 1, E::Int8, false, 1},
    {fld::fOKouNo, 7, 2, E::Int16, false, 2},
    {fld::fTKin, 11, 8, E::Double, false, 8},
    {fld::fTGen, 27, 8, E::Double, false, 8},
    {fld::fTZai, 43, 8, E::Double, false, 8},
    {fld::fTZGen, 59, 8, E::Double, false, 8},
    {fld::fTRou, 75, 8, E::Double, false, 8},
    {fld::fTRGen, 91, 8, E::Double, false, 8},
    {fld::fTKei, 107, 8, E::Double, false, 8},
    {fld::fTKGen, 123, 8, E::Double, false, 8},
    {fld::fTEKei, 139, 8, E::Double, false, 8},
    {fld::fTEGen, 155, 8, E::Double, false, 8},
    {fld::fTEKei1, 171, 8, E::Double, false, 8},
    {fld::fTEGen1, 187, 8, E::Double, false, 8},
    {fld::fTEKei2, 203, 8, E::Double, false, 8},
    {fld::fTEGen2, 219, 8, E::Double, false, 8},
    {fld::fTKake1, 235, 8, E::Double, false, 8},
    {fld::fTKake2, 251, 8, E::Double, false, 8},
    {fld::fTZei, 267, 8, E::Double, false, 8},
    {fld::fPNo, 283, 2, E::Int16, false, 2},
    {fld::fRouTan, 287, 8, E::Double, false, 8},
    {fld::fRouGen, 303, 8, E::Double, false, 8},
    {fld::fLayout, 319, 2, E::Int16, false, 2},
    {fld::fTSouKin, 323, 8, E::Double, false, 8},
    {fld::fTNyukin, 339, 8, E::Double, false, 8},
    {fld::fTKakeF1, 355, 8, E::Double, false, 8},
    {fld::fTKakeF2, 371, 8, E::Double, false, 8},
};
// Work-item fields keep both slots' values side by side, so each offset steps by twice the
// previous field's width. fKouNo at 1 (2 bytes) puts fFLG at 1 + 2 × 2 = 5, and fTKin at 11 puts
// fTGen at 11 + 8 × 2 = 27. These 25 entries end at fTSouKin, whose values end at 323 + 16 = 339.
constexpr int kWorkItemFieldsOfGeneration4 = 25; // up to fTSouKin
// 21 entries end at fPNo, whose two values end at 283 + 4 = 287, inside generation 3's 346-byte
// record.
constexpr int kWorkItemFieldsOfGeneration3 = 21; // up to fPNo

// Generation 5, kind 5: Q7Grid rows with their layout number; colours are not taken.
constexpr RecordField kGridLayoutRow[] = {
    {fld::fPHyo, 1, 1, E::Int8, false, 1},
    {fld::fFldName, 18, 8, E::Text, false, 8},
    {fld::fWidth, 154, 2, E::Int16, false, 2},
    {fld::fRead, 188, 1, E::Bool, false, 1},
    {fld::fTAlign, 341, 1, E::UInt8, false, 1},
};

// Generations 1 to 4, kind 5: columns of the editor's detail grid, held as Q7Grid fields.
constexpr RecordField kDetailColumn[] = {
    {fld::fFldName, 1, 8, E::Text, false, 8},
    {fld::fWidth, 137, 2, E::Int16, false, 2},
    {fld::fRead, 171, 1, E::Bool, false, 1},
    {fld::fCColor, 188, 4, E::Int32, false, 4},
    {fld::fFColor, 256, 4, E::Int32, false, 4},
    {fld::fTAlign, 324, 1, E::UInt8, false, 1},
};

// Generations 1 to 3, kind 0: kind 0 of generation 5 up to fSyaCD.
constexpr int kHeader1FieldsOfGeneration3 = 24;

// Generations 1 to 3, kind 1.
constexpr RecordField kLegacyHeader2[] = {
    {fld::fHyodai, 1, 14, E::Text},
    {fld::fJyuKu, 15, 1, E::Code8},
    {fld::fZSyori, 16, 1, E::Code8, kZeroIsEmpty},
    {fld::fZRitsu, 17, 2, E::Int16},
    {fld::fZHasu, 19, 1, E::Code8},
    {fld::fPPat1, 20, 32, E::Text},
    {fld::fPPat2, 52, 32, E::Text},
    {fld::fPPat3, 84, 32, E::Text},
    {fld::fPPat4, 116, 32, E::Text},
    {fld::fPPat5, 148, 32, E::Text},
    {fld::fPPat6, 180, 32, E::Text},
    {fld::fJyo2, 212, 10, E::Text},
    {fld::fJyo3, 222, 10, E::Text},
    {fld::fJyo4, 232, 10, E::Text},
    {fld::fKigen, 242, 64, E::Text},
    {fld::fRoumu1, 306, 8, E::NumText},
    {fld::fRoumu2, 314, 8, E::NumText},
    {fld::fRoumu3, 322, 8, E::NumText},
    {fld::fRoumu4, 330, 8, E::NumText},
    {fld::fRoumu5, 338, 8, E::NumText},
};

// Generations 1 to 3, kind 2.
constexpr RecordField kLegacyHeader3[] = {
    {fld::fKeiCD, 1, 1, E::Code8, kZeroIsEmpty},
    {fld::fKeisyo, 2, 6, E::Text},
    {fld::fKeiKu, 8, 1, E::Code8},
    {fld::fBikou, 9, 64, E::Text},
    {fld::fMemo, 73, 64, E::Text},
    {fld::fSeiMei, 137, 42, E::Text},
    {fld::fKin, 179, 8, E::Currency},
    {fld::fGenka, 187, 8, E::Currency},
    {fld::fZai, 195, 8, E::Double},
    {fld::fZGen, 203, 8, E::Double},
    {fld::fRKin, 211, 8, E::Double},
    {fld::fRGen, 219, 8, E::Double},
    {fld::fKKin, 227, 8, E::Double},
    {fld::fKGen, 235, 8, E::Double},
    {fld::fTa0Kin, 243, 8, E::Double},
    {fld::fTa0Gen, 251, 8, E::Double},
    {fld::fTa1Kin, 259, 8, E::Double},
    {fld::fTa1Gen, 267, 8, E::Double},
    {fld::fTa2Kin, 275, 8, E::Double},
    {fld::fTa2Gen, 283, 8, E::Double},
    {fld::fZei, 291, 8, E::Double},
    {fld::fBuKin, 299, 8, E::Double},
    {fld::fBuGen, 307, 8, E::Double},
    {fld::fID, 315, 10, E::Text},
    {fld::fPPatNo, 327, 1, E::Char},
    {fld::fZPatNo, 328, 1, E::Char},
    {fld::fGPatNo, 329, 1, E::Char},
};

// Generations 1 to 3, kind 3.
constexpr RecordField kLegacyLine[] = {
    {fld::fKouNo, 1, 2, E::Int16},
    {fld::fGyoNo, 3, 2, E::Int16},
    {fld::fHinCD, 5, 4, E::CodeText},
    {fld::fGyoKu, 9, 1, E::Int8},
    {fld::fHinsyu, 10, 2, E::Int16},
    {fld::fHinban, 12, 16, E::Text},
    {fld::fMei, 28, 64, E::Text},
    {fld::fMSu, 92, 8, E::NumText},
    {fld::fGSu, 100, 8, E::NumText},
    {fld::fTani, 108, 5, E::Text},
    {fld::fKake, 113, 8, E::Double},
    {fld::fMTan, 121, 8, E::NumText},
    {fld::fMasTan, 129, 8, E::Double},
    {fld::fMGen, 137, 8, E::NumText},
    {fld::fMasGen, 145, 8, E::Double},
    {fld::fMKake1, 153, 8, E::Double},
    {fld::fMKake2, 161, 8, E::Double},
    {fld::fKin, 169, 8, E::NumText},
    {fld::fGen, 177, 8, E::Double},
    {fld::fZai, 185, 8, E::Double},
    {fld::fZGen, 193, 8, E::Double},
    {fld::fRoumu, 201, 8, E::Double},
    {fld::fRGen, 209, 8, E::Double},
    {fld::fKeihi, 217, 8, E::Double},
    {fld::fKGen, 225, 8, E::Double},
    {fld::fEKei, 233, 8, E::Double},
    {fld::fEGen, 241, 8, E::Double},
    {fld::fEKei1, 249, 8, E::Double},
    {fld::fEGen1, 257, 8, E::Double},
    {fld::fEKei2, 265, 8, E::Double},
    {fld::fEGen2, 273, 8, E::Double},
    {fld::fBikou, 281, 30, E::Text},
    {fld::fRitsu1, 311, 2, E::Int16},
    {fld::fRitsu2, 313, 2, E::Int16},
    {fld::fKake1, 315, 1, E::Int8},
    {fld::fTanStr, 316, 12, E::Text},
    {fld::fKinStr, 328, 12, E::Text},
    {fld::fHikCD, 340, 2, E::Int16},
    {fld::fHatCD, 342, 2, E::Int16},
};

/// Generation 4's line fields: generation 5's up to fSouKin, fMei 64 bytes wide and every
/// field after it 16 bytes earlier.
std::vector<RecordField> generation4LineFields()
{
    // Cuts the 47-entry generation 5 table to 41 entries before shifting, so nothing past fSouKin
    // is kept.
    const std::span<const RecordField> generation5 = line().first(kLineFieldsOfGeneration4);
    // Copied into a vector because the span's fields are const, and their widths and offsets must
    // change.
    std::vector<RecordField> fields(generation5.begin(), generation5.end());
    constexpr int shift = 80 - kGeneration4NameWidth;
    for (RecordField& field : fields) {
        // Names are compared as text, not by pointer. fMei itself starts at 76, below 156, so only
        // its width changes, while fMSu moves from 156 to 140 and fSouKin from 416 to 400.
        if (std::string_view(field.name) == fld::fMei)
            field.width = kGeneration4NameWidth;
        else if (field.offset >= kNameEndOfGeneration5)
            field.offset -= shift;
    }
    return fields;
}

// Passed as leftOutColumns for generation 4; fDate, fTiiki and fHokyu are line fields past
// fSouKin, where its line table ends.
constexpr const char* kColumnsGeneration4Lacks[] = {fld::fDate, fld::fTiiki, fld::fHokyu};
// Set as reducedHeaderLeftOut in all three layouts here.
constexpr const char* kOwnCompanyCode[] = {fld::fSyaCD};

// fSouTan and fSouKin are not in generation 3's line table. fURL and fImage arrive in long-text
// and object records, which generation 3 lacks (longTextsAndObjects is false).
constexpr const char* kColumnsGeneration3Lacks[]
    = {fld::fURL, fld::fImage, fld::fSouTan, fld::fSouKin, fld::fDate, fld::fTiiki, fld::fHokyu};

} // namespace

const GenerationLayout& generation5()
{
    // Designated initializers must follow GenerationLayout's member order. Kind 2 shares
    // generation 6's table, so versionOffset stays at 453, right after fID (443 + 10). Work items
    // take two slots instead of generation 6's three.
    static const GenerationLayout layout{
        .generation = 5,
        .extension = ".qi5",
        .recordSize = 586,
        .fileVersion = kGeneration5Version,
        .versionOffset = 453,
        .header1 = header1(),
        .header2 = header2(),
        .header3 = header3(),
        .line = line(),
        .workItem = kWorkItem,
        .workItemSlots = 2,
        .gridSlot = kGridLayoutRow,
        .gridSlots = 17,
        .grid = GridRecords::KnownLayoutRows,
        .memoReadWidth = 459,
        .memoSliceSize = 344,
        .longTextsAndObjects = true,
        .longTextKind = quint8(RecordKind::LongText),
        .chunkKind = quint8(RecordKind::Chunk),
        .skipsPaymentLines = false,
        .roundsRatesOnReading = false,
        .zeroesMissingNumbers = true,
        .taxModeLimit = TaxModeLimit::None,
        .reducedHeaderLeftOut = kOwnCompanyCode,
        .leftOutColumns = {},
        .reportExtensions = v6::kReportExtensions,
    };
    return layout;
}

const GenerationLayout& generation4()
{
    // A static vector built before the layout that views it, so the .line span keeps pointing at
    // live storage.
    static const std::vector<RecordField> line = generation4LineFields();
    // Differs from generation 5 in several ways: kind 1 is cut at fSouKin, the line table is
    // shifted, work items stop at fTSouKin, the grid records are detail columns and
    // skipsPaymentLines is set.
    static const GenerationLayout layout{
        .generation = 4,
        .extension = ".qi4",
        .recordSize = 586,
        .fileVersion = kGeneration4Version,
        .versionOffset = 453,
        .header1 = header1(),
        .header2 = header2().first(kHeader2FieldsOfGeneration4),
        .header3 = header3(),
        .line = line,
        .workItem = std::span(kWorkItem).first(kWorkItemFieldsOfGeneration4),
        .workItemSlots = 2,
        .gridSlot = kDetailColumn,
        .gridSlots = 17,
        .grid = GridRecords::DetailColumns,
        .memoReadWidth = 459,
        .memoSliceSize = 344,
        .longTextsAndObjects = true,
        .longTextKind = quint8(RecordKind::LongText),
        .chunkKind = quint8(RecordKind::Chunk),
        .skipsPaymentLines = true,
        .roundsRatesOnReading = false,
        .zeroesMissingNumbers = true,
        .taxModeLimit = TaxModeLimit::None,
        .reducedHeaderLeftOut = kOwnCompanyCode,
        .leftOutColumns = kColumnsGeneration4Lacks,
        .reportExtensions = v6::kReportExtensions,
    };
    return layout;
}

const GenerationLayout& generation3()
{
    // Kind 1 lacks fJyo5 and fJyo6, so fKigen sits 20 bytes earlier at 242 and fRoumu5 ends at 338
    // + 8 = 346, the full record. In kind 2, fID ends at 315 + 10 = 325, the versionOffset. In
    // kind 3, fHinban is 16 and fMei 64 bytes wide, so fMSu lies at 92 instead of 156.
    // memoReadWidth 345 is the record less its kind byte.
    static const GenerationLayout layout{
        .generation = 3,
        .extension = ".qi3",
        .recordSize = 346,
        .fileVersion = kGeneration3Version,
        .versionOffset = 325,
        .header1 = header1().first(kHeader1FieldsOfGeneration3),
        .header2 = kLegacyHeader2,
        .header3 = kLegacyHeader3,
        .line = kLegacyLine,
        .workItem = std::span(kWorkItem).first(kWorkItemFieldsOfGeneration3),
        .workItemSlots = 2,
        .gridSlot = kDetailColumn,
        .gridSlots = 17,
        .grid = GridRecords::DetailColumns,
        .memoReadWidth = 345,
        .memoSliceSize = 344,
        .longTextsAndObjects = false,
        .longTextKind = quint8(RecordKind::LongText),
        .chunkKind = quint8(RecordKind::Chunk),
        .skipsPaymentLines = true,
        .roundsRatesOnReading = true,
        .zeroesMissingNumbers = true,
        .taxModeLimit = TaxModeLimit::StoredByte,
        .reducedHeaderLeftOut = kOwnCompanyCode,
        .leftOutColumns = kColumnsGeneration3Lacks,
        .reportExtensions = v6::kReportExtensions,
    };
    return layout;
}

// Each field holds 17 slots' values in a row: fFldName at 1, 8 bytes each, puts fWidth at 1 + 8 ×
// 17 = 137, and fTAlign at 324 ends at 341.
std::span<const RecordField> detailColumnFields()
{
    return kDetailColumn;
}

} // namespace rova::formats::old
