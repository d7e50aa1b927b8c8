/*
 * Builds the estimate workbook: writeEstimateWorkbook makes one WorkbookRun, whose run sets up the
 * first sheet, writes the cover, then gives each work item a fresh running total and print header
 * and writes its lines page by page, and lastly fits every sheet for printing. The page state
 * (row_, lineLimit_, lineCounter_, pageNumber_, runningTotal_) carries over from page to page, so
 * work items and pages are written strictly in data order.
 */
#include "features/export/workbook/workbookrun.h"

#include "features/export/workbook/coverwriter.h"
#include "features/export/workbook/estimateworkbookwriter.h"
#include "features/export/workbook/workbookcells.h"
#include "features/export/workbook/workbookprintfit.h"
#include "model/schema/fieldnames.h"
#include "model/taxfigures.h"

namespace rova::exports {

namespace {

using sheet::HorizontalAlignment;

constexpr int kB = 2;
constexpr int kC = 3;
constexpr int kLinesHeader = 99;
constexpr int kReferenceHeader = 98;

} // namespace

sheet::Workbook writeEstimateWorkbook(
    const EstimateWorkbookData& data, const ExcelExportOptions& options, bool underscoreAsSpace)
{
    return WorkbookRun(data, options, underscoreAsSpace).run();
}

// printHeader_ starts at the table's first entry so titles exist before any lookup succeeds; it is
// null only when the table is empty.
WorkbookRun::WorkbookRun(
    const EstimateWorkbookData& data, const ExcelExportOptions& options, bool underscoreAsSpace)
    : data_(data)
    , options_(options)
    , layout_(workbookLayout(options.paper))
    , underscoreAsSpace_(underscoreAsSpace)
    , taxIncluded_(model::taxModeOf(data.header) == model::TaxMode::Included)
    , printHeader_(data.printHeaders.empty() ? nullptr : &data.printHeaders.begin()->second)
{
}

sheet::Workbook WorkbookRun::run()
{
    sheet_ = &book_.sheet(0);
    setUpSheet(*sheet_);
    writeCover(*sheet_, layout_.cover, data_, options_);
    // With the cover on the same page, the first titles row follows the cover and kCoverPage skips
    // the page top; with a separate cover, writePageTop runs from this row instead.
    row_ = layout_.coverTitlesRow;
    lineLimit_ = layout_.separateCover ? layout_.rowsLaterPages : layout_.rowsFirstPage;
    lineCounter_ = layout_.separateCover ? 0 : kCoverPage;
    for (const WorkbookWorkItem& item : data_.workItems) {
        startWorkItem(item);
        // Each writePage call fills one page and moves next past the lines it wrote; an item with
        // no lines writes no page, though startWorkItem has still run for it.
        for (std::size_t next = 0; next < item.lines.size();)
            writePage(item, next);
    }
    // Fitting comes last because widening reads every written figure and the print scale depends
    // on the finished breaks.
    for (int index = 0; index < book_.sheetCount(); ++index)
        fitForPrinting(book_.sheet(index), layout_);
    return std::move(book_);
}

void WorkbookRun::setUpSheet(sheet::Worksheet& sheet) const
{
    const WorkbookSheetSetup& s = layout_.setup;
    sheet::PageSetup& page = sheet.pageSetup();
    page.paperSize = s.paperSize;
    page.landscape = s.landscape;
    page.headerMargin = s.margins[0];
    page.topMargin = s.margins[1];
    page.leftMargin = s.margins[2];
    page.rightMargin = s.margins[3];
    page.footerMargin = s.margins[4];
    page.bottomMargin = s.margins[5];
    if (s.sheetFontSize > 0)
        sheet.setSheetFontSize(s.sheetFontSize);
    for (std::size_t i = 0; i < s.columnWidths.size(); ++i)
        sheet.setColumnWidth(int(i) + 1, s.columnWidths[i]);
}

void WorkbookRun::startWorkItem(const WorkbookWorkItem& item)
{
    runningTotal_ = {};
    if (options_.sheetPerWorkItem && item.number > 0)
        continueOnNewSheet();
    // Item number 0 keeps both the current sheet and the current heading; a number missing from
    // headings also keeps the previous heading.
    if (item.number != 0)
        heading_ = data_.headings.value(item.number, heading_);
    choosePrintHeader(item);
}

// A new sheet of the layout's set-up; its first page starts at row 2 with page number, title
// and heading.
void WorkbookRun::continueOnNewSheet()
{
    sheet_ = &book_.addSheet();
    setUpSheet(*sheet_);
    // Row 1 is left for the page number, which writePageTop writes one row above row_.
    row_ = 2;
    lineCounter_ = kNewSheet;
}

// `FindPrintLayoutHeader`: the work item's own header, else 98 for a work item starting with a
// reference (or an empty top level shown as the work-item list first), else 99; when none is
// found the header stays the one found before, and before any was found it is the table's
// first (the lowest code), where the table stands when it is opened.
void WorkbookRun::choosePrintHeader(const WorkbookWorkItem& item)
{
    // Cleared first so writeFooter falls back to the option texts when this item's lookup fails,
    // even though printHeader_ still points at an earlier header.
    printHeaderFound_ = false;
    const auto find = [this](int code) {
        const auto found = data_.printHeaders.find(code);
        if (found == data_.printHeaders.end())
            return false;
        printHeader_ = &found->second;
        printHeaderFound_ = true;
        return true;
    };
    if (item.printHeader != 0 && find(item.printHeader))
        return;
    int code = kLinesHeader;
    if (!item.lines.empty())
        code = item.lines.front().code.trimmed().toInt() < 1000 ? kReferenceHeader : kLinesHeader;
    else if (item.number == 0 && data_.firstScreen.trimmed() == u"1")
        code = kReferenceHeader;
    find(code);
}

// A sheet takes at most sheet::kMostPageBreaks manual breaks: a page that would need one more
// goes on a new sheet, as the next page of the same work item.
void WorkbookRun::writePage(const WorkbookWorkItem& item, std::size_t& next)
{
    // Checked before writing, so the break this page adds still fits on the sheet.
    if (options_.pageBreaks && sheet_->pageBreaks().size() >= sheet::kMostPageBreaks)
        continueOnNewSheet();
    if (lineCounter_ != kCoverPage)
        writePageTop();
    const int titlesRow = row_;
    writeTitlesRow(row_++);
    // Without pageBreaks the counter stays at 1 and the loop below puts all remaining lines on one
    // page; with them a brought-forward row uses up one of the lineLimit_ lines.
    lineCounter_ = 1;
    if (!options_.broughtForwardText.isEmpty() && runningTotal_.scaled() != 0) {
        sheet_->setText(at(row_, kB), options_.broughtForwardText);
        sheet_->setHorizontal(span(row_, kB, kB), HorizontalAlignment::Center);
        setPatternedNumber(*sheet_, at(row_, layout_.amountColumn), runningTotal_, 0);
        ++lineCounter_;
        ++row_;
    }
    while (next < item.lines.size() && lineCounter_ <= lineLimit_) {
        writeLine(item.lines[next++]);
        ++row_;
        if (options_.pageBreaks)
            ++lineCounter_;
    }
    // Pads the page so the footer lands lineLimit_ + 1 rows below the titles row: with a limit of
    // 20 and 12 lines written, lineCounter_ is 13 and row_ moves on 20 - 13 + 1 = 8 rows.
    if (options_.pageBreaks)
        row_ += lineLimit_ - lineCounter_ + 1;
    const int footerRow = row_;
    writeFooter(footerRow, next >= item.lines.size());
    writeFrame(titlesRow, footerRow);
    if (options_.pageBreaks) {
        sheet_->addPageBreak(footerRow + 2);
        ++pageNumber_;
    }
    // The next page starts three rows below the footer, and its page number goes in the row above
    // that.
    row_ = footerRow + 3;
}

void WorkbookRun::writePageTop()
{
    if (options_.pageBreaks) {
        const sheet::CellRef cell = at(row_ - 1, layout_.pageNumberColumn);
        sheet_->setText(cell, QStringLiteral("P. %1").arg(pageNumber_));
        sheet_->setHorizontal({cell, cell}, HorizontalAlignment::Right);
    }
    const QString title = pageTitle();
    if (!title.isEmpty())
        sheet_->setText(at(row_, layout_.titleColumn), title);
    const sheet::CellRange titleCell = span(row_, layout_.titleColumn, layout_.titleColumn);
    sheet_->setFontSize(titleCell, layout_.titleFontSize);
    sheet_->setRowHeight(row_, row_, layout_.titleRowHeight);
    if (!options_.speedFirst)
        sheet_->merge(span(row_, layout_.titleMergeFrom, layout_.titleMergeTo));
    sheet_->setHorizontal(titleCell, HorizontalAlignment::Center);
    const int headingRow = row_ + layout_.headingRowOffset;
    if (!heading_.isEmpty())
        sheet_->setText(at(headingRow, kB), heading_);
    if (!options_.speedFirst)
        sheet_->merge(span(headingRow, kB, kC));
    row_ = headingRow + 1;
    lineLimit_ = layout_.rowsLaterPages;
}

QString WorkbookRun::pageTitle() const
{
    // Mode 0 uses the option's title, 1 the header field, 2 the chosen print header's title (empty
    // without one), and any other value a fixed title.
    switch (options_.titleMode) {
    case 0:
        return options_.title;
    case 1:
        return data_.header.value(QString::fromLatin1(fld::fHyodai)).toString();
    case 2:
        return printHeader_ ? printHeader_->title : QString();
    default:
        return QStringLiteral("内訳明細書");
    }
}

} // namespace rova::exports
