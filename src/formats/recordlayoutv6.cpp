#include "formats/recordlayoutv6.h"

namespace rova::formats::v6 {

namespace {

using E = FieldEncoding;
constexpr bool kZeroIsEmpty = true;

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
    {"fGrpCD", 498, 2, E::Int16},
    {"fGrpMei", 500, 64, E::Text},
    {"fYusen", 567, 1, E::Code8},
};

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
    {"fTeiKin", 441, 8, E::Double},
    {"fTanKu", 449, 1, E::Code8},
};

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
    {"fBikou2", 484, 30, E::Text},
    {"fKaMei0", 514, 32, E::Text},
    {"fKaMei1", 546, 32, E::Text},
    {"fKaMei2", 578, 32, E::Text},
    {"fKaMei3", 610, 32, E::Text},
    {"fKaMei4", 642, 32, E::Text},
    {"fKaMei5", 674, 32, E::Text},
    {"fExpCD1", 706, 32, E::Text},
    {"fExpCD2", 738, 18, E::Text},
    {"fTeiTan", 756, 8, E::Double},
    {"fTeiKin", 764, 8, E::Double},
    {"fRouTan", 772, 8, E::Double},
    {"fRouGen", 780, 8, E::Double},
};

constexpr RecordField kWorkItem[] = {
    {"fKouNo", 1, 2, E::Int16, false, 2},
    {"fFLG", 7, 1, E::Int8, false, 1},
    {"fOKouNo", 10, 2, E::Int16, false, 2},
    {"fTKin", 16, 8, E::Double, false, 8},
    {"fTGen", 40, 8, E::Double, false, 8},
    {"fTZai", 64, 8, E::Double, false, 8},
    {"fTZGen", 88, 8, E::Double, false, 8},
    {"fTRou", 112, 8, E::Double, false, 8},
    {"fTRGen", 136, 8, E::Double, false, 8},
    {"fTKei", 160, 8, E::Double, false, 8},
    {"fTKGen", 184, 8, E::Double, false, 8},
    {"fTEKei", 208, 8, E::Double, false, 8},
    {"fTEGen", 232, 8, E::Double, false, 8},
    {"fTEKei1", 256, 8, E::Double, false, 8},
    {"fTEGen1", 280, 8, E::Double, false, 8},
    {"fTEKei2", 304, 8, E::Double, false, 8},
    {"fTEGen2", 328, 8, E::Double, false, 8},
    {"fTKake1", 352, 8, E::Double, false, 8},
    {"fTKake2", 376, 8, E::Double, false, 8},
    {"fTZei", 400, 8, E::Double, false, 8},
    {"fPNo", 424, 2, E::Int16, false, 2},
    {"fRouTan", 430, 8, E::Double, false, 8},
    {"fRouGen", 454, 8, E::Double, false, 8},
    {"fLayout", 478, 2, E::Int16, false, 2},
    {"fTSouKin", 484, 8, E::Double, false, 8},
    {"fTNyukin", 508, 8, E::Double, false, 8},
    {"fTKakeF1", 532, 8, E::Double, false, 8},
    {"fTKakeF2", 556, 8, E::Double, false, 8},
    {"fTTeiKin", 580, 8, E::Double, false, 8},
    {"fPrtFlg", 604, 1, E::Int8, false, 1},
};

constexpr RecordField kGridLayout[] = {
    {"fPHyo", 1, 1, E::Int8, false, 1},
    {"fFldName", 18, 8, E::Text, false, 8},
    {"fWidth", 154, 2, E::Int16, false, 2},
    {"fRead", 188, 1, E::Bool, false, 1},
    {"fCColor", 205, 4, E::Int32, false, 4},
    {"fFColor", 273, 4, E::Int32, false, 4},
    {"fTAlign", 341, 1, E::UInt8, false, 1},
};

} // namespace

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
