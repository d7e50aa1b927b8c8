#pragma once

#include "model/coveritemsources.h"
#include "model/currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rova::model {

/// Columns of the material totals grid (the editor's `StrGrd1`), as its rows hold them.
enum TotalsColumn {
    TotalsCode = 0, ///< item code, or the item kind of a heading row
    TotalsName = 1,
    TotalsQuantity = 2,
    TotalsCostQuantity = 3,
    TotalsUnit = 4,
    TotalsUnitPrice = 5,
    TotalsAmount = 6,
    TotalsUnitCost = 7,
    TotalsCostAmount = 8,
    TotalsProfit = 9,
    TotalsProfitRate = 10,
    TotalsLabour = 11,
    TotalsMasterPrice = 12,
    TotalsMasterCost = 13,
    TotalsPartNumber = 14,
    TotalsExternalCode1 = 15,
    TotalsExternalCode2 = 16,
    TotalsListPrice = 17,
    TotalsListAmount = 18,
    TotalsItemKind = 19, ///< hidden
    TotalsColumns = 20
};

/// The material totals grid as the reports read it: the data rows below the caption row, every
/// cell the text the grid shows (numbers with grouping commas).
class TotalsGrid {
public:
    TotalsGrid() = default;
    /// `rows`: the data rows, each of up to 20 cells (missing cells are empty).
    explicit TotalsGrid(std::vector<QStringList> rows);

    int rowCount() const { return int(rows_.size()); }
    /// The text of a cell; empty past the row's cells or the grid's rows.
    QString cell(int row, int column) const;
    /// The number a cell shows (ParseScaledNumber: commas dropped, other text 0). Throws
    /// std::runtime_error naming the row, the column and the text when the cell is made of
    /// number characters but is no number ("-", "1-2").
    model::Currency number(int row, int column) const;
    /// An item-kind heading: no quantity, unit price or amount.
    bool isHeading(int row) const;
    /// A subtotal or total row: no code.
    bool isUntitled(int row) const;
    /// The rows of items (of kinds in the kind view): neither a heading nor a subtotal or total
    /// row. A grid whose rows were emptied holds none.
    int itemRowCount() const;
    /// The amount and cost texts of the last row (the grand total) for the header items.
    MaterialTotalsFigures totalsFigures() const;

private:
    std::vector<QStringList> rows_;
};

} // namespace rova::model
