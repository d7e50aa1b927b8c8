#pragma once

#include <QStringList>

namespace rova::os {

/// Name of the PDF printer that every machine has, CUPS printers or not.
inline constexpr const char* pdfPrinterName = "PDF";

/// The printers the program can print to: the system's printers, then the PDF
/// printer.
QStringList printerNames();

/// The port of a printer, as the progress window shows it: "FILE:" for the PDF printer, the
/// printer's location for a system printer ("CUPS" when it names none).
QString printerPort(const QString& printerName);

/// True when the program can print at all; always true, thanks to the PDF printer.
bool printerAvailable();

} // namespace rova::os
