// The printer dialog: its choice, its place on the screen and Cancel.

#include "controls/printerdialog.h"

#include "platform/os/printers.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace rova::controls::test {
namespace {

TEST(PrinterDialog, OkTakesThePrinterPagesAndCopiesAndCancelKeepsTheChoice)
{
    const QString printer = os::printerNames().value(0);
    PrinterChoice choice{printer, 0, 0, 1};
    rova::test::UiScript ui;
    QPoint shownAt;
    ui.dialogs().on(QStringLiteral("PrtDlg1"), [&shownAt](QDialog& d) {
        d.show();
        shownAt = d.pos();
        rova::test::screenshotIfAsked(d, QStringLiteral("printer-dialog"));
        d.findChild<QSpinBox*>(QStringLiteral("EdFromPage"))->setValue(2);
        d.findChild<QSpinBox*>(QStringLiteral("EdToPage"))->setValue(12000); // above the last page
        d.findChild<QSpinBox*>(QStringLiteral("EdCopies"))->setValue(3);
        d.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return d.result();
    });
    EXPECT_TRUE(PrinterDialog::showFor(nullptr, choice));
    EXPECT_EQ(choice.printer, printer);
    EXPECT_EQ(choice.fromPage, 2);
    EXPECT_EQ(choice.toPage, 9999);
    EXPECT_EQ(choice.copies, 3);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shownAt, QPoint(screen.width() / 2 - 259, screen.height() / 2 - 268));

    ui.dialogs().reject(QStringLiteral("PrtDlg1"));
    EXPECT_FALSE(PrinterDialog::showFor(nullptr, choice));
    EXPECT_EQ(choice.copies, 3);
}

} // namespace
} // namespace rova::controls::test
