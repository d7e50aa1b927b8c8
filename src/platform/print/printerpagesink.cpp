/*
 * Prints through a high-resolution QPrinter in full-page mode with zero margins, so the canvas
 * origin is the paper's corner.
 */
#include "platform/print/printerpagesink.h"

#include "platform/print/pagemetrics.h"

#include <QPageLayout>

namespace rova::print {

PrinterPageSink::PrinterPageSink(const QString& printerName, int copies)
    : printer_(QPrinter::HighResolution)
{
    printer_.setPrinterName(printerName);
    // A copy count of zero or less still prints one copy.
    printer_.setCopyCount(std::max(1, copies));
    printer_.setFullPage(true);
}

bool PrinterPageSink::begin(const QPageLayout& layout, const QString& title)
{
    if (!printer_.isValid())
        return fail(QStringLiteral("ﾌﾟﾘﾝﾀ %1 が見つかりません。").arg(printer_.printerName()));
    printer_.setDocName(title);
    QPageLayout page = layout;
    page.setMargins(QMarginsF());
    printer_.setPageLayout(page);
    return beginPainting(printer_,
        pageMetrics(printer_.pageLayout(), printer_.logicalDpiX(), printer_.logicalDpiY()));
}

bool PrinterPageSink::end()
{
    return endPainting();
}

void PrinterPageSink::abort()
{
    // The job is aborted before painting ends.
    printer_.abort();
    endPainting();
}

} // namespace rova::print
