#include "platform/print/printersinks.h"

#include "platform/os/printers.h"
#include "platform/print/pdfpagesink.h"
#include "platform/print/printerpagesink.h"

namespace rova::print {

std::unique_ptr<PageSink> openPrinterSink(
    const QString& printerName, const QString& pdfFileName, int copies)
{
    if (printerName == QLatin1String(os::pdfPrinterName))
        return std::make_unique<PdfPageSink>(pdfFileName);
    return std::make_unique<PrinterPageSink>(printerName, copies);
}

} // namespace rova::print
