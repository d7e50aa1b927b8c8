#include "formats/recordlayoutold.h"

#include "formats/recordlayoutv6.h"

#include <vector>

namespace rova::formats::old {

namespace {

using E = FieldEncoding;
constexpr bool kZeroIsEmpty = true;

// Generation 5 lays out kinds 0 to 3 as the current generation does, without the fields the
// current generation added at the end of kinds 0, 1 and 3.
constexpr std::size_t kHeader1FieldsOfGeneration5 = 29; // up to fTYubin
constexpr std::size_t kHeader2FieldsOfGeneration5 = 41; // up to fBuGen2
constexpr std::size_t kLineFieldsOfGeneration5 = 47; // up to fHokyu

// Generation 5, kind 0 (generation 4 alike; generations 1 to 3 end after fSyaCD).
std::span<const RecordField> header1()
{
    return v6::header1Fields().first(kHeader1FieldsOfGeneration5);
}

// Generation 5, kind 1; generation 4 ends after fSouKin.
std::span<const RecordField> header2()
{
    return v6::header2Fields().first(kHeader2FieldsOfGeneration5);
}
constexpr int kHeader2FieldsOfGeneration4 = 33; // up to fSouKin

// Generations 4 and 5, kind 2.
std::span<const RecordField> header3()
{
    return v6::header3Fields();
}

// Generation 5, kind 3. Generation 4 keeps fMei in 64 bytes, moves every later field 16 bytes
// earlier and ends after fSouKin.
std::span<const RecordField> line()
{
    return v6::lineFields().first(kLineFieldsOfGeneration5);
}
constexpr int kNameEndOfGeneration5 = 156;
constexpr int kLineFieldsOfGeneration4 = 41; // up to fSouKin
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
constexpr int kWorkItemFieldsOfGeneration4 = 25; // up to fTSouKin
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
    const std::span<const RecordField> generation5 = line().first(kLineFieldsOfGeneration4);
    std::vector<RecordField> fields(generation5.begin(), generation5.end());
    constexpr int shift = 80 - kGeneration4NameWidth;
    for (RecordField& field : fields) {
        if (std::string_view(field.name) == "fMei")
            field.width = kGeneration4NameWidth;
        else if (field.offset >= kNameEndOfGeneration5)
            field.offset -= shift;
    }
    return fields;
}

constexpr const char* kColumnsGeneration4Lacks[] = {"fDate", "fTiiki", "fHokyu"};
constexpr const char* kColumnsGeneration3Lacks[]
    = {"fURL", "fImage", "fSouTan", "fSouKin", "fDate", "fTiiki", "fHokyu"};

} // namespace

const GenerationLayout& generation5()
{
    static const GenerationLayout layout{
        .generation = 5,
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

const GenerationLayout& generation4()
{
    static const std::vector<RecordField> line = generation4LineFields();
    static const GenerationLayout layout{
        .generation = 4,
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
        .longTextsAndObjects = true,
        .skipsPaymentLines = true,
        .roundsRatesOnReading = false,
        .limitsTaxMode = false,
        .leftOutColumns = kColumnsGeneration4Lacks,
    };
    return layout;
}

const GenerationLayout& generation3()
{
    static const GenerationLayout layout{
        .generation = 3,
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
        .longTextsAndObjects = false,
        .skipsPaymentLines = true,
        .roundsRatesOnReading = true,
        .limitsTaxMode = true,
        .leftOutColumns = kColumnsGeneration3Lacks,
    };
    return layout;
}

std::span<const RecordField> detailColumnFields()
{
    return kDetailColumn;
}

const GenerationLayout& layoutForFile(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".qi5"), Qt::CaseInsensitive))
        return generation5();
    if (fileName.endsWith(QLatin1String(".qi4"), Qt::CaseInsensitive))
        return generation4();
    return generation3();
}

int legacyGenerationOf(const QString& fileName)
{
    const bool older = fileName.endsWith(QLatin1String(".rov"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".qia"), Qt::CaseInsensitive);
    return older ? 2 : 3;
}

} // namespace rova::formats::old
