#pragma once

#include "features/reports/layout/layoutlabel.h"

#include <vector>

namespace rova::reports {

/// The decimals the settings print quantities and unit prices with (`QtyDecimals`,
/// `UnitPriceDecimals`).
struct PrintDecimals {
    int quantity = 3;
    int unitPrice = 1;
};

/// The companions an item label gets when it is loaded: a "C" label (the whole value) for the
/// unit price 029 and the amount 030, and, when the layout splits decimals, a right-aligned
/// quantity or price label (027, 029, 045, 046, 069, 071, 106) whose decimals are not 0 gets a
/// "C" label and a "B" label (the decimal part) as wide as "." and its zeros in the label's
/// font on the screen; the item label gives up that width on its right (moving left instead
/// when it sizes itself to its text). Companions share the item's carrier and font, are
/// transparent and start with the caption " ".
class DecimalCompanions {
public:
    DecimalCompanions(
        const LayoutLabel& item, int code, bool splitDecimals, const PrintDecimals& decimals);

    /// The item label, narrowed or moved for its "B" companion.
    const LayoutLabel& item() const { return item_; }
    /// The companions in the order they are made ("C" before "B").
    const std::vector<LayoutLabel>& labels() const { return labels_; }

private:
    LayoutLabel companion(const char* suffix) const;
    void addDecimalPart(int decimals, bool quantity);

    LayoutLabel item_;
    std::vector<LayoutLabel> labels_;
};

} // namespace rova::reports
