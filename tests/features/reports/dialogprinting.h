#pragma once

#include "features/reports/estimate/estimateprintdialog.h"
#include "platform/print/recordedpage.h"
#include "support/fakeprinters.h"
#include "support/mainwindowfixture.h"
#include "support/uiscript.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rova::reports::test {

/// A text a page draws and where its box starts, in device pixels.
struct DrawnText {
    QString text;
    QPoint at;
};

/// The texts of `page` that show something, in drawing order.
std::vector<DrawnText> drawnTexts(const print::RecordedPage& page);

/// A shown main window whose print dialogs print on the system printer "Office", which keeps
/// the pages of its last job (at `printerDpi`, 254 dots per inch unless a test changes it).
class DialogPrintingTest : public editor::test::MainWindowTest {
protected:
    DialogPrintingTest();

    /// Writes `content` as "見本.qi6" and opens it in the shown main window.
    editor::EstimateEditor& open(const formats::EstimateContent& content);
    /// Writes `bytes` as the file `name` of the installation's report folder.
    void writeReportFile(const QString& name, const QByteArray& bytes) const;
    /// Lets `drive` work the next estimate print dialog, then closes it with ｷｬﾝｾﾙ.
    void onPrintDialog(const std::function<void(EstimatePrintDialog&)>& drive);
    /// Selects the slot named `name` of `d`, as a click on it does.
    static void selectSlot(EstimatePrintDialog& d, const QString& name);
    /// Clicks the button `name` of `d`, which must be enabled.
    static void click(QDialog& d, const char* name);

    int printerDpi = 254;
    std::vector<print::RecordedPage> pages; ///< of the last job sent to "Office"
    rova::test::FakePrinters printers{{QStringLiteral("Office")}};
    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

} // namespace rova::reports::test
