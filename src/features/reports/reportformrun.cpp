// The report form base: the frame of a run around the report's page loop.

#include "features/reports/previewfilename.h"
#include "features/reports/reportform.h"
#include "features/reports/reportprogress.h"
#include "platform/print/canvas.h"

#include <stdexcept>

namespace rova::reports {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

QString ReportForm::previewFileName() const
{
    return reports::previewFileName(options_.previewFile);
}

void ReportForm::cancel()
{
    // The cancel tag is set only while Tag() is still 0, so a second cancel leaves an already-set
    // tag as it is; beginPage and placeRow stop once Tag() is nonzero.
    if (Tag() == 0)
        controls_.setCancelTag(1);
}

void ReportForm::beginRun(std::unique_ptr<print::PageSink> printer)
{
    // Any output left open by an earlier run is aborted before the counters restart.
    output_.abort();
    pageCounter_ = pageNumber_ = pagePattern_ = 1;
    rowCounter_ = 0;
    // -1 means no page has ended yet, so it can never match the 0 that checkRowsPlaced treats as
    // an empty page.
    rowsOfLastPage_ = -1;
    std::optional<ReportOutput::PreviewFile> preview;
    if (options_.preview)
        preview = ReportOutput::PreviewFile{options_.previewFile, options_.previewDpi};
    output_.open(preview, std::move(printer));
    // If a cancel is already set while printing, the run stops here without beginning a page, and
    // beginPage then returns false.
    if (printing() && Tag() != 0)
        return;
    output_.begin(pageLayout(), options_.title);
    fillPageWhite();
}

bool ReportForm::beginPage()
{
    if (Tag() != 0 || !output_.running())
        return false;
    if (printing() && options_.lastPage > 0 && pageNumber_ > options_.lastPage)
        return false;
    if (pageCounter_ >= 2) {
        checkRowsPlaced();
        // Pages up to firstPage share one sheet. For example, with firstPage 3, NewReportPage is
        // skipped before pages 2 and 3 and is called from page 4 on.
        if (!printing() || options_.firstPage <= 0 || pageNumber_ > options_.firstPage)
            NewReportPage();
    }
    return Tag() == 0;
}

// A page that took no row, followed by another page, means the layout cannot place the rows
// the report still has: the run would never end.
void ReportForm::checkRowsPlaced()
{
    // One empty page is allowed when it is the cover page and the second page follows it.
    const bool coverPage = pageCounter_ == 2 && tables_.coverPage();
    if (rowsOfLastPage_ != 0 || coverPage)
        return;
    cancel();
    output_.abort();
    fail(QStringLiteral("%1 ﾍﾟｰｼﾞ目に明細行が1行も入りませんでした。"
                        "ﾚｲｱｳﾄの行数と高さを確認してください。")
             .arg(pageNumber_ - 1));
}

bool ReportForm::placeRow()
{
    if (progress_)
        progress_->poll();
    if (Tag() != 0)
        return false;
    ++rowCounter_;
    return true;
}

void ReportForm::endPage()
{
    rowsOfLastPage_ = rowCounter_;
    rowCounter_ = 0;
    ++pageCounter_;
    ++pageNumber_;
}

RunResult ReportForm::endRun()
{
    return output_.end(controls_, {pageLayout(), options_.imageFile, progress_});
}

RunResult ReportForm::run(
    const std::function<bool(ReportForm&)>& drawPage, std::unique_ptr<print::PageSink> printer)
{
    beginRun(std::move(printer));
    bool more = true;
    // beginPage runs before each page; drawPage returns false when no page is left; endPage runs
    // after every drawn page.
    while (more && beginPage()) {
        more = drawPage(*this);
        endPage();
    }
    return endRun();
}

} // namespace rova::reports
