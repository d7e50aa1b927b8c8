#include "formats/dosrecordlayout.h"

namespace rova::formats::dos {

namespace {

using E = DosEncoding;

constexpr DosField kHeader1[] = {
    {"fMisNo2", 0, 8, E::Text},
    {"fNengo1", 8, 4, E::Text},
    {"fYY1", 12, 2, E::Be16},
    {"fWa1", 14, 2, E::Be16},
    {"fMM1", 16, 1, E::UInt8},
    {"fDD1", 17, 1, E::UInt8},
    {"fNengo2", 18, 4, E::Text},
    {"fYY2", 22, 2, E::Be16},
    {"fWa2", 24, 2, E::Be16},
    {"fMM2", 26, 1, E::UInt8},
    {"fDD2", 27, 1, E::UInt8},
    {"fTeiCD", 28, 2, E::Be16},
    {"fTei1", 30, 42, E::Text},
    {"fTei2", 72, 42, E::Text},
    {"fHKu", 114, 1, E::Int8},
    {"fTRitsu", 115, 2, E::Be16},
    {"fHasu", 117, 1, E::UInt8},
    {"fJyo1", 118, 10, E::Text},
    {"fKMei", 128, 42, E::Text},
    {"fKBasyo", 170, 42, E::Text},
    {"fTanCD", 212, 2, E::Be16},
    {"fTMei", 214, 12, E::Text},
    {"fPHyo", 226, 1, E::UInt8},
    {"fHyodai", 227, 14, E::Text},
    {"fJyuKu", 241, 1, E::UInt8},
    {"fZSyori", 242, 1, E::UInt8},
    {"fZRitsu", 243, 2, E::Be16}, // tenths of a percent
    {"fZHasu", 245, 1, E::UInt8},
};

constexpr DosField kHeader2[] = {
    {"fJyo2", 0, 10, E::Text},
    {"fJyo3", 10, 10, E::Text},
    {"fJyo4", 20, 10, E::Text},
    {"fKigen", 30, 42, E::Text},
    {"fBikou", 72, 42, E::Text},
    {"fKeiCD", 114, 1, E::UInt8},
    {"fKeisyo", 115, 6, E::Text},
    {"fKeiKu", 123, 1, E::UInt8},
    {"fMemo", 128, 42, E::Text},
    {"fRoumu1", 170, 8, E::RMbf64},
    {"fRoumu2", 178, 8, E::RMbf64},
    {"fRoumu3", 186, 8, E::RMbf64},
    {"fRoumu4", 194, 8, E::RMbf64},
    {"fRoumu5", 202, 8, E::RMbf64},
    {"fSeiMei", 210, 42, E::Text},
};

constexpr DosField kHeader3[] = {
    {"fKin", 0, 8, E::RMbf64},
    {"fGenka", 8, 8, E::RMbf64},
    {"fRKin", 16, 8, E::RMbf64},
    {"fRGen", 24, 8, E::RMbf64},
    {"fKKin", 32, 8, E::RMbf64},
    {"fKGen", 40, 8, E::RMbf64},
    {"fTa0Kin", 48, 8, E::RMbf64},
    {"fTa0Gen", 56, 8, E::RMbf64},
    {"fTa1Kin", 64, 8, E::RMbf64},
    {"fTa1Gen", 72, 8, E::RMbf64},
    {"fTa2Kin", 80, 8, E::RMbf64},
    {"fTa2Gen", 88, 8, E::RMbf64},
    {"fZei", 96, 8, E::RMbf64},
    {"fBuKin", 104, 8, E::RMbf64},
    {"fBuGen", 112, 8, E::RMbf64},
    {"fID", 128, 10, E::Text},
};

constexpr DosField kLineBody[] = {
    {"fHinsyu", 3, 2, E::Le16},
    {"fHinban", 11, 12, E::Text},
    {"fTani", 71, 4, E::Text},
    {"fKake", 75, 4, E::Mbf32},
    {"fMasTan", 87, 8, E::Mbf64},
    {"fMasGen", 103, 8, E::Mbf64},
    {"fMKake1", 111, 4, E::Mbf32},
    {"fMKake2", 115, 4, E::Mbf32},
    {"fGen", 128, 8, E::Mbf64},
    {"fBikou", 216, 30, E::Text},
    {"fRitsu1", 246, 2, E::Le16},
    {"fRitsu2", 248, 2, E::Le16},
    {"fKake1", 252, 1, E::Int8},
};

constexpr DosField kLineClassAmounts[] = {
    {"fRoumu", 136, 8, E::Mbf64},
    {"fRGen", 144, 8, E::Mbf64},
    {"fKeihi", 152, 8, E::Mbf64},
    {"fKGen", 160, 8, E::Mbf64},
    {"fEKei", 168, 8, E::Mbf64},
    {"fEGen", 176, 8, E::Mbf64},
    {"fEKei1", 184, 8, E::Mbf64},
    {"fEGen1", 192, 8, E::Mbf64},
    {"fEKei2", 200, 8, E::Mbf64},
    {"fEGen2", 208, 8, E::Mbf64},
};

} // namespace

std::span<const DosField> header1Fields()
{
    return kHeader1;
}
std::span<const DosField> header2Fields()
{
    return kHeader2;
}
std::span<const DosField> header3Fields()
{
    return kHeader3;
}
std::span<const DosField> lineBodyFields()
{
    return kLineBody;
}
std::span<const DosField> lineClassAmountFields()
{
    return kLineClassAmounts;
}

} // namespace rova::formats::dos
