/*
 * Sends the pages of one run either to a preview page sink or to a printer sink, then finishes the
 * run. open picks the sink, begin starts it and sets running_, canvas and newPage serve the pages
 * while it runs, and end aborts, throws NothingToPrint or finishes the sink. A finished preview
 * records its page offsets, then copies the page file to an image file or shows the preview
 * window. preview_ points into output_ only while the sink is a preview, which is how printer()
 * tells the two apart. Sink and file failures become std::runtime_error carrying their error text.
 */
#include "features/reports/form/reportoutput.h"

#include "features/reports/form/recordstoprint.h"
#include "features/reports/form/reportprogress.h"
#include "features/reports/layout/reportcontrols.h"
#include "features/reports/preview/previewfilename.h"
#include "features/reports/preview/previewwindow.h"
#include "platform/os/savefile.h"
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

ReportOutput::~ReportOutput()
{
    // Aborting here drops the pages of a run that was begun but never ended, before the sink is
    // destroyed with output_.
    abort();
}

void ReportOutput::open(
    const std::optional<PreviewFile>& preview, std::unique_ptr<print::PageSink> printer)
{
    // The old run is aborted while its sink still exists, before output_ is replaced; the offsets
    // and preview_ are then cleared so they cannot refer to the previous run's sink.
    abort();
    previewOffsets_.clear();
    preview_ = nullptr;
    if (preview) {
        previewFile_ = reports::previewFileName(preview->path);
        auto sink = std::make_unique<print::PreviewPageSink>(previewFile_, preview->dpi);
        // The raw pointer is taken before the move; it stays valid because output_ owns the same
        // object afterwards.
        preview_ = sink.get();
        output_ = std::move(sink);
        return;
    }
    if (!printer)
        throw std::logic_error("a print run needs a printer");
    output_ = std::move(printer);
}

void ReportOutput::begin(const QPageLayout& layout, const QString& title)
{
    // running_ is set only after the sink has begun, so after a failed begin, abort does not touch
    // the sink.
    if (!output_->begin(layout, title))
        fail(output_->errorString());
    running_ = true;
}

print::Canvas& ReportOutput::canvas()
{
    if (!running_)
        throw std::logic_error("pages are drawn only during a run");
    return output_->canvas();
}

void ReportOutput::newPage()
{
    if (!output_->newPage())
        fail(output_->errorString());
}

void ReportOutput::abort()
{
    // Before any begin, output_ may still be null; running_ is false then, so abort does nothing
    // and can be called any number of times.
    if (running_)
        output_->abort();
    running_ = false;
}

RunResult ReportOutput::end(ReportControls& controls, const PreviewEnd& previewEnd, PagesRun pages)
{
    // A run that never began, or one whose Tag is 1, ends with the Tag itself as the result, here
    // Cancelled.
    if (!running_ || controls.cancelTag() == 1) {
        abort();
        return RunResult(controls.cancelTag());
    }
    // The run's last page is pageNumber - 1, so firstPage 5 with lastPage 3 means no page was
    // drawn. A preview ignores the page range, and firstPage 0 passes whenever lastPage is 0 or
    // more.
    if (!preview_ && pages.firstPage > pages.lastPage) {
        abort();
        throw NothingToPrint(pages.firstPage, pages.lastPage);
    }
    // running_ is cleared before end(), so that if end() fails and throws, the destructor's abort
    // does not call the sink again.
    running_ = false;
    if (!output_->end())
        fail(output_->errorString());
    if (preview_)
        return endPreview(controls, previewEnd);
    return RunResult::Finished;
}

RunResult ReportOutput::endPreview(ReportControls& controls, const PreviewEnd& previewEnd)
{
    previewOffsets_ = preview_->pageOffsets();
    // With an image file, the page file is copied and the result is Finished: no progress finish
    // and no window.
    if (!previewEnd.imageFile.isEmpty()) {
        copyToImageFile(previewEnd.imageFile);
        return RunResult::Finished;
    }
    if (previewEnd.progress)
        previewEnd.progress->finish();
    PreviewWindow window(previewFile_, previewOffsets_, previewEnd.layout);
    // Only the print button changes the Tag, to 4; any other close returns whatever Tag already
    // holds.
    if (ui::ModalRunner::run(window) == PreviewWindow::PrintRequested)
        controls.setCancelTag(int(RunResult::PrintRequested));
    return RunResult(controls.cancelTag());
}

void ReportOutput::copyToImageFile(const QString& imageFile) const
{
    QFile pages(previewFile_);
    if (!pages.open(QIODevice::ReadOnly))
        fail(pages.errorString());
    QString error;
    // The whole page file is read into memory and written in one call; a write error is prefixed
    // with the target's file name, not its full path.
    if (!os::SaveFile::writeFile(imageFile, pages.readAll(), &error))
        fail(QFileInfo(imageFile).fileName() + QStringLiteral(" : ") + error);
}

} // namespace rova::reports
