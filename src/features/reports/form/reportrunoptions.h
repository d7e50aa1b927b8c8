#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace rova::reports {

/// Which labels of a detail row print in the negative-value colour.
enum class NegativeColourMode {
    None = 0,
    WholeRow = 1, ///< every label of a row whose quantity, unit price or amount is negative
    ValuesOnly = 2, ///< the quantity 027, unit price 029 or amount 030 that is negative
};

/// The options of one run, set by the print dialogs before the run.
struct ReportRunOptions {
    /// Pages go to the preview page file and the preview window instead of the printer.
    bool preview = false;
    /// The printer's paper and orientation replace the layout's.
    bool fitToPaper = false;
    /// The printer's paper and orientation, for fitToPaper.
    QPageLayout printerPage{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
    /// Not empty: image-file output; the preview page file is copied to this file instead of
    /// being shown.
    QString imageFile;
    bool printSubmissionDate = true;
    /// Repeated item names print the layout's repeat text.
    bool groupNames = false;
    NegativeColourMode negativeColourMode = NegativeColourMode::None;
    QColor negativeColour = Qt::red;
    /// The page range of a print (not of a preview); 0 = no limit.
    int firstPage = 0;
    int lastPage = 0;
    /// The print job's title (the estimate window's caption).
    QString title;
    /// The preview page file; empty: "prv.dat" in the per-user data folder.
    QString previewFile;
    /// The resolution preview pages are recorded at: 254 dpi, a pixel a tenth of a millimetre.
    int previewDpi = 254;
};

/// How a run ended: the values of the report form's `Tag`.
enum class RunResult {
    Finished = 0,
    Cancelled = 1,
    PrintRequested = 4, ///< the preview's print button: the caller prints the same report
};

} // namespace rova::reports
