/*
 * Describes the fixed-size binary record layouts of three older estimate-file generations as
 * tables of named fields, each with an offset, a width and an encoding, and picks a layout from
 * the file's suffix. Generation 5's tables are the base. Generations 4 and 3 reuse them as
 * prefixes taken with span first, use a copy of the line fields with moved offsets, or use
 * separate legacy tables where the bytes differ. Each generationN() builds its GenerationLayout
 * once, in a function-local static, and returns a reference that stays valid for the program's
 * life. layoutForFile maps .qi5 and .qi4 to generations 5 and 4 and every other name to 3, and
 * legacyGenerationOf splits that last group into 2 and 3.
 */
#include "estimate_files/recordlayoutold.h"

#include <vector>

namespace rova::estimate_files::old {

namespace {

using E = FieldEncoding;
// Fifth member of a RecordField, set here on a few code, rounding and date fields; the work-item
// and grid tables spell out false in that position instead.
constexpr bool kZeroIsEmpty = true;

// Generation 5, kind 0 (generation 4 alike; generations 1 to 3 end after fSyaCD).
constexpr RecordField kHeader1[] = {
    {"fMisNo2", 1, 12, E::Text},
    {"fNengo1", 13, 4, E::Text},
    {"fYY1", 17, 2, E::Int16},
    {"fWa1", 19, 2, E::Int16},
    {"fMM1", 21, 1, E::Int8},
    {"fDD1", 22, 1, E::Int8},
    {"fNengo2", 23, 4, E::Text},
    {"fYY2", 27, 2, E::Int16},
    {"fWa2", 29, 2, E::Int16},
    {"fMM2", 31, 1, E::Int8},
    {"fDD2", 32, 1, E::Int8},
    {"fTeiCD", 33, 2, E::Num16, kZeroIsEmpty},
    {"fTei1", 35, 64, E::Text},
    {"fTei2", 99, 64, E::Text},
    {"fHKu", 163, 1, E::Code8},
    {"fTRitsu", 164, 2, E::Int16},
    {"fHasu", 166, 1, E::Int8, kZeroIsEmpty},
    {"fJyo1", 167, 10, E::Text},
    {"fKMei", 177, 64, E::Text},
    {"fKBasyo", 241, 64, E::Text},
    {"fTanCD", 305, 2, E::Num16, kZeroIsEmpty},
    {"fTMei", 307, 20, E::Text},
    {"fPHyo", 327, 1, E::Code8, kZeroIsEmpty},
    {"fSyaCD", 330, 2, E::Int16},
    {"fTAdd1", 332, 64, E::Text},
    {"fTAdd2", 396, 64, E::Text},
    {"fTTel1", 460, 15, E::Text},
    {"fTTel2", 475, 15, E::Text},
    {"fTYubin", 490, 8, E::Text},
};

// Generation 5, kind 1; generation 4 ends after fSouKin.
constexpr RecordField kHeader2[] = {
    {"fHyodai", 1, 14, E::Text},
    {"fJyuKu", 15, 1, E::Code8},
    {"fZSyori", 16, 1, E::Code8, kZeroIsEmpty},
    {"fZRitsu", 17, 2, E::Int16},
    {"fZHasu", 19, 1, E::Code8},
    {"fPPat1", 20, 32, E::Text},
    {"fPPat2", 52, 32, E::Text},
    {"fPPat3", 84, 32, E::Text},
    {"fPPat4", 116, 32, E::Text},
    {"fPPat5", 148, 32, E::Text},
    {"fPPat6", 180, 32, E::Text},
    {"fJyo2", 212, 10, E::Text},
    {"fJyo3", 222, 10, E::Text},
    {"fJyo4", 232, 10, E::Text},
    {"fJyo5", 242, 10, E::Text},
    {"fJyo6", 252, 10, E::Text},
    {"fKigen", 262, 64, E::Text},
    {"fRoumu1", 326, 8, E::NumText},
    {"fRoumu2", 334, 8, E::NumText},
    {"fRoumu3", 342, 8, E::NumText},
    {"fRoumu4", 350, 8, E::NumText},
    {"fRoumu5", 358, 8, E::NumText},
    {"fPPatS1", 366, 1, E::Bool},
    {"fPPatS2", 367, 1, E::Bool},
    {"fPPatS3", 368, 1, E::Bool},
    {"fPPatS4", 369, 1, E::Bool},
    {"fPPatS5", 370, 1, E::Bool},
    {"fPPatS6", 371, 1, E::Bool},
    {"fPPatS7", 372, 1, E::Bool},
    {"fPPatS8", 373, 1, E::Bool},
    {"fPPatS9", 374, 1, E::Bool},
    {"fPPatS10", 375, 1, E::Bool},
    {"fSouKin", 376, 8, E::Double},
    {"fZenSei", 384, 8, E::Double},
    {"fNyukin", 392, 8, E::Double},
    {"fCrDate", 400, 8, E::Double},
    {"fEdDate", 408, 8, E::Double},
    {"fPrDate", 416, 8, E::Double},
    {"fNyuKu", 424, 1, E::Int8},
    {"fBuKin2", 425, 8, E::Double},
    {"fBuGen2", 433, 8, E::Double},
};
// Generation 4 takes the first 33 kHeader2 entries, fHyodai through fSouKin, so fZenSei and every
// field after it are absent; inserting a field before fSouKin means recounting this.
constexpr int kHeader2FieldsOfGeneration4 = 33; // up to fSouKin

// Generations 4 and 5, kind 2.
constexpr RecordField kHeader3[] = {
    {"fKeiCD", 1, 1, E::Code8, kZeroIsEmpty},
    {"fKeisyo", 2, 6, E::Text},
    {"fKeiKu", 8, 1, E::Code8},
    {"fBikou", 9, 64, E::Text},
    {"fMemo", 73, 64, E::Text},
    {"fSeiMei", 137, 42, E::Text},
    {"fGaiyo", 179, 64, E::Text},
    {"fHarai", 243, 64, E::Text},
    {"fKin", 307, 8, E::Currency},
    {"fGenka", 315, 8, E::Currency},
    {"fZai", 323, 8, E::Double},
    {"fZGen", 331, 8, E::Double},
    {"fRKin", 339, 8, E::Double},
    {"fRGen", 347, 8, E::Double},
    {"fKKin", 355, 8, E::Double},
    {"fKGen", 363, 8, E::Double},
    {"fTa0Kin", 371, 8, E::Double},
    {"fTa0Gen", 379, 8, E::Double},
    {"fTa1Kin", 387, 8, E::Double},
    {"fTa1Gen", 395, 8, E::Double},
    {"fTa2Kin", 403, 8, E::Double},
    {"fTa2Gen", 411, 8, E::Double},
    {"fZei", 419, 8, E::Double},
    {"fBuKin", 427, 8, E::Double},
    {"fBuGen", 435, 8, E::Double},
    {"fID", 443, 10, E::Text},
    {"fPPatNo", 455, 1, E::Char},
    {"fZPatNo", 456, 1, E::Char},
    {"fGPatNo", 457, 1, E::Char},
    {"fPPat7", 458, 32, E::Text},
    {"fPPat8", 490, 32, E::Text},
    {"fPPat9", 522, 32, E::Text},
    {"fPPat10", 554, 32, E::Text},
};

// Generation 5, kind 3. Generation 4 keeps fMei in 64 bytes, moves every later field 16 bytes
// earlier and ends after fSouKin.
constexpr RecordField kLine[] = {
    {"fKouNo", 1, 2, E::Int16},
    {"fGyoNo", 3, 2, E::Int16},
    {"fHinCD", 5, 4, E::CodeText},
    {"fGyoKu", 9, 1, E::Int8},
    {"fHinsyu", 10, 2, E::Int16},
    {"fHinban", 12, 64, E::Text},
    {"fMei", 76, 80, E::Text},
    {"fMSu", 156, 8, E::NumText},
    {"fGSu", 164, 8, E::NumText},
    {"fTani", 172, 5, E::Text},
    {"fKake", 177, 8, E::Double},
    {"fMTan", 185, 8, E::NumText},
    {"fMasTan", 193, 8, E::Double},
    {"fMGen", 201, 8, E::NumText},
    {"fMasGen", 209, 8, E::Double},
    {"fMKake1", 217, 8, E::Double},
    {"fMKake2", 225, 8, E::Double},
    {"fKin", 233, 8, E::NumText},
    {"fGen", 241, 8, E::Double},
    {"fZai", 249, 8, E::Double},
    {"fZGen", 257, 8, E::Double},
    {"fRoumu", 265, 8, E::Double},
    {"fRGen", 273, 8, E::Double},
    {"fKeihi", 281, 8, E::Double},
    {"fKGen", 289, 8, E::Double},
    {"fEKei", 297, 8, E::Double},
    {"fEGen", 305, 8, E::Double},
    {"fEKei1", 313, 8, E::Double},
    {"fEGen1", 321, 8, E::Double},
    {"fEKei2", 329, 8, E::Double},
    {"fEGen2", 337, 8, E::Double},
    {"fBikou", 345, 30, E::Text},
    {"fRitsu1", 375, 2, E::Int16},
    {"fRitsu2", 377, 2, E::Int16},
    {"fKake1", 379, 1, E::Int8},
    {"fTanStr", 380, 12, E::Text},
    {"fKinStr", 392, 12, E::Text},
    {"fHikCD", 404, 2, E::Int16},
    {"fHatCD", 406, 2, E::Int16},
    {"fSouTan", 408, 8, E::Double},
    {"fSouKin", 416, 8, E::Double},
    {"fDate", 424, 8, E::Double, kZeroIsEmpty},
    {"fMKake3", 432, 8, E::Double},
    {"fMKake4", 440, 8, E::Double},
    {"fMKake5", 448, 8, E::Double},
    {"fTiiki", 456, 20, E::Text},
    {"fHokyu", 476, 8, E::Double},
};
// fMei starts at 76 and is 80 bytes wide, so it ends here; fields at this offset or later follow
// the name and are the ones generation 4 moves.
constexpr int kNameEndOfGeneration5 = 156;
// The first 41 kLine entries, fKouNo through fSouKin, form generation 4's line layout before the
// name width is changed.
constexpr int kLineFieldsOfGeneration4 = 41; // up to fSouKin
// Generation 4's fMei width; against generation 5's 80 bytes it gives the 16-byte shift.
constexpr int kGeneration4NameWidth = 64;

// Generation 5, kind 4, slot i; generation 4 ends after fTSouKin, generations 1 to 3 after fPNo.
constexpr RecordField kWorkItem[] = {
    {"fKouNo", 1, 2, E::Int16, false, 2},
    {"fFLG", 5, 1, E::Int8, false, 1},
    {"fOKouNo", 7, 2, E::Int16, false, 2},
    {"fTKin", 11, 8, E::Double, false, 8},
    {"fTGen", 27, 8, E::Double, false, 8},
    {"fTZai", 43, 8, E::Double, false, 8},
    {"fTZGen", 59, 8, E::Double, false, 8},
    {"fTRou", 75, 8, E::Double, false, 8},
    {"fTRGen", 91, 8, E::Double, false, 8},
    {"fTKei", 107, 8, E::Double, false, 8},
    {"fTKGen", 123, 8, E::Double, false, 8},
    {"fTEKei", 139, 8, E::Double, false, 8},
    {"fTEGen", 155, 8, E::Double, false, 8},
    {"fTEKei1", 171, 8, E::Double, false, 8},
    {"fTEGen1", 187, 8, E::Double, false, 8},
    {"fTEKei2", 203, 8, E::Double, false, 8},
    {"fTEGen2", 219, 8, E::Double, false, 8},
    {"fTKake1", 235, 8, E::Double, false, 8},
    {"fTKake2", 251, 8, E::Double, false, 8},
    {"fTZei", 267, 8, E::Double, false, 8},
    {"fPNo", 283, 2, E::Int16, false, 2},
    {"fRouTan", 287, 8, E::Double, false, 8},
    {"fRouGen", 303, 8, E::Double, false, 8},
    {"fLayout", 319, 2, E::Int16, false, 2},
    {"fTSouKin", 323, 8, E::Double, false, 8},
    {"fTNyukin", 339, 8, E::Double, false, 8},
    {"fTKakeF1", 355, 8, E::Double, false, 8},
    {"fTKakeF2", 371, 8, E::Double, false, 8},
};
// Each kWorkItem entry's last value is the step to the same field of the next slot, equal to its
// width: with two slots, fTKin fills 11 to 18 for slot 0 and 19 to 26 for slot 1, so fTGen starts
// at 27. Generation 4 takes the first 25 entries, ending at fTSouKin.
constexpr int kWorkItemFieldsOfGeneration4 = 25; // up to fTSouKin
// Generation 3 takes the first 21 entries, ending at fPNo, so fRouTan, fRouGen, fLayout and the
// later totals are absent.
constexpr int kWorkItemFieldsOfGeneration3 = 21; // up to fPNo

// Generation 5, kind 5: Q7Grid rows with their layout number; colours are not taken.
constexpr RecordField kGridLayoutRow[] = {
    {"fPHyo", 1, 1, E::Int8, false, 1},
    {"fFldName", 18, 8, E::Text, false, 8},
    {"fWidth", 154, 2, E::Int16, false, 2},
    {"fRead", 188, 1, E::Bool, false, 1},
    {"fTAlign", 341, 1, E::UInt8, false, 1},
};

// Generations 1 to 4, kind 5: columns of the editor's detail grid, held as Q7Grid fields.
constexpr RecordField kDetailColumn[] = {
    {"fFldName", 1, 8, E::Text, false, 8},
    {"fWidth", 137, 2, E::Int16, false, 2},
    {"fRead", 171, 1, E::Bool, false, 1},
    {"fCColor", 188, 4, E::Int32, false, 4},
    {"fFColor", 256, 4, E::Int32, false, 4},
    {"fTAlign", 324, 1, E::UInt8, false, 1},
};

// Generations 1 to 3, kind 0: kind 0 of generation 5 up to fSyaCD.
constexpr int kHeader1FieldsOfGeneration3 = 24;

// Generations 1 to 3, kind 1.
constexpr RecordField kLegacyHeader2[] = {
    {"fHyodai", 1, 14, E::Text},
    {"fJyuKu", 15, 1, E::Code8},
    {"fZSyori", 16, 1, E::Code8, kZeroIsEmpty},
    {"fZRitsu", 17, 2, E::Int16},
    {"fZHasu", 19, 1, E::Code8},
    {"fPPat1", 20, 32, E::Text},
    {"fPPat2", 52, 32, E::Text},
    {"fPPat3", 84, 32, E::Text},
    {"fPPat4", 116, 32, E::Text},
    {"fPPat5", 148, 32, E::Text},
    {"fPPat6", 180, 32, E::Text},
    {"fJyo2", 212, 10, E::Text},
    {"fJyo3", 222, 10, E::Text},
    {"fJyo4", 232, 10, E::Text},
    {"fKigen", 242, 64, E::Text},
    {"fRoumu1", 306, 8, E::NumText},
    {"fRoumu2", 314, 8, E::NumText},
    {"fRoumu3", 322, 8, E::NumText},
    {"fRoumu4", 330, 8, E::NumText},
    {"fRoumu5", 338, 8, E::NumText},
};

// Generations 1 to 3, kind 2.
constexpr RecordField kLegacyHeader3[] = {
    {"fKeiCD", 1, 1, E::Code8, kZeroIsEmpty},
    {"fKeisyo", 2, 6, E::Text},
    {"fKeiKu", 8, 1, E::Code8},
    {"fBikou", 9, 64, E::Text},
    {"fMemo", 73, 64, E::Text},
    {"fSeiMei", 137, 42, E::Text},
    {"fKin", 179, 8, E::Currency},
    {"fGenka", 187, 8, E::Currency},
    {"fZai", 195, 8, E::Double},
    {"fZGen", 203, 8, E::Double},
    {"fRKin", 211, 8, E::Double},
    {"fRGen", 219, 8, E::Double},
    {"fKKin", 227, 8, E::Double},
    {"fKGen", 235, 8, E::Double},
    {"fTa0Kin", 243, 8, E::Double},
    {"fTa0Gen", 251, 8, E::Double},
    {"fTa1Kin", 259, 8, E::Double},
    {"fTa1Gen", 267, 8, E::Double},
    {"fTa2Kin", 275, 8, E::Double},
    {"fTa2Gen", 283, 8, E::Double},
    {"fZei", 291, 8, E::Double},
    {"fBuKin", 299, 8, E::Double},
    {"fBuGen", 307, 8, E::Double},
    {"fID", 315, 10, E::Text},
    {"fPPatNo", 327, 1, E::Char},
    {"fZPatNo", 328, 1, E::Char},
    {"fGPatNo", 329, 1, E::Char},
};

// Generations 1 to 3, kind 3.
constexpr RecordField kLegacyLine[] = {
    {"fKouNo", 1, 2, E::Int16},
    {"fGyoNo", 3, 2, E::Int16},
    {"fHinCD", 5, 4, E::CodeText},
    {"fGyoKu", 9, 1, E::Int8},
    {"fHinsyu", 10, 2, E::Int16},
    {"fHinban", 12, 16, E::Text},
    {"fMei", 28, 64, E::Text},
    {"fMSu", 92, 8, E::NumText},
    {"fGSu", 100, 8, E::NumText},
    {"fTani", 108, 5, E::Text},
    {"fKake", 113, 8, E::Double},
    {"fMTan", 121, 8, E::NumText},
    {"fMasTan", 129, 8, E::Double},
    {"fMGen", 137, 8, E::NumText},
    {"fMasGen", 145, 8, E::Double},
    {"fMKake1", 153, 8, E::Double},
    {"fMKake2", 161, 8, E::Double},
    {"fKin", 169, 8, E::NumText},
    {"fGen", 177, 8, E::Double},
    {"fZai", 185, 8, E::Double},
    {"fZGen", 193, 8, E::Double},
    {"fRoumu", 201, 8, E::Double},
    {"fRGen", 209, 8, E::Double},
    {"fKeihi", 217, 8, E::Double},
    {"fKGen", 225, 8, E::Double},
    {"fEKei", 233, 8, E::Double},
    {"fEGen", 241, 8, E::Double},
    {"fEKei1", 249, 8, E::Double},
    {"fEGen1", 257, 8, E::Double},
    {"fEKei2", 265, 8, E::Double},
    {"fEGen2", 273, 8, E::Double},
    {"fBikou", 281, 30, E::Text},
    {"fRitsu1", 311, 2, E::Int16},
    {"fRitsu2", 313, 2, E::Int16},
    {"fKake1", 315, 1, E::Int8},
    {"fTanStr", 316, 12, E::Text},
    {"fKinStr", 328, 12, E::Text},
    {"fHikCD", 340, 2, E::Int16},
    {"fHatCD", 342, 2, E::Int16},
};

/// Generation 4's line fields: generation 5's up to fSouKin, fMei 64 bytes wide and every
/// field after it 16 bytes earlier.
std::vector<RecordField> generation4LineFields()
{
    // Copies generation 5's prefix so widths and offsets can be edited; kLine itself stays as
    // generation 5 uses it.
    std::vector<RecordField> fields(
        std::begin(kLine), std::begin(kLine) + kLineFieldsOfGeneration4);
    // 16 bytes, since 80 is fMei's width in kLine.
    constexpr int shift = 80 - kGeneration4NameWidth;
    // fMei keeps offset 76 and only narrows; each field at 156 or later moves back, e.g. fMSu from
    // 156 to 140 and fSouKin from 416 to 400, so generation 4's line fields end at byte 407.
    // Fields before fMei are left as they are.
    for (RecordField& field : fields) {
        if (std::string_view(field.name) == "fMei")
            field.width = kGeneration4NameWidth;
        else if (field.offset >= kNameEndOfGeneration5)
            field.offset -= shift;
    }
    return fields;
}

// Detail-grid column names generation 4 has no place for: the three kLine fields that come after
// fSouKin.
constexpr const char* kColumnsGeneration4Lacks[] = {"fDate", "fTiiki", "fHokyu"};
// Generation 3's list adds fSouTan and fSouKin, which kLegacyLine stops before, and fURL and
// fImage to generation 4's three names.
constexpr const char* kColumnsGeneration3Lacks[]
    = {"fURL", "fImage", "fSouTan", "fSouKin", "fDate", "fTiiki", "fHokyu"};

} // namespace

// Returns generation 5's layout, built on the first call, using every table above in full and
// leaving no column out. Its grid slots follow kGridLayoutRow, where the 17 slots of each field
// lie side by side: fPHyo fills 1 to 17, fFldName's 17 × 8 bytes run from 18 to 153, fWidth and
// fRead follow, and bytes 205 to 340 are skipped before fTAlign at 341.
const GenerationLayout& generation5()
{
    // 586 bytes: kHeader3's last field, fPPat10, occupies 554 to 585, the record's last byte.
    static const GenerationLayout layout{
        .generation = 5,
        .recordSize = 586,
        .fileVersion = kGeneration5Version,
        .versionOffset = 453,
        .header1 = kHeader1,
        .header2 = kHeader2,
        .header3 = kHeader3,
        .line = kLine,
        .workItem = kWorkItem,
        .workItemSlots = 2,
        .gridSlot = kGridLayoutRow,
        .gridSlots = 17,
        .grid = GridRecords::LayoutRows,
        .memoReadWidth = 459,
        .longTextsAndObjects = true,
        .skipsPaymentLines = false,
        .roundsRatesOnReading = false,
        .limitsTaxMode = false,
        .leftOutColumns = {},
    };
    return layout;
}

// Builds generation 4 from generation 5's tables: headers 1 and 3 whole, header 2 and work items
// as prefixes, lines from the shifted copy. Grid slots take kDetailColumn's form, 17 slots per
// field side by side: fFldName fills 1 to 136, fWidth 137 to 170, and fTAlign 324 to 340.
const GenerationLayout& generation4()
{
    // Static and declared before layout, so the line fields exist when layout is built and live as
    // long as it does.
    static const std::vector<RecordField> line = generation4LineFields();
    // Differs from generation 5 in skipsPaymentLines, the DetailColumns grid form and the three
    // left-out columns.
    static const GenerationLayout layout{
        .generation = 4,
        .recordSize = 586,
        .fileVersion = kGeneration4Version,
        .versionOffset = 453,
        .header1 = kHeader1,
        .header2 = std::span(kHeader2).first(kHeader2FieldsOfGeneration4),
        .header3 = kHeader3,
        .line = line,
        .workItem = std::span(kWorkItem).first(kWorkItemFieldsOfGeneration4),
        .workItemSlots = 2,
        .gridSlot = kDetailColumn,
        .gridSlots = 17,
        .grid = GridRecords::DetailColumns,
        .memoReadWidth = 459,
        .longTextsAndObjects = true,
        .skipsPaymentLines = true,
        .roundsRatesOnReading = false,
        .limitsTaxMode = false,
        .leftOutColumns = kColumnsGeneration4Lacks,
    };
    return layout;
}

// Generation 3 uses the legacy header 2, header 3 and line tables, kHeader1 cut after fSyaCD and
// the first 21 work-item fields. It is the only layout here that sets roundsRatesOnReading and
// limitsTaxMode and clears longTextsAndObjects.
const GenerationLayout& generation3()
{
    // 346 bytes: kLegacyHeader2 ends with fRoumu5 at 338 to 345.
    static const GenerationLayout layout{
        .generation = 3,
        .recordSize = 346,
        .fileVersion = kGeneration3Version,
        .versionOffset = 325,
        .header1 = std::span(kHeader1).first(kHeader1FieldsOfGeneration3),
        .header2 = kLegacyHeader2,
        .header3 = kLegacyHeader3,
        .line = kLegacyLine,
        .workItem = std::span(kWorkItem).first(kWorkItemFieldsOfGeneration3),
        .workItemSlots = 2,
        .gridSlot = kDetailColumn,
        .gridSlots = 17,
        .grid = GridRecords::DetailColumns,
        .memoReadWidth = 345,
        .longTextsAndObjects = false,
        .skipsPaymentLines = true,
        .roundsRatesOnReading = true,
        .limitsTaxMode = true,
        .leftOutColumns = kColumnsGeneration3Lacks,
    };
    return layout;
}

// Looks only at the suffix, ignoring case: "EST.QI5" and "a.qi5" both give generation 5. No file
// content is read.
const GenerationLayout& layoutForFile(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".qi5"), Qt::CaseInsensitive))
        return generation5();
    if (fileName.endsWith(QLatin1String(".qi4"), Qt::CaseInsensitive))
        return generation4();
    // Every other name, including an empty one or an unknown suffix, falls back to generation 3.
    return generation3();
}

// Splits the names layoutForFile sends to generation 3: .rov and .qia, in any case, count as
// generation 2 and all others as 3. It never checks .qi4 or .qi5, so those names also give 3, and
// 1 is never returned.
int legacyGenerationOf(const QString& fileName)
{
    const bool older = fileName.endsWith(QLatin1String(".rov"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".qia"), Qt::CaseInsensitive);
    return older ? 2 : 3;
}

} // namespace rova::estimate_files::old
