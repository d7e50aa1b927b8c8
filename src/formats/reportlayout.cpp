/*
 * Tells whether a control's band kind and pattern lie in the ranges a report draws.
 */
#include "formats/reportlayout.h"

namespace rova::formats {

bool isDrawablePlace(int band, int pattern)
{
    return band >= 1 && band <= kLayoutBandKinds && pattern >= 1 && pattern <= kLayoutPatterns;
}

} // namespace rova::formats
