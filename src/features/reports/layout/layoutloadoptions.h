#pragma once

#include <QString>

namespace rova::reports {

/// What loading a layout takes from outside the layout file.
struct LayoutLoadOptions {
    /// The layout file's folder, where its pictures are.
    QString layoutFolder;
    /// The estimate's print title kind `fPHyo` (1 estimate, 2 invoice, 3 other); 0 when no
    /// estimate window is active: item labels 007 to 009 then keep no title text.
    int printTitleKind = 0;
    /// The screen resolution old (.vrp) layouts were designed at: 96 or 120.
    int designDpi = 96;
    /// `QtyDecimals` and `UnitPriceDecimals`: decide which split decimals get a companion.
    int quantityDecimals = 3;
    int unitPriceDecimals = 1;
};

} // namespace rova::reports
