/*
 * Field tables of generation 6's kinds 0 to 5, each a namespace-scope constexpr array whose
 * accessor returns a span over it. Offsets count from byte 0, the kind byte, so fields start at 1.
 * The bytes left between fields are the ones the header's constants place for view state, the
 * snapshot key and the version word. Older layouts take prefixes of these tables, so a field
 * inserted before the end changes what each prefix count covers.
 */
#include "formats/recordlayoutv6.h"
#include "model/schema/fieldnames.h"

namespace rova::formats::v6 {

namespace {

using E = FieldEncoding;
constexpr bool kZeroIsEmpty = true;

// fGrpMei ends at 500 + 64 = 564, kTreeHiddenOffset, and the layout number's two bytes at 565 end
// at 567, where fYusen starts. No field takes bytes 328 and 329, between fPHyo and fSyaCD.
constexpr RecordField kHeader1[] = {
    {fld::fMisNo2, 1, 12, E::Text},
    {fld::fNengo1, 13, 4, E::Text},
    {fld::fYY1, 17, 2, E::Int16},
    {fld::fWa1, 19, 2, E::Int16},
    {fld::fMM1, 21, 1, E::Int8},
    {fld::fDD1, 22, 1, E::Int8},
    {fld::fNengo2, 23, 4, E::Text},
    {fld::fYY2, 27, 2, E::Int16},
    {fld::fWa2, 29, 2, E::Int16},
    {fld::fMM2, 31, 1, E::Int8},
    {fld::fDD2, 32, 1, E::Int8},
    {fld::fTeiCD, 33, 2, E::Num16, kZeroIsEmpty},
    {fld::fTei1, 35, 64, E::Text},
    {fld::fTei2, 99, 64, E::Text},
    {fld::fHKu, 163, 1, E::Code8},
    {fld::fTRitsu, 164, 2, E::Int16},
    {fld::fHasu, 166, 1, E::Int8, kZeroIsEmpty},
    {fld::fJyo1, 167, 10, E::Text},
    {fld::fKMei, 177, 64, E::Text},
    {fld::fKBasyo, 241, 64, E::Text},
    {fld::fTanCD, 305, 2, E::Num16, kZeroIsEmpty},
    {fld::fTMei, 307, 20, E::Text},
    {fld::fPHyo, 327, 1, E::Code8, kZeroIsEmpty},
    {fld::fSyaCD, 330, 2, E::Int16},
    {fld::fTAdd1, 332, 64, E::Text},
    {fld::fTAdd2, 396, 64, E::Text},
    {fld::fTTel1, 460, 15, E::Text},
    {fld::fTTel2, 475, 15, E::Text},
    {fld::fTYubin, 490, 8, E::Text},
    {fld::fGrpCD, 498, 2, E::Int16},
    {fld::fGrpMei, 500, 64, E::Text},
    {fld::fYusen, 567, 1, E::Code8},
};

// fTanKu, the last field, ends at 449 + 1 = 450, kSnapshotKeyOffset, so an undo snapshot's 12-byte
// key fills bytes 450 to 461 without touching any field.
constexpr RecordField kHeader2[] = {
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
    {fld::fJyo5, 242, 10, E::Text},
    {fld::fJyo6, 252, 10, E::Text},
    {fld::fKigen, 262, 64, E::Text},
    {fld::fRoumu1, 326, 8, E::NumText},
    {fld::fRoumu2, 334, 8, E::NumText},
    {fld::fRoumu3, 342, 8, E::NumText},
    {fld::fRoumu4, 350, 8, E::NumText},
    {fld::fRoumu5, 358, 8, E::NumText},
    {fld::fPPatS1, 366, 1, E::Bool},
    {fld::fPPatS2, 367, 1, E::Bool},
    {fld::fPPatS3, 368, 1, E::Bool},
    {fld::fPPatS4, 369, 1, E::Bool},
    {fld::fPPatS5, 370, 1, E::Bool},
    {fld::fPPatS6, 371, 1, E::Bool},
    {fld::fPPatS7, 372, 1, E::Bool},
    {fld::fPPatS8, 373, 1, E::Bool},
    {fld::fPPatS9, 374, 1, E::Bool},
    {fld::fPPatS10, 375, 1, E::Bool},
    {fld::fSouKin, 376, 8, E::Double},
    {fld::fZenSei, 384, 8, E::Double},
    {fld::fNyukin, 392, 8, E::Double},
    {fld::fCrDate, 400, 8, E::Double},
    {fld::fEdDate, 408, 8, E::Double},
    {fld::fPrDate, 416, 8, E::Double},
    {fld::fNyuKu, 424, 1, E::Int8},
    {fld::fBuKin2, 425, 8, E::Double},
    {fld::fBuGen2, 433, 8, E::Double},
    {fld::fTeiKin, 441, 8, E::Double},
    {fld::fTanKu, 449, 1, E::Code8},
};

// fID ends at 443 + 10 = 453, kVersionOffset, and fPPatNo follows the two-byte version word at
// 455. fPPat10 ends at 554 + 32 = 586, so the table also fits the 586-byte records of generations
// 4 and 5, which take it whole.
constexpr RecordField kHeader3[] = {
    {fld::fKeiCD, 1, 1, E::Code8, kZeroIsEmpty},
    {fld::fKeisyo, 2, 6, E::Text},
    {fld::fKeiKu, 8, 1, E::Code8},
    {fld::fBikou, 9, 64, E::Text},
    {fld::fMemo, 73, 64, E::Text},
    {fld::fSeiMei, 137, 42, E::Text},
    {fld::fGaiyo, 179, 64, E::Text},
    {fld::fHarai, 243, 64, E::Text},
    {fld::fKin, 307, 8, E::Currency},
    {fld::fGenka, 315, 8, E::Currency},
    {fld::fZai, 323, 8, E::Double},
    {fld::fZGen, 331, 8, E::Double},
    {fld::fRKin, 339, 8, E::Double},
    {fld::fRGen, 347, 8, E::Double},
    {fld::fKKin, 355, 8, E::Double},
    {fld::fKGen, 363, 8, E::Double},
    {fld::fTa0Kin, 371, 8, E::Double},
    {fld::fTa0Gen, 379, 8, E::Double},
    {fld::fTa1Kin, 387, 8, E::Double},
    {fld::fTa1Gen, 395, 8, E::Double},
    {fld::fTa2Kin, 403, 8, E::Double},
    {fld::fTa2Gen, 411, 8, E::Double},
    {fld::fZei, 419, 8, E::Double},
    {fld::fBuKin, 427, 8, E::Double},
    {fld::fBuGen, 435, 8, E::Double},
    {fld::fID, 443, 10, E::Text},
    {fld::fPPatNo, 455, 1, E::Char},
    {fld::fZPatNo, 456, 1, E::Char},
    {fld::fGPatNo, 457, 1, E::Char},
    {fld::fPPat7, 458, 32, E::Text},
    {fld::fPPat8, 490, 32, E::Text},
    {fld::fPPat9, 522, 32, E::Text},
    {fld::fPPat10, 554, 32, E::Text},
};

// fRouGen ends at 780 + 8 = 788, kRecordSize, so kind 3 fills the record. Generation 5 takes its
// first 47 entries, up to fHokyu at 476.
constexpr RecordField kLine[] = {
    {fld::fKouNo, 1, 2, E::Int16},
    {fld::fGyoNo, 3, 2, E::Int16},
    {fld::fHinCD, 5, 4, E::CodeText},
    {fld::fGyoKu, 9, 1, E::Int8},
    {fld::fHinsyu, 10, 2, E::Int16},
    {fld::fHinban, 12, 64, E::Text},
    {fld::fMei, 76, 80, E::Text},
    {fld::fMSu, 156, 8, E::NumText},
    {fld::fGSu, 164, 8, E::NumText},
    {fld::fTani, 172, 5, E::Text},
    {fld::fKake, 177, 8, E::Double},
    {fld::fMTan, 185, 8, E::NumText},
    {fld::fMasTan, 193, 8, E::Double},
    {fld::fMGen, 201, 8, E::NumText},
    {fld::fMasGen, 209, 8, E::Double},
    {fld::fMKake1, 217, 8, E::Double},
    {fld::fMKake2, 225, 8, E::Double},
    {fld::fKin, 233, 8, E::NumText},
    {fld::fGen, 241, 8, E::Double},
    {fld::fZai, 249, 8, E::Double},
    {fld::fZGen, 257, 8, E::Double},
    {fld::fRoumu, 265, 8, E::Double},
    {fld::fRGen, 273, 8, E::Double},
    {fld::fKeihi, 281, 8, E::Double},
    {fld::fKGen, 289, 8, E::Double},
    {fld::fEKei, 297, 8, E::Double},
    {fld::fEGen, 305, 8, E::Double},
    {fld::fEKei1, 313, 8, E::Double},
    {fld::fEGen1, 321, 8, E::Double},
    {fld::fEKei2, 329, 8, E::Double},
    {fld::fEGen2, 337, 8, E::Double},
    {fld::fBikou, 345, 30, E::Text},
    {fld::fRitsu1, 375, 2, E::Int16},
    {fld::fRitsu2, 377, 2, E::Int16},
    {fld::fKake1, 379, 1, E::Int8},
    {fld::fTanStr, 380, 12, E::Text},
    {fld::fKinStr, 392, 12, E::Text},
    {fld::fHikCD, 404, 2, E::Int16},
    {fld::fHatCD, 406, 2, E::Int16},
    {fld::fSouTan, 408, 8, E::Double},
    {fld::fSouKin, 416, 8, E::Double},
    {fld::fDate, 424, 8, E::Double, kZeroIsEmpty},
    {fld::fMKake3, 432, 8, E::Double},
    {fld::fMKake4, 440, 8, E::Double},
    {fld::fMKake5, 448, 8, E::Double},
    {fld::fTiiki, 456, 20, E::Text},
    {fld::fHokyu, 476, 8, E::Double},
    {fld::fBikou2, 484, 30, E::Text},
    {fld::fKaMei0, 514, 32, E::Text},
    {fld::fKaMei1, 546, 32, E::Text},
    {fld::fKaMei2, 578, 32, E::Text},
    {fld::fKaMei3, 610, 32, E::Text},
    {fld::fKaMei4, 642, 32, E::Text},
    {fld::fKaMei5, 674, 32, E::Text},
    {fld::fExpCD1, 706, 32, E::Text},
    {fld::fExpCD2, 738, 18, E::Text},
    {fld::fTeiTan, 756, 8, E::Double},
    {fld::fTeiKin, 764, 8, E::Double},
    {fld::fRouTan, 772, 8, E::Double},
    {fld::fRouGen, 780, 8, E::Double},
};

// Each field holds the three slots' values side by side, so offsets step by three times the
// previous width. fKouNo at 1 (2 bytes) puts fFLG at 7, fFLG's single byte puts fOKouNo at 10, and
// fTKin at 16 puts fTGen at 40. The sixth member repeats the width, and fPrtFlg's three bytes end
// at 607.
constexpr RecordField kWorkItem[] = {
    {fld::fKouNo, 1, 2, E::Int16, false, 2},
    {fld::fFLG, 7, 1, E::Int8, false, 1},
    {fld::fOKouNo, 10, 2, E::Int16, false, 2},
    {fld::fTKin, 16, 8, E::Double, false, 8},
    {fld::fTGen, 40, 8, E::Double, false, 8},
    {fld::fTZai, 64, 8, E::Double, false, 8},
    {fld::fTZGen, 88, 8, E::Double, false, 8},
    {fld::fTRou, 112, 8, E::Double, false, 8},
    {fld::fTRGen, 136, 8, E::Double, false, 8},
    {fld::fTKei, 160, 8, E::Double, false, 8},
    {fld::fTKGen, 184, 8, E::Double, false, 8},
    {fld::fTEKei, 208, 8, E::Double, false, 8},
    {fld::fTEGen, 232, 8, E::Double, false, 8},
    {fld::fTEKei1, 256, 8, E::Double, false, 8},
    {fld::fTEGen1, 280, 8, E::Double, false, 8},
    {fld::fTEKei2, 304, 8, E::Double, false, 8},
    {fld::fTEGen2, 328, 8, E::Double, false, 8},
    {fld::fTKake1, 352, 8, E::Double, false, 8},
    {fld::fTKake2, 376, 8, E::Double, false, 8},
    {fld::fTZei, 400, 8, E::Double, false, 8},
    {fld::fPNo, 424, 2, E::Int16, false, 2},
    {fld::fRouTan, 430, 8, E::Double, false, 8},
    {fld::fRouGen, 454, 8, E::Double, false, 8},
    {fld::fLayout, 478, 2, E::Int16, false, 2},
    {fld::fTSouKin, 484, 8, E::Double, false, 8},
    {fld::fTNyukin, 508, 8, E::Double, false, 8},
    {fld::fTKakeF1, 532, 8, E::Double, false, 8},
    {fld::fTKakeF2, 556, 8, E::Double, false, 8},
    {fld::fTTeiKin, 580, 8, E::Double, false, 8},
    {fld::fPrtFlg, 604, 1, E::Int8, false, 1},
};

// Seventeen rows lie side by side per field: fPHyo's 1 byte × 17 puts fFldName at 18, its 8 × 17
// puts fWidth at 154, and fCColor's 4 × 17 from 205 puts fFColor at 273. Generation 5 keeps these
// offsets but drops both colour fields.
constexpr RecordField kGridLayout[] = {
    {fld::fPHyo, 1, 1, E::Int8, false, 1},
    {fld::fFldName, 18, 8, E::Text, false, 8},
    {fld::fWidth, 154, 2, E::Int16, false, 2},
    {fld::fRead, 188, 1, E::Bool, false, 1},
    {fld::fCColor, 205, 4, E::Int32, false, 4},
    {fld::fFColor, 273, 4, E::Int32, false, 4},
    {fld::fTAlign, 341, 1, E::UInt8, false, 1},
};

} // namespace

// Every accessor returns a span over a static array, so the span never dangles.
std::span<const RecordField> header1Fields()
{
    return kHeader1;
}
std::span<const RecordField> header2Fields()
{
    return kHeader2;
}
std::span<const RecordField> header3Fields()
{
    return kHeader3;
}
std::span<const RecordField> lineFields()
{
    return kLine;
}
std::span<const RecordField> workItemFields()
{
    return kWorkItem;
}
std::span<const RecordField> gridLayoutFields()
{
    return kGridLayout;
}

} // namespace rova::formats::v6
