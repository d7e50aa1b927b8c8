/*
 * Supports tests that work the estimate print dialog in a shown main window and read back what it
 * printed. The constructor sends the pages of every fake printer job into `pages`. A test opens an
 * estimate with open and registers its handler with onPrintDialog before the dialog is triggered.
 * It then works the dialog with selectSlot and click, and drawnTexts turns a recorded page into
 * placed texts.
 */
#include "dialogprinting.h"

#include "features/reports/form/reportfolder.h"
#include "pagecolumns.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace rova::reports::test {

std::vector<DrawnText> drawnTexts(const print::RecordedPage& page)
{
    using Kind = print::CanvasOperation::Kind;
    std::vector<DrawnText> texts;
    for (const print::CanvasOperation& op : page.operations) {
        // Only text operations count, and blank ones are dropped, so an empty field leaves no
        // entry.
        if ((op.kind != Kind::Text && op.kind != Kind::TextInRect) || op.text.trimmed().isEmpty())
            continue;
        texts.push_back(
            {op.text, op.kind == Kind::Text ? op.from : QPoint(op.rect.left, op.rect.top)});
    }
    return texts;
}

DialogPrintingTest::DialogPrintingTest()
{
    printers.sinkFor
        = [this](const QString&, int) { return std::make_unique<KeptPages>(pages, printerDpi); };
}

editor::EstimateEditor& DialogPrintingTest::open(const formats::EstimateContent& content)
{
    main = showMain();
    return editor::test::openSettled(*main, writeEstimate(QStringLiteral("見本.qi6"), content));
}

void DialogPrintingTest::writeReportFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(reportFolder(*dbm)).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
}

void DialogPrintingTest::onPrintDialog(const std::function<void(EstimatePrintDialog&)>& drive)
{
    ui.dialogs().on("FrmPg1", [drive](QDialog& d) {
        d.show();
        drive(dynamic_cast<EstimatePrintDialog&>(d));
        // Cancelling after `drive` returns closes the dialog whatever `drive` did.
        d.reject();
        return d.result();
    });
}

void DialogPrintingTest::selectSlot(EstimatePrintDialog& d, const QString& name)
{
    int slot = 0;
    while (slot < kReportSlotCount && d.reportSlots()[std::size_t(slot)].name != name)
        ++slot;
    // If no slot is named `name`, slot stays at kReportSlotCount and the test fails here.
    ASSERT_LT(slot, kReportSlotCount) << name.toStdString();
    d.findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(slot);
}

void DialogPrintingTest::click(QDialog& d, const char* name)
{
    auto* button = d.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button && button->isEnabled()) << name;
    button->click();
}

} // namespace rova::reports::test
