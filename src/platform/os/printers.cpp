#include "printers.h"

#include <QPrinterInfo>

namespace rova::os {

QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString pdf = QString::fromLatin1(pdfPrinterName);
    if (!names.contains(pdf))
        names << pdf;
    return names;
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

} // namespace rova::os
