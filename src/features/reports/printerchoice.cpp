#include "features/reports/printerchoice.h"

#include "features/reports/printerpapers.h"
#include "platform/ui/commondialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>

namespace rova::reports {

void fillPaperList(QLabel& printerName, QComboBox& papers, const QString& printer)
{
    printerName.setText(printer);
    const QSignalBlocker quiet(&papers);
    papers.clear();
    const PrinterPapers offered = papersOf(printer);
    for (const QPageSize& size : offered.sizes)
        papers.addItem(size.name());
    papers.setCurrentIndex(offered.current);
}

QPageSize chosenPaper(const QComboBox& papers, const QString& printer)
{
    const PrinterPapers offered = papersOf(printer);
    const int paper = papers.currentIndex();
    return paper >= 0 && paper < offered.sizes.size() ? offered.sizes[paper] : QPageSize();
}

QString askPdfFile(QWidget* owner, const QString& caption, const QString& proposedName)
{
    QString file = ui::CommonDialogs::saveFileName(
        owner, caption, proposedName + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    return file;
}

} // namespace rova::reports
