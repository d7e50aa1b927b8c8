/*
 * Formats a label's caption for printing through FormatNumericCaption, using its comma and yen
 * flags.
 */
#include "features/reports/layout/layoutlabel.h"

#include "features/reports/layout/numericcaption.h"

namespace rova::reports {

QString LayoutLabel::formattedCaption() const
{
    return FormatNumericCaption(caption, comma, yen);
}

} // namespace rova::reports
