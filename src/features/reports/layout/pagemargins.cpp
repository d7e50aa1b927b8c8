/*
 * Builds the form's margins from a layout's page set-up, keeping the form's default left margin
 * when the set-up stores 0.
 */
#include "features/reports/layout/pagemargins.h"

namespace rova::reports {

PageMargins PageMargins::of(const formats::LayoutPageSetup& page)
{
    PageMargins margins;
    if (page.leftMargin != 0)
        margins.left = page.leftMargin;
    // The other three sides are copied even when they are 0.
    margins.top = page.topMargin;
    margins.right = page.rightMargin;
    margins.bottom = page.bottomMargin;
    return margins;
}

} // namespace rova::reports
