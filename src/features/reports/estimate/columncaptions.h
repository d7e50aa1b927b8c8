#pragma once

#include <span>
#include <utility>

namespace rova::db {
class Table;
}

namespace rova::reports {

class ReportBandTables;
class ReportControls;

/// A column caption item: print item code and the field of the detail print header (Q8PRH)
/// that gives its caption.
using ColumnCaption = std::pair<int, const char*>;

/// The captions the estimate report takes from a print header.
extern const std::span<const ColumnCaption> kEstimateColumnCaptions;
/// The captions the cost details take: the first ten of the estimate's (row number to date).
extern const std::span<const ColumnCaption> kCostDetailColumnCaptions;

/// Fills the column caption items `captions` of the page header and the column heading, each
/// in the pattern it draws on pages of `pattern`, from the row `printHeaders` stands on
/// (empty captions when the table is empty).
void fillColumnCaptions(ReportControls& controls, db::Table& printHeaders,
    const ReportBandTables& tables, int pattern, std::span<const ColumnCaption> captions);

} // namespace rova::reports
