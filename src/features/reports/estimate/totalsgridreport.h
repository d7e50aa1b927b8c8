#pragma once

#include "features/reports/form/reportform.h"
#include "model/totalsgrid.h"

namespace rova::reports {

/// The decimals number items of the totals print with (`QtyDecimals`, `UnitPriceDecimals`).
struct TotalsDecimals {
    int quantity = 3;
    int unitPrice = 1;
};

/// What the material totals (`TFrmQr2`) and the purchase orders (`TFrmQr6`) share: pages of a
/// fixed number of row slots over the rows of the material totals grid, each with the page
/// header and column heading on top, one detail row per slot (empty past the grid's end) and
/// the page foot below the last slot.
class TotalsGridReport : public ReportForm {
public:
    TotalsGridReport(model::TotalsGrid grid, TotalsDecimals decimals);

protected:
    const model::TotalsGrid& grid() const { return grid_; }
    /// The pattern detail rows and the page foot draw with on the current page.
    int detailPattern() const;
    int footPattern() const;

    /// The page top at the top margin: page numbers, the header bands and the backgrounds of
    /// the detail grids; the name of the previous row is forgotten.
    void drawPageStart();
    /// The y of the first row slot of the current page.
    double firstRowY() const;
    /// The row slots of the current page and their height.
    int rowSlots() const;
    double rowHeight() const;
    /// Whether the slot at `y` is left out: the grid has no row `nextRow` for it, and the
    /// empty slots from there on lie below the paper (emptyRowsUnseen).
    bool slotUnseen(int nextRow, double y) const;
    /// The item label `code` of the current detail row's band and pattern.
    QString rowItem(int code) const;
    /// The code and name items of grid row `row`, and for any but a heading row the figures.
    void fillRowItems(int row);
    /// Draws the detail band of the current row at `y`, clipped to the row.
    void drawRow(double y);
    /// Draws the page foot at `y` and the page-level grids.
    void drawPageEnd(double y);

private:
    void fillFigures(int row);
    void fillQuantity(int code, int row, int column);
    void fillPrice(int code, int row, int column);
    void fillAmount(int code, int row, int column);
    void fillText(int code, int row, int column);

    model::TotalsGrid grid_;
    TotalsDecimals decimals_;
};

} // namespace rova::reports
