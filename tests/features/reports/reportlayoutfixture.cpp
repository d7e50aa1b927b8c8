/*
 * Builds report layouts for tests in code rather than from files. layoutOf gives a page setup with
 * fixed margins and band heights and no controls. placeOf, itemLabelOf and freeLabelOf make the
 * places and labels tests add to it. All sizes are in tenths of a millimetre.
 */
#include "reportlayoutfixture.h"

namespace rova::reports::test {

formats::ReportLayout layoutOf(char kind, int firstRows, int followingRows)
{
    formats::LayoutPageSetup page;
    page.reportKind = kind;
    // Paper code 1 is the A4 that the header's description and kFirstPageRowsOnA4 rely on.
    page.paperCode = 1;
    page.leftMargin = 100;
    page.topMargin = 100;
    page.rightMargin = 50;
    page.bottomMargin = 50;
    // Each pair gives a band's height for pattern 1 and then pattern 2. 300 is 30 mm; the page
    // header is 200 (20 mm) on pattern 2.
    page.bandHeights[0] = {300, 200}; // page header
    page.bandHeights[1] = {50, 50}; // detail row
    page.bandHeights[2] = {100, 100}; // page foot
    page.bandHeights[3] = {80, 80}; // column heading
    // With the defaults 3 and 4, the first page takes three detail rows and each later page four.
    page.firstPageRows = firstRows;
    page.followingPageRows = followingRows;
    formats::ReportLayout layout;
    layout.pageSetup = page;
    return layout;
}

formats::LayoutPlace placeOf(
    int band, int pattern, int left, int top, int width, int height, int stackingOrder)
{
    // The braces fill LayoutPlace's fields in declaration order, so the parameter order must
    // follow that order.
    return {band, pattern, left, top, width, height, stackingOrder};
}

formats::LayoutItemLabel itemLabelOf(
    const formats::LayoutPlace& place, int code, int alignment, int suffix)
{
    formats::LayoutItemLabel label;
    label.place = place;
    label.code = code;
    label.alignment = alignment;
    // The same ＭＳ 明朝 10-point font as freeLabelOf's, so item and free labels measure alike.
    label.font = {QStringLiteral("ＭＳ 明朝"), 10, 0, 0};
    label.nameSuffix = suffix;
    return label;
}

formats::LayoutFreeLabel freeLabelOf(const formats::LayoutPlace& place, const QString& caption)
{
    formats::LayoutFreeLabel label;
    label.place = place;
    label.caption = caption;
    label.font = {QStringLiteral("ＭＳ 明朝"), 10, 0, 0};
    return label;
}

} // namespace rova::reports::test
