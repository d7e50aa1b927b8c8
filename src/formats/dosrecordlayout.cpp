/*
 * Holds the DOS record layout as constant field tables, each handed out as a span by its accessor.
 * An entry names a work-table field with its byte offset in a 256-byte record, its width and its
 * encoding, so a reader can walk a table and decode each field without knowing offsets itself.
 * Gaps between entries are bytes no table reads.
 */
#include "formats/dosrecordlayout.h"
#include "model/schema/fieldnames.h"

namespace rova::formats::dos {

namespace {

using E = DosEncoding;

// Entries run in offset order and end at byte 246 (fZHasu at 245, width 1), so the record's last
// ten bytes are not read; integers here are high byte first.
constexpr DosField kHeader1[] = {
    {fld::fMisNo2, 0, 8, E::Text},
    {fld::fNengo1, 8, 4, E::Text},
    {fld::fYY1, 12, 2, E::Be16},
    {fld::fWa1, 14, 2, E::Be16},
    {fld::fMM1, 16, 1, E::UInt8},
    {fld::fDD1, 17, 1, E::UInt8},
    {fld::fNengo2, 18, 4, E::Text},
    {fld::fYY2, 22, 2, E::Be16},
    {fld::fWa2, 24, 2, E::Be16},
    {fld::fMM2, 26, 1, E::UInt8},
    {fld::fDD2, 27, 1, E::UInt8},
    {fld::fTeiCD, 28, 2, E::Be16},
    {fld::fTei1, 30, 42, E::Text},
    {fld::fTei2, 72, 42, E::Text},
    {fld::fHKu, 114, 1, E::Int8},
    {fld::fTRitsu, 115, 2, E::Be16},
    {fld::fHasu, 117, 1, E::UInt8},
    {fld::fJyo1, 118, 10, E::Text},
    {fld::fKMei, 128, 42, E::Text},
    {fld::fKBasyo, 170, 42, E::Text},
    {fld::fTanCD, 212, 2, E::Be16},
    {fld::fTMei, 214, 12, E::Text},
    {fld::fPHyo, 226, 1, E::UInt8},
    {fld::fHyodai, 227, 14, E::Text},
    {fld::fJyuKu, 241, 1, E::UInt8},
    {fld::fZSyori, 242, 1, E::UInt8},
    {fld::fZRitsu, 243, 2, E::Be16}, // tenths of a percent
    {fld::fZHasu, 245, 1, E::UInt8},
};

// Bytes 121 to 122 (after fKeisyo) and 124 to 127 (after fKeiKu) are skipped; the five fRoumu
// reals lie 8 bytes apart from 170.
constexpr DosField kHeader2[] = {
    {fld::fJyo2, 0, 10, E::Text},
    {fld::fJyo3, 10, 10, E::Text},
    {fld::fJyo4, 20, 10, E::Text},
    {fld::fKigen, 30, 42, E::Text},
    {fld::fBikou, 72, 42, E::Text},
    {fld::fKeiCD, 114, 1, E::UInt8},
    {fld::fKeisyo, 115, 6, E::Text},
    {fld::fKeiKu, 123, 1, E::UInt8},
    {fld::fMemo, 128, 42, E::Text},
    {fld::fRoumu1, 170, 8, E::RMbf64},
    {fld::fRoumu2, 178, 8, E::RMbf64},
    {fld::fRoumu3, 186, 8, E::RMbf64},
    {fld::fRoumu4, 194, 8, E::RMbf64},
    {fld::fRoumu5, 202, 8, E::RMbf64},
    {fld::fSeiMei, 210, 42, E::Text},
};

// Fifteen 8-byte reals fill bytes 0 to 119 back to back; fID starts at 128, leaving 120 to 127
// unread.
constexpr DosField kHeader3[] = {
    {fld::fKin, 0, 8, E::RMbf64},
    {fld::fGenka, 8, 8, E::RMbf64},
    {fld::fRKin, 16, 8, E::RMbf64},
    {fld::fRGen, 24, 8, E::RMbf64},
    {fld::fKKin, 32, 8, E::RMbf64},
    {fld::fKGen, 40, 8, E::RMbf64},
    {fld::fTa0Kin, 48, 8, E::RMbf64},
    {fld::fTa0Gen, 56, 8, E::RMbf64},
    {fld::fTa1Kin, 64, 8, E::RMbf64},
    {fld::fTa1Gen, 72, 8, E::RMbf64},
    {fld::fTa2Kin, 80, 8, E::RMbf64},
    {fld::fTa2Gen, 88, 8, E::RMbf64},
    {fld::fZei, 96, 8, E::RMbf64},
    {fld::fBuKin, 104, 8, E::RMbf64},
    {fld::fBuGen, 112, 8, E::RMbf64},
    {fld::fID, 128, 10, E::Text},
};

// Low-byte-first encodings throughout; some entries share bytes with the header's named offsets,
// e.g. fMKake1 at 111 is kLineTaxOfItemOffset and fGen at 128 is kLineCostOffset.
constexpr DosField kLineBody[] = {
    {fld::fHinsyu, 3, 2, E::Le16},
    {fld::fHinban, 11, 12, E::Text},
    {fld::fTani, 71, 4, E::Text},
    {fld::fKake, 75, 4, E::Mbf32},
    {fld::fMasTan, 87, 8, E::Mbf64},
    {fld::fMasGen, 103, 8, E::Mbf64},
    {fld::fMKake1, 111, 4, E::Mbf32},
    {fld::fMKake2, 115, 4, E::Mbf32},
    {fld::fGen, 128, 8, E::Mbf64},
    {fld::fBikou, 216, 30, E::Text},
    {fld::fRitsu1, 246, 2, E::Le16},
    {fld::fRitsu2, 248, 2, E::Le16},
    {fld::fKake1, 252, 1, E::Int8},
};

// fRoumu at 136 plus nine steps of 8 puts fEGen2 at 208, ending at 216 where the line body's
// fBikou begins.
constexpr DosField kLineClassAmounts[] = {
    {fld::fRoumu, 136, 8, E::Mbf64},
    {fld::fRGen, 144, 8, E::Mbf64},
    {fld::fKeihi, 152, 8, E::Mbf64},
    {fld::fKGen, 160, 8, E::Mbf64},
    {fld::fEKei, 168, 8, E::Mbf64},
    {fld::fEGen, 176, 8, E::Mbf64},
    {fld::fEKei1, 184, 8, E::Mbf64},
    {fld::fEGen1, 192, 8, E::Mbf64},
    {fld::fEKei2, 200, 8, E::Mbf64},
    {fld::fEGen2, 208, 8, E::Mbf64},
};

} // namespace

// Each span views an array with static storage, so it stays valid for the whole program.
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
