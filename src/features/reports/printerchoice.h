#pragma once

#include <QPageSize>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace rova::reports {

/// `FillPaperList` of the print dialogs: `printerName` shows the printer, `papers` its papers
/// with the one it uses now selected (none when it is not among them).
void fillPaperList(QLabel& printerName, QComboBox& papers, const QString& printer);

/// The paper chosen in a combo filled by fillPaperList; invalid when none is.
QPageSize chosenPaper(const QComboBox& papers, const QString& printer);

/// The PDF file a print on the PDF printer (or an image output) writes, asked with `caption`
/// proposing `proposedName`; ".pdf" is added to a name without extension. Empty when cancelled.
QString askPdfFile(QWidget* owner, const QString& caption, const QString& proposedName);

} // namespace rova::reports
