// The report form base: the frame of a run around the report's page loop.

#include "features/reports/previewfilename.h"
#include "features/reports/previewwindow.h"
#include "features/reports/reportform.h"
#include "features/reports/reportprogress.h"
#include "platform/os/savefile.h"
#include "platform/print/canvas.h"
#include "platform/print/previewpagesink.h"
#include "platform/ui/modalrunner.h"

#include <QFile>
#include <QFileInfo>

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
    if (Tag() == 0)
        controls_.setCancelTag(1);
}

void ReportForm::beginRun(std::unique_ptr<print::PageSink> printer)
{
    abortRun();
    pageCounter_ = pageNumber_ = pagePattern_ = 1;
    rowCounter_ = 0;
    rowsOfLastPage_ = -1;
    previewOffsets_.clear();
    previewOutput_ = nullptr;
    if (options_.preview) {
        auto preview
            = std::make_unique<print::PreviewPageSink>(previewFileName(), options_.previewDpi);
        previewOutput_ = preview.get();
        output_ = std::move(preview);
    } else {
        if (!printer)
            throw std::logic_error("a print run needs a printer");
        output_ = std::move(printer);
        if (Tag() != 0)
            return;
    }
    if (!output_->begin(pageLayout(), options_.title))
        fail(output_->errorString());
    running_ = true;
    fillPageWhite();
}

bool ReportForm::beginPage()
{
    if (Tag() != 0 || !running_)
        return false;
    if (printing() && options_.lastPage > 0 && pageNumber_ > options_.lastPage)
        return false;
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
    cancel();
    abortRun();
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
    if (!running_ || Tag() == 1) {
        abortRun();
        return RunResult(Tag());
    }
    running_ = false;
    if (!output_->end())
        fail(output_->errorString());
    if (previewOutput_)
        return showPreview();
    return RunResult::Finished;
}

RunResult ReportForm::showPreview()
{
    previewOffsets_ = previewOutput_->pageOffsets();
    if (!options_.imageFile.isEmpty()) {
        copyToImageFile();
        return RunResult::Finished;
    }
    if (progress_)
        progress_->finish();
    PreviewWindow preview(previewFileName(), previewOffsets_, pageLayout());
    if (ui::ModalRunner::run(preview) == PreviewWindow::PrintRequested)
        controls_.setCancelTag(int(RunResult::PrintRequested));
    return RunResult(Tag());
}

void ReportForm::copyToImageFile() const
{
    QFile pages(previewFileName());
    if (!pages.open(QIODevice::ReadOnly))
        fail(pages.errorString());
    QString error;
    if (!os::SaveFile::writeFile(options_.imageFile, pages.readAll(), &error))
        fail(QFileInfo(options_.imageFile).fileName() + QStringLiteral(" : ") + error);
}

void ReportForm::abortRun()
{
    if (running_)
        output_->abort();
    running_ = false;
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
