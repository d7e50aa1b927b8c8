/*
 * Describes the cover page's edit boxes in one table. Each entry ties a component name to its
 * header field, IME mode, a number, a guide list and the keys it accepts, and members an entry
 * omits take their defaults. CoverBoxes exposes the whole table and FindCoverBox finds one entry
 * by component name.
 */
#include "features/editor/coverboxes.h"

namespace rova::editor {

namespace {

using ui::ImeMode;
// Short aliases keep the table's columns aligned.
constexpr ImeMode kClosed = ImeMode::Closed;
constexpr ImeMode kHiragana = ImeMode::Hiragana;
constexpr ImeMode kAsIs = ImeMode::DontCare;
constexpr CoverKeys kDigits = CoverKeys::Digits;
// Marks only the five labour-rate boxes, whose fields CoverValueRules evaluates as arithmetic.
constexpr CoverKeys kLabour = CoverKeys::LabourPrice;
constexpr CoverKeys kAny = CoverKeys::Any;

// clang-format off
const CoverBox kBoxes[] = {
    {"EditMisNo2",     "fMisNo2",  kClosed,   1},
    {"EditTeiNengou",  "fNengo2",  kHiragana, 22},
    {"EditTeiYY",      "fYY2",     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiMM",      "fMM2",     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiDD",      "fDD2",     kClosed,   2,  kNoGuideList,  kDigits},
    {"EditTeiCD",      "fTeiCD",   kClosed,   3,  kCustomerList, kDigits},
    {"EditTeiSaki",    "fTei1",    kHiragana, 4},
    {"EditTeiSaki2",   "fTei2",    kAsIs,     5},
    {"EditKeiCD",      "fKeiCD",   kClosed,   6,  kNoGuideList,  kDigits},
    {"EditKeisyo",     "fKeisyo",  kHiragana, 21, kNoGuideList,  kAny, true},
    {"EdGrpCD",        "fGrpCD",   kClosed,   60, kGroupList,    kDigits, true},
    {"EdGrpMei",       "fGrpMei",  kHiragana, 61, kNoGuideList,  kAny, true},
    {"EditTanRistu",   "fTRitsu",  kClosed,   7,  kNoGuideList,  kDigits, false, 3},
    {"EditHasu",       "fHasu",    kClosed,   8,  kNoGuideList,  kDigits},
    {"EditTanKu",      "fTanKu",   kClosed,   64, kNoGuideList,  kDigits},
    {"EditTanCD",      "fTanCD",   kClosed,   9,  kPersonList,   kDigits},
    {"EditTanMei",     "fTMei",    kHiragana, 10},
    {"DbSyaCD",        "fSyaCD",   kClosed,   41, kCompanyList,  kDigits},
    {"EditKouMei",     "fKMei",    kHiragana, 11, kRemarkList},
    {"EditKouBasyo",   "fKBasyo",  kHiragana, 12, kRemarkList},
    {"EditYuuKigen",   "fKigen",   kHiragana, 13, kRemarkList},
    {"EditBikou",      "fBikou",   kHiragana, 14, kRemarkList},
    {"EdGaiyo",        "fGaiyo",   kHiragana, 44, kRemarkList},
    {"EdHarai",        "fHarai",   kHiragana, 45, kRemarkList},
    {"EditInsHyoudai", "fPHyo",    kClosed,   15, kNoGuideList,  kDigits},
    {"EditHyodai",     "fHyodai",  kHiragana, 16, kNoGuideList,  kAny, true},
    {"EditJyuKu",      "fJyuKu",   kClosed,   17, kNoGuideList,  kDigits},
    {"EditSyoSyori",   "fZSyori",  kClosed,   19, kNoGuideList,  kDigits},
    {"EditSyoZei",     "fZRitsu",  kClosed,   50},
    {"EditSyoHasu",    "fZHasu",   kClosed,   51, kNoGuideList,  kDigits},
    {"EditRou1",       "fRoumu1",  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou2",       "fRoumu2",  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou3",       "fRoumu3",  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou4",       "fRoumu4",  kClosed,   18, kNoGuideList,  kLabour},
    {"EditRou5",       "fRoumu5",  kClosed,   18, kNoGuideList,  kLabour},
    {"EditMemo",       "fMemo",    kAsIs,     20},
};
// clang-format on

} // namespace

std::span<const CoverBox> CoverBoxes()
{
    // A view on the static table, valid for the program's life, with the boxes in table order.
    return kBoxes;
}

const CoverBox* FindCoverBox(const QString& name)
{
    // Several boxes share a number (all five labour rates use 18), so the lookup goes by name. The
    // match is exact and case-sensitive, the first match wins, and null means no box has that
    // name.
    for (const CoverBox& box : kBoxes)
        if (name == QLatin1String(box.name))
            return &box;
    return nullptr;
}

} // namespace rova::editor
