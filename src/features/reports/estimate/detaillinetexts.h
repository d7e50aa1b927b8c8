#pragma once

namespace rova::db {
class Table;
}

namespace rova::formats {
struct LayoutPageSetup;
}

namespace rova::reports {

class ReportControls;

/// The items of band-and-pattern `bandPattern` that print the current detail line of `lines`
/// as text whatever its kind: the line number 024, the line date 299 in the layout's date
/// format with its year, month and day 302 to 304 (nothing without a date), the part number
/// 025, the remarks 031 and 313, the labour slot and name 290 and 291, the URL 306, the
/// external codes 177 and 301, and the supplier's name 143 from `suppliers` (nothing for a
/// supplier not there).
void fillDetailLineTexts(ReportControls& controls, int bandPattern, db::Table& lines,
    db::Table& suppliers, const formats::LayoutPageSetup& page);

} // namespace rova::reports
