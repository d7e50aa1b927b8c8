/*
 * Gives the caption formatted as a number by FormatNumericCaption with the label's comma and yen
 * flags.
 */
#include "features/reports/layoutlabel.h"

#include "features/reports/numericcaption.h"

namespace rova::reports {

QString LayoutLabel::formattedCaption() const
{
    return FormatNumericCaption(caption, comma, yen);
}

} // namespace rova::reports
