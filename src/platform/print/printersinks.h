#pragma once

#include "platform/print/pagesink.h"

#include <QString>

#include <memory>

namespace rova::print {

/// The sink of a printer the user chose from os::printerNames(): the PDF printer (which every
/// machine has) writes `pdfFileName`; any other name is a system printer printing `copies`.
std::unique_ptr<PageSink> openPrinterSink(
    const QString& printerName, const QString& pdfFileName, int copies = 1);

} // namespace rova::print
