/*
 * Declares the run object: the constructor binds the data and options, run writes and hands back
 * the workbook, and the private writers share the page-state fields below, which each page reads
 * and advances.
 */
#pragma once

#include "features/export/workbook/estimateworkbookdata.h"
#include "features/export/workbook/excelexportoptions.h"
#include "features/export/workbook/workbooklayout.h"
#include "model/currency.h"
#include "platform/sheet/workbook.h"

namespace rova::exports {

/// One run of the workbook writer over a layout (`TWorkbookLayout`): the page state of the
/// common program (current row, line limit and counter, page number, running total).
class WorkbookRun {
public:
    WorkbookRun(const EstimateWorkbookData& data, const ExcelExportOptions& options,
        bool underscoreAsSpace);

    sheet::Workbook run();

private:
    // Values of lineCounter_ that tell writePage how a page starts: kCoverPage skips the page top;
    // kNewSheet marks a fresh sheet.
    static constexpr int kCoverPage = 99;
    static constexpr int kNewSheet = 90;

    void setUpSheet(sheet::Worksheet& sheet) const;
    void startWorkItem(const WorkbookWorkItem& item);
    void continueOnNewSheet();
    void choosePrintHeader(const WorkbookWorkItem& item);
    void writePage(const WorkbookWorkItem& item, std::size_t& next);
    void writePageTop();
    void writeTitlesRow(int row);
    void writeLine(const WorkbookLine& line);
    void writeName(const QString& name);
    void writeFooter(int row, bool last);
    void writeFrame(int titlesRow, int footerRow);
    void writeFrameBorders(int titlesRow, int footerRow);
    QString pageTitle() const;
    model::Currency lineAmount(const WorkbookLine& line) const;

    sheet::CellRef at(int row, int column) const { return {row, column}; }
    sheet::CellRange span(int row, int from, int to) const { return {{row, from}, {row, to}}; }

    // Held by reference, so the caller's data and options must outlive the run.
    const EstimateWorkbookData& data_;
    const ExcelExportOptions& options_;
    const WorkbookLayout& layout_;
    bool underscoreAsSpace_;
    bool taxIncluded_;
    sheet::Workbook book_;
    sheet::Worksheet* sheet_ = nullptr;
    int row_ = 0;
    int lineLimit_ = 0;
    int lineCounter_ = 0;
    int pageNumber_ = 1;
    model::Currency runningTotal_;
    QString heading_;
    const WorkbookPrintHeader* printHeader_ = nullptr;
    // True only when choosePrintHeader found a header for the current work item; writeFooter uses
    // that header's own labels only then.
    bool printHeaderFound_ = false;
};

} // namespace rova::exports
