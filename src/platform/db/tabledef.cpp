/*
 * Computes the least and most whole numbers a decimal text of a given width holds.
 */
#include "platform/db/tabledef.h"

#include <cmath>

namespace rova::db {

std::pair<double, double> numberTextRange(int width)
{
    const double most = std::pow(10.0, width) - 1;
    // One character goes to the minus sign, so width 6 gives -99,999; width 1 allows no negatives.
    const double least = width > 1 ? -(std::pow(10.0, width - 1) - 1) : 0;
    return {least, most};
}

} // namespace rova::db
