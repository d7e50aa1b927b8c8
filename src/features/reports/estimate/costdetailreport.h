#pragma once

#include "features/reports/form/reportform.h"
#include "features/reports/estimate/costdetailamounts.h"
#include "model/moneysum.h"
#include "model/rounding.h"

#include <QString>

#include <array>

namespace rova::db {
class Table;
}

namespace rova::reports {

/// The tables the cost details read, prepared by the print run: the header on the estimate,
/// the attached work items of the estimate in print order, the detail lines, a second cursor
/// on the detail lines for the ranges of subtotal lines (`TblMei9`), the print headers on
/// their first row, the suppliers (Q6HAT), the classifications (Q7HIMST) and the item kinds
/// (Q7HINCD).
struct CostDetailTables {
    db::Table& header;
    db::Table& workItems;
    db::Table& lines;
    db::Table& rangeLines;
    db::Table& printHeaders;
    db::Table& suppliers;
    db::Table& classifications;
    db::Table& itemKinds;
};

/// What the cost details take from the settings and the print dialog.
struct CostDetailSettings {
    int quantityDecimals = 3; ///< `QtyDecimals`
    int unitPriceDecimals = 1; ///< `UnitPriceDecimals`
    model::RoundingMode amountRounding = model::RoundingMode::HalfAwayFromZero; ///< `fKinHa`
    QString itemsMaster; ///< `fHikCD` of the settings record, item 098
    /// 工事項目の歩掛合計: a reference line counts `fMKake4`/`fMKake5` (複合単価行の歩掛を
    /// 含む) instead of `fMasTan`/`fMasGen`.
    bool labourWithCompoundLines = false;
};

/// `value` rounded by RoundCurrency to `decimals`; the value itself when it is beyond the range
/// of amounts.
double roundedFigure(model::RoundingMode mode, int decimals, double value);

/// The sums a subtotal line shows of its range, and that a work item adds up from the lines'
/// computed items. The amounts are exact sums of amounts each rounded from its exact product;
/// the labour hours are no money.
struct ComputedSums {
    double labourEstimate = 0; ///< 074
    double labourCost = 0; ///< 075
    model::MoneySum rate1; ///< 077
    model::MoneySum rate2; ///< 079
    model::MoneySum masterPrice; ///< 092
    model::MoneySum masterCost; ///< 093
    model::MoneySum priceDifference; ///< 096
    model::MoneySum costDifference; ///< 097

    /// Adds the computed amounts of a line.
    void add(const CostDetailAmounts& amounts)
    {
        rate1 += amounts.rate1;
        rate2 += amounts.rate2;
        masterPrice += amounts.masterPrice;
        masterCost += amounts.masterCost;
        priceDifference += amounts.priceDifference;
        costDifference += amounts.costDifference;
    }
};

/// The sums of a work item's lines printed so far, which the total band shows.
struct WorkItemSums {
    model::MoneySum amount; ///< `fKin` of kinds 0 to 3
    model::MoneySum cost; ///< `fGen` of kinds 0 to 3
    ComputedSums computed;
    /// `fZai`, `fZGen`, `fRoumu`, `fRGen`, `fKeihi`, `fKGen`, `fEKei1`, `fEGen1`, `fEKei2`,
    /// `fEGen2`, `fEKei`, `fEGen`: items 111 to 122.
    std::array<model::MoneySum, 12> classes{};
    model::MoneySum list; ///< `fTeiKin`
};


/// `TFrmQr3`: the cost details (原価明細書). Every work item with lines starts a page of its
/// own; its lines print with the estimate's and the cost's figures side by side, the labour
/// factors, the profit and the class amounts; every page ends with the total band of the work
/// item's lines printed so far. A layout whose first page takes no rows prints a cover page.
class CostDetailReport : public ReportForm {
public:
    CostDetailReport(const CostDetailTables& tables, const CostDetailSettings& settings);

    /// `PrintCostDetails`: runs the whole report onto the preview page file or `printer`.
    RunResult PrintCostDetails(std::unique_ptr<print::PageSink> printer = {});

private:
    // costdetailreport.cpp: work items and pages.
    bool NextConstructionItem();
    bool positionOnWorkItemWithLines();
    void setWorkItemPattern();
    bool topLevel() const;
    void printCoverPage();
    void printWorkItemPages();
    void printPage();
    void FillPageHeaderCodes(double y);
    void DrawCostDetailRow(double y);
    void DrawCostDetailTotals(double y);
    int detailPattern() const;
    bool linesEnded() const { return lineIndex_ > lineCount_; }

    // costdetailitems.cpp: the detail band.
    void FillDetailCodes();
    void fillLineIdentity(int bp, int kind);
    void fillQuantitiesAndPrices(int bp, int kind);
    void fillCalculation(int bp, int kind, bool itemLine);
    void fillMaster(int bp, int kind, bool itemLine);
    void fillProfitAndRates(int bp, int kind);
    void fillLineAmounts(int bp, int kind);
    void fillSubtotal(int bp);
    void addLineToSums(int kind);
    NegativeValues negativeValues() const;

    // costdetailtotals.cpp: the total band and the ranges of subtotal lines.
    void FillTotalCodes();
    ComputedSums AccumulateItemTotals();

    // Figures of the current line.
    double labourOf(const char* referenceField, const char* compoundField, double quantity,
        bool itemLine, int decimals) const;
    QString ratioText(double numerator, double denominator) const;
    void putComputed(int bp, int code, const model::MoneySum& amount, model::MoneySum& sum);

    CostDetailTables t_;
    CostDetailSettings settings_;
    QString key_;
    WorkItemSums sums_;
    bool coverPending_ = false;
    int lineCount_ = 0;
    int lineIndex_ = 1;
    bool lineFilled_ = false; ///< the current row shows a line
};

} // namespace rova::reports
