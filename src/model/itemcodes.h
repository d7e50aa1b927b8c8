#pragma once

#include <QString>

#include <optional>

namespace rova::model {

/// The item codes of the items master: classification × 1000 + n, with classification 1 to 90
/// and n 1 to 999, so 1001 to 90999; a multiple of 1000 is never an item code.
struct ItemCodeRange {
    int first = 0;
    int last = 0;

    bool contains(int code) const { return code >= first && code <= last; }
};

inline constexpr int kFirstItemCode = 1001;
inline constexpr int kLastItemCode = 90999;
inline constexpr int kFirstClassification = 1;
inline constexpr int kLastClassification = 90;
inline constexpr int kCodesPerClassification = 1000;

/// The classification an item code belongs to (code div 1000).
inline int classificationOf(int code)
{
    return code / kCodesPerClassification;
}

/// The number of an item within its classification (code mod 1000).
inline int numberInClassification(int code)
{
    return code % kCodesPerClassification;
}

/// Whether `code` is an item code: 1001 to 90999 and not a multiple of 1000.
inline bool isItemCode(int code)
{
    return code >= kFirstItemCode && code <= kLastItemCode && numberInClassification(code) != 0;
}

/// The warning for a code whose number in its classification is 0 (a multiple of 1000: no
/// item code, though it lies between the first and the last one); nothing for another code.
/// Every path that gives an item its code refuses such a code with it.
std::optional<QString> refusedNumberInClassification(int code);

/// The codes the items editor accepts: those of `classification` (c × 1000 + 1 to
/// c × 1000 + 999), or every item code for 0 (all classifications shown).
inline ItemCodeRange itemCodeRange(int classification)
{
    if (classification == 0)
        return {kFirstItemCode, kLastItemCode};
    const int base = classification * kCodesPerClassification;
    return {base + 1, base + kCodesPerClassification - 1};
}

/// The whole block of a classification, c × 1000 to c × 1000 + 999: what deleting a
/// classification or changing its code acts on.
inline ItemCodeRange classificationBlock(int classification)
{
    const int base = classification * kCodesPerClassification;
    return {base, base + kCodesPerClassification - 1};
}

} // namespace rova::model
