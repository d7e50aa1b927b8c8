// The estimate report: the run over the work items, their pages and rows.

#include "features/reports/estimate/estimatereport.h"
#include "features/reports/estimate/workitemtitle.h"

#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

/// Print headers the automatic choice uses: 98 for sections that begin with a reference to
/// another work item, 99 for sections of item lines.
constexpr int kReferenceHeader = 98;
constexpr int kLinesHeader = 99;

} // namespace

EstimateReport::EstimateReport(
    const EstimateReportTables& tables, const EstimateReportSettings& settings)
    : t_(tables)
    , settings_(settings)
{
}

bool EstimateReport::topLevel() const
{
    return t_.workItems.field(fld::fKouNo).asInteger() == 0;
}

RunResult EstimateReport::PrintEstimate(std::unique_ptr<print::PageSink> printer)
{
    key_ = t_.header.field(fld::fMisNo).asString();
    t_.lines.setIndexName(QString());
    titles_ = WorkItemTitles(t_.lines, key_);
    coverPending_ = tables().coverPage();
    forgetPreviousName();
    beginRun(std::move(printer));
    while (Tag() == 0) {
        if (!BeginWorkItemSection() || !beginPage())
            break;
        DrawEstimatePageTop(margins().top);
        if (coverPending_) {
            printCoverPage();
            continue;
        }
        printSectionPages();
        t_.workItems.next();
    }
    return endRun();
}

bool EstimateReport::BeginWorkItemSection()
{
    pageAmount_ = sectionAmount_ = pageListAmount_ = sectionListAmount_ = {};
    broughtForward_ = false;
    if (coverPending_)
        return true;
    if (!positionOnPrintableWorkItem())
        return false;
    setSectionPattern();
    setSectionTitle();
    lineCount_ = t_.lines.recordCount();
    t_.lines.first();
    if (!topLevel() && lineCount_ == 0)
        return false;
    ChoosePrintHeader();
    return true;
}

// Work items other than the top level print only when they have lines (a line 1). The lines
// are left ranged on the work item's lines.
bool EstimateReport::positionOnPrintableWorkItem()
{
    while (!t_.workItems.eof()) {
        const int kouNo = t_.workItems.field(fld::fKouNo).asInteger();
        t_.lines.setRange({key_, kouNo}, {key_, kouNo});
        if (topLevel() || t_.lines.findKey({key_, kouNo, 1}))
            return true;
        t_.workItems.next();
    }
    return false;
}

// A work item's own pattern is 3 to 7 (or 2); a number outside the layout's patterns prints
// as pattern 2.
void EstimateReport::setSectionPattern()
{
    int pattern = pageCounter() >= 2 ? 2 : 1;
    if (!topLevel()) {
        const int own = t_.workItems.field(fld::fLayout).asInteger();
        pattern = own >= 2 && own <= formats::kLayoutPatterns ? own : 2;
    }
    setPagePattern(pattern);
    setDetailLineHeight(tables().height(BandRow::Detail, pattern));
}

// A work item's title is the name of its reference line in its parent.
void EstimateReport::setSectionTitle()
{
    if (topLevel())
        return;
    fillWorkItemTitle(controls(), titles_.title(t_.workItems.field(fld::fKouNo).asString()));
}

void EstimateReport::ChoosePrintHeader()
{
    const int own = t_.workItems.field(fld::fPNo).asInteger();
    if (own != 0 && t_.printHeaders.findKey({own})) {
        headerFound_ = true;
        return;
    }
    int code = kLinesHeader;
    if (lineCount_ > 0) {
        const bool reference = t_.lines.field(fld::fHinCD).asString().trimmed().toInt() < 1000;
        code = reference ? kReferenceHeader : kLinesHeader;
    } else if (topLevel()) {
        code = settings_.firstScreen.trimmed() == u"1" ? kReferenceHeader : kLinesHeader;
    }
    headerFound_ = t_.printHeaders.findKey({code});
}

void EstimateReport::printCoverPage()
{
    PrintPageLineGrids();
    PrintPageDetailGrids();
    coverPending_ = false;
    endPage();
}

void EstimateReport::printSectionPages()
{
    lineIndex_ = 1;
    bool first = true;
    while (Tag() == 0) {
        if (sectionEnded() && !(first && topLevel()))
            return;
        if (!first) {
            if (!beginPage())
                return;
            DrawEstimatePageTop(margins().top);
        }
        first = false;
        if (!printPage())
            return;
    }
}

// One page of the section: its rows (the page's pattern decides how many), the foot and the
// page-level grids.
bool EstimateReport::printPage()
{
    const int pattern = effectivePattern();
    const int rows = tables().rows(pattern);
    const double top = margins().top + tables().height(BandRow::PageHeader, pattern)
        + tables().height(BandRow::ColumnHeading, pattern);
    printRows(rows, top);
    if (Tag() != 0)
        return false;
    PrintEstimatePageFoot(top + rows * detailLineHeight());
    if (!pageSetup().broughtForwardText.isEmpty())
        broughtForward_ = true;
    PrintPageLineGrids();
    PrintPageDetailGrids();
    endPage();
    if (pagePattern() <= 2)
        setDetailLineHeight(tables().height(BandRow::Detail, 2));
    if (topLevel())
        setPagePattern(2);
    return Tag() == 0;
}

void EstimateReport::printRows(int rows, double y)
{
    for (int slot = 1; slot <= rows; ++slot) {
        if (sectionEnded() && emptyRowsUnseen(y))
            return;
        if (!placeRow())
            return;
        const bool broughtForwardRow = broughtForward_;
        PrintEstimateLine(y);
        if (!broughtForwardRow) {
            if (lineIndex_ < lineCount_)
                t_.lines.next();
            ++lineIndex_;
        }
        broughtForward_ = false;
        y += detailLineHeight();
    }
}

} // namespace rova::reports
