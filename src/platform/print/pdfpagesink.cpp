/*
 * Writes pages to a PDF through a QPdfWriter streaming into a save-file device, and commits the
 * file only when end succeeds.
 */
#include "platform/print/pdfpagesink.h"

#include "platform/print/pagemetrics.h"

#include <QPageLayout>

namespace rova::print {

PdfPageSink::PdfPageSink(const QString& fileName, int dpi)
    : file_(fileName)
    , dpi_(dpi)
{
}

PdfPageSink::~PdfPageSink()
{
    // Ends any painting still open; the file is not committed here.
    endPainting();
}

bool PdfPageSink::begin(const QPageLayout& layout, const QString& title)
{
    if (!file_.open())
        return fail(file_.errorString());
    // The writer writes to the file's device, so the file must be opened first.
    writer_ = std::make_unique<QPdfWriter>(&file_.device());
    writer_->setResolution(dpi_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("ﾛｳﾞｧ6"));
    QPageLayout page = layout;
    // Margins are cleared so the canvas origin is the paper's corner, matching pageMetrics, which
    // measures the full page.
    page.setMargins(QMarginsF());
    writer_->setPageLayout(page);
    return beginPainting(*writer_, pageMetrics(page, dpi_, dpi_));
}

bool PdfPageSink::end()
{
    if (!endPainting())
        return false;
    // The writer is dropped before the file is committed, so it no longer holds the device.
    writer_.reset();
    if (!file_.commit())
        return fail(file_.errorString());
    return true;
}

void PdfPageSink::abort()
{
    endPainting();
    writer_.reset();
    file_.cancel();
}

} // namespace rova::print
