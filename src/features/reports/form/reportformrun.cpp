// The report form base: the frame of a run around the report's page loop.

#include "features/reports/form/reportform.h"
#include "features/reports/form/reportprogress.h"
#include "features/reports/preview/previewfilename.h"
#include "platform/print/canvas.h"

#include <stdexcept>

namespace rova::reports {

namespace {

/// The layout's setting that gives the pages of `pattern` their rows.
QString rowsSettingName(int pattern)
{
    if (pattern == 1)
        return QStringLiteral("1ﾍﾟｰｼﾞ目の行数");
    if (pattern == 2)
        return QStringLiteral("2ﾍﾟｰｼﾞ目以降の行数");
    return QStringLiteral("ﾊﾟﾀｰﾝ%1 の行数").arg(pattern);
}

} // namespace

QString ReportForm::previewFileName() const
{
    return reports::previewFileName(options_.previewFile);
}

void ReportForm::cancel()
{
    if (Tag() == 0)
        controls_.setCancelTag(1);
}

void ReportForm::beginRun(std::unique_ptr<print::PageSink> printer)
{
    output_.abort();
    pageCounter_ = pageNumber_ = pagePattern_ = 1;
    rowCounter_ = 0;
    rowsOfLastPage_ = -1;
    paperBottom_ = pageLayout().fullRect(QPageLayout::Millimeter).height() * 10;
    std::optional<ReportOutput::PreviewFile> preview;
    if (options_.preview)
        preview = ReportOutput::PreviewFile{options_.previewFile, options_.previewDpi};
    output_.open(preview, std::move(printer));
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
    checkPageTakesRows();
    if (pageCounter_ >= 2) {
        checkRowsPlaced();
        if (!printing() || options_.firstPage <= 0 || pageNumber_ > options_.firstPage)
            NewReportPage();
    }
    return Tag() == 0;
}

// A page that took no row, followed by another page, means the layout cannot place the rows
// the report still has: the run would never end.
void ReportForm::checkRowsPlaced()
{
    const bool coverPage = pageCounter_ == 2 && tables_.coverPage();
    if (rowsOfLastPage_ != 0 || coverPage)
        return;
    stopRun(QStringLiteral("%1 ﾍﾟｰｼﾞ目に明細行が1行も入りませんでした。"
                           "ﾚｲｱｳﾄの行数と高さを確認してください。")
                .arg(pageNumber_ - 1));
}

// A page whose pattern holds no row could never take the rows the report still has. Old
// layouts may leave the following pages without rows: they print while page 1 holds everything.
void ReportForm::checkPageTakesRows()
{
    const int pattern = effectivePattern();
    const int rows = tables_.rows(pattern);
    if (rows >= 1 || (pageCounter_ == 1 && tables_.coverPage()))
        return;
    stopRun(QStringLiteral("ﾚｲｱｳﾄ %1 の%2が %3 のため、%4 ﾍﾟｰｼﾞ目を印刷できません。%5")
                .arg(layoutName_, rowsSettingName(pattern))
                .arg(rows)
                .arg(pageNumber_)
                .arg(rows < 0 ? QStringLiteral("ﾌｧｲﾙが壊れている可能性があります。") : QString()));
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

bool ReportForm::emptyRowsUnseen(double y) const
{
    return rowCounter_ > 0 && y >= paperBottom_;
}

void ReportForm::endPage()
{
    rowsOfLastPage_ = rowCounter_;
    rowCounter_ = 0;
    ++pageCounter_;
    ++pageNumber_;
}

void ReportForm::stopRun(const QString& message)
{
    cancel();
    output_.abort();
    throw std::runtime_error(message.toStdString());
}

RunResult ReportForm::endRun()
{
    return output_.end(controls_, {pageLayout(), options_.imageFile, progress_},
        {options_.firstPage, pageNumber_ - 1});
}

RunResult ReportForm::run(
    const std::function<bool(ReportForm&)>& drawPage, std::unique_ptr<print::PageSink> printer)
{
    beginRun(std::move(printer));
    bool more = true;
    while (more && beginPage()) {
        more = drawPage(*this);
        endPage();
    }
    return endRun();
}

} // namespace rova::reports
