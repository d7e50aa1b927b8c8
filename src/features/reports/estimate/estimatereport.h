#pragma once

#include "features/reports/estimate/workitemtitle.h"
#include "features/reports/form/reportform.h"
#include "model/moneysum.h"

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::reports {

/// The tables the estimate report reads, prepared by the print run (EstimatePrintRun): the
/// header positioned on the estimate, the work items of the estimate in print order (range,
/// order and filter set, on the first one), the detail lines, the detail print headers
/// (Q8PRH) and the suppliers (Q8HAT).
struct EstimateReportTables {
    db::Table& header;
    db::Table& workItems;
    db::Table& lines;
    db::Table& printHeaders;
    db::Table& suppliers;
};

/// What the estimate report takes from the settings.
struct EstimateReportSettings {
    int quantityDecimals = 3; ///< `QtyDecimals`
    int unitPriceDecimals = 1; ///< `UnitPriceDecimals`
    /// `fYusen` of the settings record: "1" makes an empty top level use print header 98.
    QString firstScreen;
};

/// `TFrmQr1`: the estimate report (見積書). One section per printable work item; every page
/// holds the rows of its pattern, a brought-forward row first when the layout has its text,
/// the lines, empty rows after the last line, and a foot with the carry-forward or total text
/// and the page and section sums. Column captions come from the detail print header of the
/// work item (or the automatic 98/99). A layout whose first page takes no rows prints a cover
/// page first.
class EstimateReport : public ReportForm {
public:
    EstimateReport(const EstimateReportTables& tables, const EstimateReportSettings& settings);

    /// `PrintEstimate`: runs the whole report onto the preview page file or `printer`.
    RunResult PrintEstimate(std::unique_ptr<print::PageSink> printer = {});

private:
    // estimatereport.cpp: sections and pages.
    bool BeginWorkItemSection();
    bool positionOnPrintableWorkItem();
    void setSectionPattern();
    void setSectionTitle();
    void ChoosePrintHeader();
    void printCoverPage();
    void printSectionPages();
    bool printPage();
    void printRows(int rows, double y);
    bool topLevel() const;
    bool sectionEnded() const { return lineIndex_ > lineCount_; }

    // estimatereportitems.cpp: what the bands print.
    void DrawEstimatePageTop(double y);
    void setPageTitle();
    void PrintEstimateLine(double y);
    void FillEstimateLineItems();
    void fillBroughtForward(int pattern);
    void fillLineTexts(int pattern);
    void fillLineNumbers(int pattern, int kind);
    void addToSums(int kind);
    void PrintEstimatePageFoot(double y);
    void FillEstimateFootItems();
    NegativeValues negativeValues() const;

    EstimateReportTables t_;
    EstimateReportSettings settings_;
    QString key_;
    WorkItemTitles titles_;

    model::MoneySum pageAmount_;
    model::MoneySum sectionAmount_;
    model::MoneySum pageListAmount_;
    model::MoneySum sectionListAmount_;
    bool broughtForward_ = false;
    bool headerFound_ = false;
    bool coverPending_ = false;
    int lineCount_ = 0;
    int lineIndex_ = 1;
    bool linesFilled_ = false; ///< the current row is a line of the section
};

} // namespace rova::reports
