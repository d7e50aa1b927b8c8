#pragma once

#include <QStringList>

namespace rova::os {

/// Name of the PDF printer that every machine has, CUPS printers or not.
inline constexpr const char* pdfPrinterName = "PDF";

/// The printers the program can print to: the system's printers, then the PDF
/// printer.
QStringList printerNames();

/// True when the program can print at all; always true, thanks to the PDF printer.
bool printerAvailable();

} // namespace rova::os
