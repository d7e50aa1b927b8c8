/*
 * Lists the papers a printer offers and finds the one it uses now. The PDF printer gets a fixed
 * list, and any other printer gets the sizes the system reports for it.
 */
#include "features/reports/form/printerpapers.h"

#include "platform/os/printers.h"

#include <QPrinterInfo>

namespace rova::reports {

PrinterPapers papersOf(const QString& printerName)
{
    PrinterPapers papers;
    if (printerName == QLatin1String(os::pdfPrinterName)) {
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5,
                 QPageSize::JisB4, QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal})
            papers.sizes << QPageSize(id);
    } else {
        papers.sizes = QPrinterInfo::printerInfo(printerName).supportedPageSizes();
    }
    const QPageSize current = os::printerPaper(printerName);
    // Matching is by page size id. The last match wins, and current stays -1 when nothing matches.
    for (int i = 0; i < papers.sizes.size(); ++i)
        if (papers.sizes[i].id() == current.id())
            papers.current = i;
    return papers;
}

} // namespace rova::reports
