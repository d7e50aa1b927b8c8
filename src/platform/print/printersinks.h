#pragma once

#include "platform/print/pagesink.h"

#include <QString>

#include <functional>
#include <memory>

namespace rova::print {

/// The sink of a printer the user chose from os::printerNames(): the PDF printer (which every
/// machine has) writes `pdfFileName`; any other name is a system printer printing `copies`.
std::unique_ptr<PageSink> openPrinterSink(
    const QString& printerName, const QString& pdfFileName, int copies = 1);

/// Where tests catch what goes to a system printer.
class SystemPrinterSinks {
public:
    using Hook = std::function<std::unique_ptr<PageSink>(const QString& printerName, int copies)>;

    /// openPrinterSink() asks the hook for the sink of every printer but the PDF printer; an
    /// empty hook restores the system's printers. Returns the hook installed before.
    static Hook setHook(Hook hook);
};

} // namespace rova::print
