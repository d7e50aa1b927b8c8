/*
 * Chooses the sink for a printer name: the PDF printer, else an installed hook, else a system
 * printer.
 */
#include "platform/print/printersinks.h"

#include "platform/os/printers.h"
#include "platform/print/pdfpagesink.h"
#include "platform/print/printerpagesink.h"

namespace rova::print {

namespace {

SystemPrinterSinks::Hook& installedHook()
{
    // A function-local static, so the hook exists on first use; it is read and replaced without a
    // lock.
    static SystemPrinterSinks::Hook hook;
    return hook;
}

} // namespace

std::unique_ptr<PageSink> openPrinterSink(
    const QString& printerName, const QString& pdfFileName, int copies)
{
    // The PDF printer is checked first, so a hook never receives it.
    if (printerName == QLatin1String(os::pdfPrinterName))
        return std::make_unique<PdfPageSink>(pdfFileName);
    if (installedHook())
        return installedHook()(printerName, copies);
    return std::make_unique<PrinterPageSink>(printerName, copies);
}

SystemPrinterSinks::Hook SystemPrinterSinks::setHook(Hook hook)
{
    // Hands back the previous hook so a caller can restore it.
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::print
