/*
 * Lists printers from an installed hook or from Qt's printer list, always adding the PDF printer.
 * printerPaper and printerPort answer for the PDF printer without asking the system.
 */
#include "printers.h"

#include <QPrinterInfo>

namespace rova::os {

namespace {

SystemPrinters::Hook& installedHook()
{
    static SystemPrinters::Hook hook;
    return hook;
}

} // namespace

QStringList printerNames()
{
    QStringList names
        = installedHook() ? installedHook()() : QPrinterInfo::availablePrinterNames();
    const QString pdf = QString::fromLatin1(pdfPrinterName);
    // Appended only when absent, so a printer already named "PDF" is not listed twice.
    if (!names.contains(pdf))
        names << pdf;
    return names;
}

QPageSize printerPaper(const QString& printerName)
{
    // A null QPrinterInfo, for the PDF printer or an unknown name, falls to A4.
    const QPrinterInfo printer = printerName == QLatin1String(pdfPrinterName)
        ? QPrinterInfo()
        : QPrinterInfo::printerInfo(printerName);
    return printer.isNull() ? QPageSize(QPageSize::A4) : printer.defaultPageSize();
}

QString printerPort(const QString& printerName)
{
    if (printerName == QLatin1String(pdfPrinterName))
        return QStringLiteral("FILE:");
    const QString location = QPrinterInfo::printerInfo(printerName).location();
    return location.isEmpty() ? QStringLiteral("CUPS") : location;
}

bool printerAvailable()
{
    return !printerNames().isEmpty();
}

SystemPrinters::Hook SystemPrinters::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::os
