/*
 * Builds, for one item label, the extra labels that print a value's whole part and its decimal
 * part separately, and adjusts the item label to make room for them. The constructor chooses the
 * companions from the code, the alignment and the split flag. companion copies the item's name,
 * size, alignment and font into a blank label. addDecimalPart measures the decimal text on a
 * screen-resolution canvas and takes that width from the item.
 */
#include "features/reports/layout/decimalcompanions.h"

#include "platform/print/canvas.h"
#include "platform/print/deviceunits.h"

#include <algorithm>

namespace rova::reports {

namespace {

bool isQuantity(int code)
{
    // These codes read the quantity decimals; the other codes in splitsDecimals read the
    // unit-price decimals.
    return code == 27 || code == 45 || code == 69;
}

bool splitsDecimals(int code)
{
    return isQuantity(code) || code == 29 || code == 46 || code == 71 || code == 106;
}

/// The width of `text` in `font` on the screen the layouts were designed on, in tenths of a
/// millimetre.
double screenWidthInTenths(const print::Font& font, const QString& text)
{
    // A device-less canvas at the screen resolution measures text as the layouts were designed.
    // Since an inch is 254 tenths of a millimetre, w pixels at D dpi are w × 254 / D tenths.
    const print::DeviceMetrics screen{print::kScreenDpi, print::kScreenDpi, 0, 0, 0, 0};
    print::Canvas canvas(nullptr, screen);
    canvas.setFont(font);
    return canvas.textExtent(text).width() * 254.0 / print::kScreenDpi;
}

} // namespace

DecimalCompanions::DecimalCompanions(
    const LayoutLabel& item, int code, bool splitDecimals, const PrintDecimals& decimals)
    : item_(item)
{
    // The codes 29 and 30 get this plain "C" label even when no decimals are split.
    if (code == 29 || code == 30)
        labels_.push_back(companion("C"));
    // A left-aligned label, a layout that does not split decimals, or a code outside the list
    // stops here, with at most the "C" label above.
    if (!splitDecimals || item.alignment != print::TextAlignment::Right || !splitsDecimals(code))
        return;
    const int places = isQuantity(code) ? decimals.quantity : decimals.unitPrice;
    // Zero places needs no decimal part, so neither a "B" label nor a second "C" label is made.
    if (places == 0)
        return;
    // Code 29 already has its "C" label from above; every other code gets one here, which also
    // copies the item's number formatting.
    if (code != 29) {
        LayoutLabel whole = companion("C");
        whole.autoSize = item.autoSize;
        whole.yen = item.yen;
        whole.comma = item.comma;
        whole.characterSpacing = item.characterSpacing;
        labels_.push_back(whole);
    }
    addDecimalPart(places, isQuantity(code));
}

LayoutLabel DecimalCompanions::companion(const char* suffix) const
{
    LayoutLabel label;
    label.name = item_.name + QLatin1String(suffix);
    label.caption = QStringLiteral(" ");
    label.size = item_.size;
    label.alignment = item_.alignment;
    label.font = item_.font;
    return label;
}

void DecimalCompanions::addDecimalPart(int places, bool quantity)
{
    // For quantities, places 2 gives ".00" and 5 is clamped to ".000"; unit prices always measure
    // ".0", whatever the places.
    const QString zeros = quantity ? QStringLiteral(".000").left(1 + std::clamp(places, 0, 3))
                                   : QStringLiteral(".0");
    const double width = screenWidthInTenths(item_.font, zeros);
    // Both branches free the same strip at the right: a self-sizing label keeps its width and
    // moves left, while a fixed one narrows. Either way, "B" ends at the item's old right edge.
    if (item_.autoSize)
        item_.size.left -= width;
    else
        item_.size.width -= width;
    LayoutLabel part = companion("B");
    part.alignment = print::TextAlignment::Left;
    part.size.left = item_.size.left + item_.size.width;
    part.size.width = width;
    labels_.push_back(part);
}

} // namespace rova::reports
