#include "formats/siblinglayout.h"

#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"

#include <cstring>

namespace rova::formats {

namespace {

using E = FieldEncoding;

/// The current generation's fields that end at or before `end`.
std::vector<RecordField> fieldsBefore(std::span<const RecordField> fields, int end)
{
    std::vector<RecordField> result;
    for (const RecordField& field : fields) {
        if (field.offset + field.width <= end)
            result.push_back(field);
    }
    return result;
}

std::vector<RecordField> siblingHeader1()
{
    std::vector<RecordField> fields = fieldsBefore(v6::header1Fields(), 328);
    fields.insert(fields.end(),
        {
            {"fSyaCD", 330, 2, E::Int16},
            {"fTAdd1", 333, 64, E::Text},
            {"fTAdd2", 397, 64, E::Text},
            {"fTTel1", 461, 15, E::Text},
            {"fTTel2", 476, 15, E::Text},
            {"fTYubin", 491, 8, E::Text},
        });
    return fields;
}

constexpr RecordField kHeader3[] = {
    {"fKeiCD", 1, 1, E::Code8},
    {"fKeisyo", 2, 6, E::Text},
    {"fKeiKu", 8, 1, E::Code8},
    {"fBikou", 9, 64, E::Text},
    {"fMemo", 73, 64, E::Text},
    {"fSeiMei", 137, 42, E::Text},
    {"fGaiyo", 179, 64, E::Text},
    {"fHarai", 243, 64, E::Text},
    {"fKin", 307, 8, E::Currency},
    {"fGenka", 315, 8, E::Currency},
    {"fZei", 323, 8, E::Double},
    {"fBuKin", 331, 8, E::Double},
    {"fBuGen", 339, 8, E::Double},
    {"fID", 347, 10, E::Text},
    {"fPPatNo", 359, 1, E::Char},
    {"fZPatNo", 360, 1, E::Char},
    {"fGPatNo", 361, 1, E::Char},
};

/// ペルカ's header part 3 has no cost ratios (their bytes stay 0).
std::vector<RecordField> ql1Header3()
{
    std::vector<RecordField> fields;
    for (const RecordField& field : kHeader3) {
        if (std::strcmp(field.name, "fBuKin") != 0 && std::strcmp(field.name, "fBuGen") != 0)
            fields.push_back(field);
    }
    return fields;
}

// ノルヴィ V2 and ノルヴィ lines; the code is written apart (item or work-item reference).
constexpr RecordField kQtLine[] = {
    {"fKouNo", 1, 4, E::Int32},
    {"fGyoNo", 5, 2, E::Int16},
    {"fGyoKu", 11, 1, E::Int8},
    {"fHinsyu", 12, 2, E::Int16},
    {"fHinban", 14, 32, E::Text},
    {"fMei", 46, 64, E::Text},
    {"fMSu", 110, 8, E::NumText},
    {"fGSu", 118, 8, E::NumText},
    {"fTani", 126, 5, E::Text},
    {"fKake", 131, 8, E::Double},
    {"fMTan", 139, 8, E::NumText},
    {"fMasTan", 147, 8, E::Double},
    {"fMGen", 155, 8, E::NumText},
    {"fMasGen", 163, 8, E::Double},
    {"fMKake1", 171, 8, E::Double},
    {"fMKake2", 179, 8, E::Double},
    {"fKin", 187, 8, E::NumText},
    {"fGen", 195, 8, E::Double},
    {"fBikou", 203, 30, E::Text},
    {"fRitsu1", 233, 2, E::Int16},
    {"fRitsu2", 235, 2, E::Int16},
    {"fKake1", 237, 1, E::Int8},
    {"fTanStr", 238, 12, E::Text},
    {"fKinStr", 250, 12, E::Text},
    {"fHikCD", 262, 2, E::Int16},
    {"fHatCD", 264, 2, E::Int16},
    {"fKaMei0", 421, 30, E::Text},
    // ノルヴィ V2 from here
    {"fMKake3", 299, 8, E::Double},
    {"fMKake4", 307, 8, E::Double},
    {"fHokyu", 507, 8, E::Double},
    {"fSouTan", 515, 8, E::Double},
    {"fSouKin", 523, 8, E::Double},
    {"fMKake5", 531, 8, E::Double},
};
constexpr int kQtLineCommonFields = 27;
constexpr RecordField kQt1Line[] = {
    // ノルヴィ keeps fHokyu one byte before ノルヴィ V2 does.
    {"fHokyu", 506, 8, E::Double},
};

std::vector<RecordField> qt1Line()
{
    std::vector<RecordField> fields(kQtLine, kQtLine + kQtLineCommonFields);
    fields.insert(fields.end(), std::begin(kQt1Line), std::end(kQt1Line));
    return fields;
}

constexpr RecordField kQlLine[] = {
    {"fKouNo", 1, 4, E::Int32},
    {"fGyoNo", 5, 2, E::Int16},
    {"fGyoKu", 11, 1, E::Int8},
    {"fHinsyu", 12, 2, E::Int16},
    {"fHinban", 14, 64, E::Text},
    {"fMei", 78, 64, E::Text},
    {"fMSu", 142, 8, E::NumText},
    {"fGSu", 150, 8, E::NumText},
    {"fTani", 158, 5, E::Text},
    {"fMTan", 171, 8, E::NumText},
    {"fMasTan", 179, 8, E::Double},
    {"fMGen", 187, 8, E::NumText},
    {"fMasGen", 195, 8, E::Double},
    {"fKin", 219, 8, E::NumText},
    {"fGen", 227, 8, E::Double},
    {"fBikou", 235, 30, E::Text},
    {"fRitsu1", 265, 2, E::Int16},
    {"fRitsu2", 267, 2, E::Int16},
    {"fTanStr", 270, 12, E::Text},
    {"fKinStr", 282, 12, E::Text},
    {"fHikCD", 294, 2, E::Int16},
    {"fHatCD", 296, 2, E::Int16},
};

constexpr RecordField kQtWorkItem[] = {
    {"fKouNo", 1, 4, E::Int32, false, 4},
    {"fFLG", 9, 1, E::Int8, false, 1},
    {"fOKouNo", 11, 2, E::Int16, false, 2},
    {"fTKin", 15, 8, E::Double, false, 8},
    {"fTGen", 31, 8, E::Double, false, 8},
    {"fTKake1", 47, 8, E::Double, false, 8},
    {"fTKake2", 63, 8, E::Double, false, 8},
    {"fTZei", 79, 8, E::Double, false, 8},
    {"fPNo", 95, 2, E::Int16, false, 2},
    // ノルヴィ V2 from here
    {"fLayout", 133, 2, E::Int16, false, 2},
    {"fTSouKin", 137, 8, E::Double, false, 8},
};
constexpr int kQt1WorkItemFields = 9;

constexpr RecordField kQlWorkItem[] = {
    {"fKouNo", 1, 4, E::Int32, false, 4},
    {"fFLG", 17, 1, E::Int8, false, 1},
    {"fOKouNo", 21, 4, E::Int32, false, 4},
    {"fTKin", 37, 8, E::Double, false, 8},
    {"fTGen", 69, 8, E::Double, false, 8},
    {"fTZei", 165, 8, E::Double, false, 8},
    {"fPNo", 197, 2, E::Int16, false, 2},
};

constexpr RecordField kQlGrid[] = {
    {"fFldName", 1, 8, E::Text, false, 8},
    {"fWidth", 161, 2, E::Int16, false, 2},
    {"fRead", 201, 1, E::Bool, false, 1},
    {"fCColor", 221, 4, E::Int32, false, 4},
    {"fFColor", 301, 4, E::Int32, false, 4},
    {"fTAlign", 381, 1, E::UInt8, false, 1},
};

// Columns of class amounts and of fields the sibling grids do not have.
constexpr const char* kQt2LeftOut[] = {"fZai", "fZGen", "fRoumu", "fRGen", "fKeihi", "fKGen",
    "fEKei", "fEGen", "fEKei1", "fEGen1", "fEKei2", "fEGen2", "fHokyu", "fDate", "fTiiki"};
constexpr const char* kQt1LeftOut[]
    = {"fZai", "fZGen", "fRoumu", "fRGen", "fKeihi", "fKGen", "fEKei", "fEGen", "fEKei1", "fEGen1",
        "fEKei2", "fEGen2", "fHokyu", "fDate", "fTiiki", "fURL", "fImage", "fSouTan", "fSouKin"};
constexpr const char* kQl1LeftOut[] = {"fZai", "fZGen", "fRoumu", "fRGen", "fKeihi", "fKGen",
    "fEKei", "fEGen", "fEKei1", "fEGen1", "fEKei2", "fEGen2", "fHokyu", "fDate", "fTiiki", "fURL",
    "fImage", "fSouTan", "fSouKin", "fKake"};

} // namespace

const SiblingLayout& SiblingLayout::qt2()
{
    static const SiblingLayout layout{".qt2", 539, 200, 0, siblingHeader1(),
        fieldsBefore(v6::header2Fields(), 384), kHeader3, kQtLine, 7, 387, kQtWorkItem, 2,
        old::detailColumnFields(), 17, 344, false, true, kQt2LeftOut};
    return layout;
}

const SiblingLayout& SiblingLayout::qt1()
{
    static const std::vector<RecordField> line = qt1Line();
    static const SiblingLayout layout{".qt1", 514, 100, 0, siblingHeader1(),
        fieldsBefore(v6::header2Fields(), 366), kHeader3, line, 7, 387,
        std::span(kQtWorkItem, kQt1WorkItemFields), 2, old::detailColumnFields(), 17, 344, true,
        false, kQt1LeftOut};
    return layout;
}

const SiblingLayout& SiblingLayout::ql1()
{
    static const std::vector<RecordField> header3 = ql1Header3();
    static const SiblingLayout layout{".ql1", 546, 0, 100, siblingHeader1(),
        fieldsBefore(v6::header2Fields(), 326), header3, kQlLine, 7, 419, kQlWorkItem, 4, kQlGrid,
        20, 450, true, false, kQl1LeftOut};
    return layout;
}

} // namespace rova::formats
