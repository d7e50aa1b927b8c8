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

bool printerAvailable()
{
    return !printerNames().isEmpty();
}

} // namespace rova::os
