/*
 * Builds the record layouts of the three sibling estimate formats, .qt2, .qt1 and .ql1, as
 * GenerationLayout values. The field tables are constant arrays, and the parts shared with the
 * current generation are cut from its tables by end offset with fieldsBefore. siblingLayout
 * supplies the settings the three formats share. Each accessor builds its layout once, in a
 * function-local static on first call, and returns the same reference afterwards. The vectors its
 * spans point into are statics as well, so they live as long as the program.
 */
#include "formats/siblinglayout.h"
#include "model/schema/fieldnames.h"

#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"

#include <cstring>

namespace rova::formats::sibling {

namespace {

using E = FieldEncoding;

/// The current generation's fields that end at or before `end`.
std::vector<RecordField> fieldsBefore(std::span<const RecordField> fields, int end)
{
    // A field is kept only when it ends at or before end, and order is kept. With end 328, a field
    // at 320 of width 8 stays, while one at 325 of width 8 is dropped.
    std::vector<RecordField> result;
    for (const RecordField& field : fields) {
        if (field.offset + field.width <= end)
            result.push_back(field);
    }
    return result;
}

std::vector<RecordField> siblingHeader1()
{
    // Bytes 328 and 329 belong to no field, because the encoder writes its two-byte format mark at
    // offset 328; the sibling fields resume at 330.
    std::vector<RecordField> fields = fieldsBefore(v6::generation6().header1, 328);
    fields.insert(fields.end(),
        {
            {fld::fSyaCD, 330, 2, E::Int16},
            {fld::fTAdd1, 333, 64, E::Text},
            {fld::fTAdd2, 397, 64, E::Text},
            {fld::fTTel1, 461, 15, E::Text},
            {fld::fTTel2, 476, 15, E::Text},
            {fld::fTYubin, 491, 8, E::Text},
        });
    return fields;
}

// Part 3 offsets start at 1. Bytes 357 and 358, between the ID and the pattern numbers, belong to
// no field.
constexpr RecordField kHeader3[] = {
    {fld::fKeiCD, 1, 1, E::Code8},
    {fld::fKeisyo, 2, 6, E::Text},
    {fld::fKeiKu, 8, 1, E::Code8},
    {fld::fBikou, 9, 64, E::Text},
    {fld::fMemo, 73, 64, E::Text},
    {fld::fSeiMei, 137, 42, E::Text},
    {fld::fGaiyo, 179, 64, E::Text},
    {fld::fHarai, 243, 64, E::Text},
    {fld::fKin, 307, 8, E::Currency},
    {fld::fGenka, 315, 8, E::Currency},
    {fld::fZei, 323, 8, E::Double},
    {fld::fBuKin, 331, 8, E::Double},
    {fld::fBuGen, 339, 8, E::Double},
    {fld::fID, 347, 10, E::Text},
    {fld::fPPatNo, 359, 1, E::Char},
    {fld::fZPatNo, 360, 1, E::Char},
    {fld::fGPatNo, 361, 1, E::Char},
};

/// ペルカ's header part 3 has no cost ratios (their bytes stay 0).
std::vector<RecordField> ql1Header3()
{
    std::vector<RecordField> fields;
    for (const RecordField& field : kHeader3) {
        // Fields are matched by name with strcmp because the names are C strings; every other
        // field keeps its place.
        if (std::strcmp(field.name, fld::fBuKin) != 0 && std::strcmp(field.name, fld::fBuGen) != 0)
            fields.push_back(field);
    }
    return fields;
}

// ノルヴィ V2 and ノルヴィ lines; the code is written apart (item or work-item reference).
constexpr RecordField kQtLine[] = {
    {fld::fKouNo, 1, 4, E::Int32},
    {fld::fGyoNo, 5, 2, E::Int16},
    {fld::fGyoKu, 11, 1, E::Int8},
    {fld::fHinsyu, 12, 2, E::Int16},
    {fld::fHinban, 14, 32, E::Text},
    {fld::fMei, 46, 64, E::Text},
    {fld::fMSu, 110, 8, E::NumText},
    {fld::fGSu, 118, 8, E::NumText},
    {fld::fTani, 126, 5, E::Text},
    {fld::fKake, 131, 8, E::Double},
    {fld::fMTan, 139, 8, E::NumText},
    {fld::fMasTan, 147, 8, E::Double},
    {fld::fMGen, 155, 8, E::NumText},
    {fld::fMasGen, 163, 8, E::Double},
    {fld::fMKake1, 171, 8, E::Double},
    {fld::fMKake2, 179, 8, E::Double},
    {fld::fKin, 187, 8, E::NumText},
    {fld::fGen, 195, 8, E::Double},
    {fld::fBikou, 203, 30, E::Text},
    {fld::fRitsu1, 233, 2, E::Int16},
    {fld::fRitsu2, 235, 2, E::Int16},
    {fld::fKake1, 237, 1, E::Int8},
    {fld::fTanStr, 238, 12, E::Text},
    {fld::fKinStr, 250, 12, E::Text},
    {fld::fHikCD, 262, 2, E::Int16},
    {fld::fHatCD, 264, 2, E::Int16},
    {fld::fKaMei0, 421, 30, E::Text},
    // ノルヴィ V2 from here
    {fld::fMKake3, 299, 8, E::Double},
    {fld::fMKake4, 307, 8, E::Double},
    {fld::fHokyu, 507, 8, E::Double},
    {fld::fSouTan, 515, 8, E::Double},
    {fld::fSouKin, 523, 8, E::Double},
    {fld::fMKake5, 531, 8, E::Double},
};
// The first 27 entries of kQtLine, fKouNo through fKaMei0, are shared by both formats, so this
// count must follow any entry added or moved above the marker comment. Bytes 7 to 10 of every line
// are left for the four-byte code at itemCodeOffset 7.
constexpr int kQtLineCommonFields = 27;
// The .qt1 line appends only this field after the shared ones. It ends at 506 + 8 = 514, which is
// the .qt1 record size.
constexpr RecordField kQt1Line[] = {
    // ノルヴィ keeps fHokyu one byte before ノルヴィ V2 does.
    {fld::fHokyu, 506, 8, E::Double},
};

std::vector<RecordField> qt1Line()
{
    std::vector<RecordField> fields(kQtLine, kQtLine + kQtLineCommonFields);
    fields.insert(fields.end(), std::begin(kQt1Line), std::end(kQt1Line));
    return fields;
}

// .ql1 lines have a 64-byte part number and shifted offsets. Bytes 7 to 10 stay free for the item
// code, and 419 for the work-item reference set in ql1.
constexpr RecordField kQlLine[] = {
    {fld::fKouNo, 1, 4, E::Int32},
    {fld::fGyoNo, 5, 2, E::Int16},
    {fld::fGyoKu, 11, 1, E::Int8},
    {fld::fHinsyu, 12, 2, E::Int16},
    {fld::fHinban, 14, 64, E::Text},
    {fld::fMei, 78, 64, E::Text},
    {fld::fMSu, 142, 8, E::NumText},
    {fld::fGSu, 150, 8, E::NumText},
    {fld::fTani, 158, 5, E::Text},
    {fld::fMTan, 171, 8, E::NumText},
    {fld::fMasTan, 179, 8, E::Double},
    {fld::fMGen, 187, 8, E::NumText},
    {fld::fMasGen, 195, 8, E::Double},
    {fld::fKin, 219, 8, E::NumText},
    {fld::fGen, 227, 8, E::Double},
    {fld::fBikou, 235, 30, E::Text},
    {fld::fRitsu1, 265, 2, E::Int16},
    {fld::fRitsu2, 267, 2, E::Int16},
    {fld::fTanStr, 270, 12, E::Text},
    {fld::fKinStr, 282, 12, E::Text},
    {fld::fHikCD, 294, 2, E::Int16},
    {fld::fHatCD, 296, 2, E::Int16},
};

constexpr RecordField kQtWorkItem[] = {
    {fld::fKouNo, 1, 4, E::Int32, false, 4},
    {fld::fFLG, 9, 1, E::Int8, false, 1},
    {fld::fOKouNo, 11, 2, E::Int16, false, 2},
    {fld::fTKin, 15, 8, E::Double, false, 8},
    {fld::fTGen, 31, 8, E::Double, false, 8},
    {fld::fTKake1, 47, 8, E::Double, false, 8},
    {fld::fTKake2, 63, 8, E::Double, false, 8},
    {fld::fTZei, 79, 8, E::Double, false, 8},
    {fld::fPNo, 95, 2, E::Int16, false, 2},
    // ノルヴィ V2 from here
    {fld::fLayout, 133, 2, E::Int16, false, 2},
    {fld::fTSouKin, 137, 8, E::Double, false, 8},
};
// qt1 takes this many entries from the start of kQtWorkItem, so the nine fields up to fPNo must
// stay first.
constexpr int kQt1WorkItemFields = 9;

constexpr RecordField kQlWorkItem[] = {
    {fld::fKouNo, 1, 4, E::Int32, false, 4},
    {fld::fFLG, 17, 1, E::Int8, false, 1},
    {fld::fOKouNo, 21, 4, E::Int32, false, 4},
    {fld::fTKin, 37, 8, E::Double, false, 8},
    {fld::fTGen, 69, 8, E::Double, false, 8},
    {fld::fTZei, 165, 8, E::Double, false, 8},
    {fld::fPNo, 197, 2, E::Int16, false, 2},
};

constexpr RecordField kQlGrid[] = {
    {fld::fFldName, 1, 8, E::Text, false, 8},
    {fld::fWidth, 161, 2, E::Int16, false, 2},
    {fld::fRead, 201, 1, E::Bool, false, 1},
    {fld::fCColor, 221, 4, E::Int32, false, 4},
    {fld::fFColor, 301, 4, E::Int32, false, 4},
    {fld::fTAlign, 381, 1, E::UInt8, false, 1},
};

// Columns of class amounts and of fields the sibling grids do not have.
constexpr const char* kQt2LeftOut[] = {fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi,
    fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2,
    fld::fHokyu, fld::fDate, fld::fTiiki};
// The .qt1 list is the .qt2 list plus the URL, picture and total fields. The .ql1 list below also
// adds fKake, which its line layout lacks too.
constexpr const char* kQt1LeftOut[] = {fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi,
    fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2,
    fld::fHokyu, fld::fDate, fld::fTiiki, fld::fURL, fld::fImage, fld::fSouTan, fld::fSouKin};
constexpr const char* kQl1LeftOut[]
    = {fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi, fld::fKGen, fld::fEKei,
        fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2, fld::fHokyu, fld::fDate,
        fld::fTiiki, fld::fURL, fld::fImage, fld::fSouTan, fld::fSouKin, fld::fKake};

/// ノルヴィ V2 looks for the report files of its own product first.
constexpr const char* kQt2ReportExtensions[] = {".rp3", ".rp1", ".rp5", ".rp4", ".rp2", ".vrp"};

/// What the three formats share: record kinds, a detail grid, payment lines left out.
GenerationLayout siblingLayout()
{
    // Fields not named here keep their defaults from GenerationLayout.
    return {
        .generation = 0,
        .grid = GridRecords::DetailColumns,
        .longTextKind = kLongTextKind,
        .chunkKind = kChunkKind,
        .skipsPaymentLines = true,
    };
}

const std::vector<RecordField>& header1()
{
    // Built once and shared by all three layouts.
    static const std::vector<RecordField> fields = siblingHeader1();
    return fields;
}

} // namespace

const GenerationLayout& qt2()
{
    // Each format cuts the current generation's part 2 at a different end: 384 here, 366 for .qt1
    // and 326 for .ql1.
    static const std::vector<RecordField> header2 = fieldsBefore(v6::generation6().header2, 384);
    static const GenerationLayout layout = [] {
        GenerationLayout qt2 = siblingLayout();
        qt2.extension = ".qt2";
        // The last .qt2 line field, fMKake5 at 531 with width 8, ends exactly at this record size.
        qt2.recordSize = 539;
        qt2.header1Mark = 200;
        qt2.header1 = header1();
        qt2.header2 = header2;
        qt2.header3 = kHeader3;
        qt2.line = kQtLine;
        qt2.itemCodeOffset = 7;
        qt2.subItemCodeOffset = 387;
        qt2.workItem = kQtWorkItem;
        qt2.workItemSlots = 2;
        qt2.gridSlot = old::detailColumnFields();
        qt2.gridSlots = 17;
        qt2.memoSliceSize = 344;
        // Only .qt2 turns on long texts and objects and the report list; the other two layouts
        // leave these at their defaults.
        qt2.longTextsAndObjects = true;
        qt2.writesReportList = true;
        qt2.leftOutColumns = kQt2LeftOut;
        qt2.reportExtensions = kQt2ReportExtensions;
        return qt2;
    }();
    return layout;
}

const GenerationLayout& qt1()
{
    static const std::vector<RecordField> header2 = fieldsBefore(v6::generation6().header2, 366);
    static const std::vector<RecordField> line = qt1Line();
    static const GenerationLayout layout = [] {
        GenerationLayout qt1 = siblingLayout();
        qt1.extension = ".qt1";
        qt1.recordSize = 514;
        qt1.header1Mark = 100;
        qt1.header1 = header1();
        qt1.header2 = header2;
        qt1.header3 = kHeader3;
        // line is a static vector, so the span still points at live storage after this lambda
        // returns.
        qt1.line = line;
        qt1.itemCodeOffset = 7;
        qt1.subItemCodeOffset = 387;
        // Only the first nine work-item fields, ending with fPNo, are kept.
        qt1.workItem = std::span(kQtWorkItem, kQt1WorkItemFields);
        qt1.workItemSlots = 2;
        qt1.gridSlot = old::detailColumnFields();
        qt1.gridSlots = 17;
        qt1.memoSliceSize = 344;
        // .qt1 and .ql1 both take the tax-mode limit from the header value; .qt2 sets no limit.
        qt1.taxModeLimit = TaxModeLimit::HeaderValue;
        qt1.leftOutColumns = kQt1LeftOut;
        return qt1;
    }();
    return layout;
}

const GenerationLayout& ql1()
{
    static const std::vector<RecordField> header2 = fieldsBefore(v6::generation6().header2, 326);
    static const std::vector<RecordField> header3 = ql1Header3();
    static const GenerationLayout layout = [] {
        GenerationLayout ql1 = siblingLayout();
        ql1.extension = ".ql1";
        ql1.recordSize = 546;
        ql1.header2Mark = 100;
        ql1.header1 = header1();
        ql1.header2 = header2;
        ql1.header3 = header3;
        ql1.line = kQlLine;
        ql1.itemCodeOffset = 7;
        ql1.subItemCodeOffset = 419;
        ql1.workItem = kQlWorkItem;
        // .ql1 packs four work items per record where the other two formats pack two, and it has
        // 20 grid slots rather than 17.
        ql1.workItemSlots = 4;
        ql1.gridSlot = kQlGrid;
        ql1.gridSlots = 20;
        ql1.memoSliceSize = 450;
        ql1.taxModeLimit = TaxModeLimit::HeaderValue;
        ql1.leftOutColumns = kQl1LeftOut;
        return ql1;
    }();
    return layout;
}

} // namespace rova::formats::sibling
