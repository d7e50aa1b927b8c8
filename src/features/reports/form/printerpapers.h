#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

namespace rova::reports {

/// The papers a printer offers and the one it uses now.
struct PrinterPapers {
    QList<QPageSize> sizes;
    int current = -1; ///< index in sizes; -1 when the printer's paper is not among them
};

/// `FillPaperList`'s papers of `printerName`: a system printer's supported sizes with its
/// default; the PDF printer's the common sizes with A4.
PrinterPapers papersOf(const QString& printerName);

} // namespace rova::reports
