#pragma once

#include "formats/reportlayout.h"

namespace rova::reports {

/// The margins of a report page in tenths of a millimetre. The report forms are designed for
/// A4 with 10 mm at the top and left and 5 mm at the bottom and right; a layout's page set-up
/// replaces them, except that a left margin of 0 keeps the form's.
struct PageMargins {
    double left = 100;
    double top = 100;
    double right = 50;
    double bottom = 50;

    /// The margins a layout's page set-up gives the form.
    static PageMargins of(const formats::LayoutPageSetup& page);
};

} // namespace rova::reports
