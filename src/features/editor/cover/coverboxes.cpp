/*
 * Holds one static table of edit boxes and offers it whole or looked up by box name. Each row
 * names a box, the header field it edits and its input-method mode, and most rows give further
 * settings.
 */
#include "features/editor/cover/coverboxes.h"
#include "model/schema/fieldnames.h"

namespace rova::editor {

namespace {

using ui::ImeMode;
// Short aliases keep the table's columns aligned; kAsIs leaves the input method as it is.
constexpr ImeMode kClosed = ImeMode::Closed;
constexpr ImeMode kHiragana = ImeMode::Hiragana;
constexpr ImeMode kAsIs = ImeMode::DontCare;
constexpr CoverKeys kDigits = CoverKeys::Digits;
constexpr CoverKeys kLabour = CoverKeys::LabourPrice;
constexpr CoverKeys kAny = CoverKeys::Any;

// clang-format off
const CoverBox kBoxes[] = {
    {"EditMisNo2",     fld::fMisNo2,  kClosed,   1},
    {"EditTeiNengou",  fld::fNengo2,  kHiragana, 22},
    {"EditTeiYY",      fld::fYY2,     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiMM",      fld::fMM2,     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiDD",      fld::fDD2,     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiCD",      fld::fTeiCD,   kClosed,   3,  kCustomerList, kDigits},
    {"EditTeiSaki",    fld::fTei1,    kHiragana, 4},
    {"EditTeiSaki2",   fld::fTei2,    kAsIs,     5},
    {"EditKeiCD",      fld::fKeiCD,   kClosed,   6,  kNoGuideList,  kDigits},
    {"EditKeisyo",     fld::fKeisyo,  kHiragana, 21, kNoGuideList,  kAny, true},
    {"EdGrpCD",        fld::fGrpCD,   kClosed,   60, kGroupList,    kDigits, true},
    {"EdGrpMei",       fld::fGrpMei,  kHiragana, 61, kNoGuideList,  kAny, true},
    {"EditTanRistu",   fld::fTRitsu,  kClosed,   7,  kNoGuideList,  kDigits, false, 3},
    {"EditHasu",       fld::fHasu,    kClosed,   8,  kNoGuideList,  kDigits},
    {"EditTanKu",      fld::fTanKu,   kClosed,   64, kNoGuideList,  kDigits},
    {"EditTanCD",      fld::fTanCD,   kClosed,   9,  kPersonList,   kDigits},
    {"EditTanMei",     fld::fTMei,    kHiragana, 10},
    {"DbSyaCD",        fld::fSyaCD,   kClosed,   41, kCompanyList,  kDigits},
    {"EditKouMei",     fld::fKMei,    kHiragana, 11, kRemarkList},
    {"EditKouBasyo",   fld::fKBasyo,  kHiragana, 12, kRemarkList},
    {"EditYuuKigen",   fld::fKigen,   kHiragana, 13, kRemarkList},
    {"EditBikou",      fld::fBikou,   kHiragana, 14, kRemarkList},
    {"EdGaiyo",        fld::fGaiyo,   kHiragana, 44, kRemarkList},
    {"EdHarai",        fld::fHarai,   kHiragana, 45, kRemarkList},
    {"EditInsHyoudai", fld::fPHyo,    kClosed,   15, kNoGuideList,  kDigits},
    {"EditHyodai",     fld::fHyodai,  kHiragana, 16, kNoGuideList,  kAny, true},
    {"EditJyuKu",      fld::fJyuKu,   kClosed,   17, kNoGuideList,  kDigits},
    {"EditSyoSyori",   fld::fZSyori,  kClosed,   19, kNoGuideList,  kDigits},
    {"EditSyoZei",     fld::fZRitsu,  kClosed,   50},
    {"EditSyoHasu",    fld::fZHasu,   kClosed,   51, kNoGuideList,  kDigits},
    {"EditRou1",       fld::fRoumu1,  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou2",       fld::fRoumu2,  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou3",       fld::fRoumu3,  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou4",       fld::fRoumu4,  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou5",       fld::fRoumu5,  kClosed,   18, kNoGuideList,  kLabour},
    {"EditMemo",       fld::fMemo,    kAsIs,     20},
};
// clang-format on

} // namespace

std::span<const CoverBox> CoverBoxes()
{
    // The span covers the whole array in table order, and it stays valid for the program's
    // lifetime because the array is static.
    return kBoxes;
}

const CoverBox* FindCoverBox(const QString& name)
{
    // A linear search with exact, case-sensitive comparison. Every name in the table is distinct,
    // so the first match is the only one.
    for (const CoverBox& box : kBoxes)
        if (name == QLatin1String(box.name))
            return &box;
    // An unknown name gives nullptr, which callers must check before use.
    return nullptr;
}

} // namespace rova::editor
