#pragma once

#include <QPageSize>
#include <QStringList>

#include <functional>

namespace rova::os {

/// Name of the PDF printer that every machine has, CUPS printers or not.
inline constexpr const char* pdfPrinterName = "PDF";

/// The printers the program can print to: the system's printers, then the PDF
/// printer.
QStringList printerNames();

/// The paper `printerName` uses now: a system printer's default paper, A4 for the PDF printer
/// (and for a printer the system does not know).
QPageSize printerPaper(const QString& printerName);

/// The port of a printer, as the progress window shows it: "FILE:" for the PDF printer, the
/// printer's location for a system printer ("CUPS" when it names none).
QString printerPort(const QString& printerName);

/// True when the program can print at all; always true, thanks to the PDF printer.
bool printerAvailable();

/// Where tests take the system's printers from.
class SystemPrinters {
public:
    using Hook = std::function<QStringList()>;

    /// printerNames() lists the hook's names in place of the system's printers (the PDF
    /// printer still comes last); an empty hook restores the system's. Returns the hook
    /// installed before.
    static Hook setHook(Hook hook);
};

} // namespace rova::os
