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

// 5～3 holds no page: OK says so and keeps the dialog open with the end box to correct, and
// the choice takes the range once it is one. An open end (0) is no reversed range.
TEST(PrinterDialog, ARangeEndingBeforeItBeginsIsRefusedWhereItIsTyped)
{
    PrinterChoice choice{os::printerNames().value(0), 0, 0, 1};
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("PrtDlg1"), [&ui](QDialog& d) {
        d.show();
        auto* from = d.findChild<QSpinBox*>(QStringLiteral("EdFromPage"));
        auto* to = d.findChild<QSpinBox*>(QStringLiteral("EdToPage"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("BtOK"));
        from->setValue(5);
        to->setValue(3);
        ui.answer(ui::MsgResult::Ok);
        ok->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(ui.onlyMessage(),
            QStringLiteral("ﾍﾟｰｼﾞの範囲が正しくありません (5～3)。\r\n"
                           "終了ﾍﾟｰｼﾞには開始ﾍﾟｰｼﾞ以上の番号を入力してください。"));
        EXPECT_TRUE(d.focusWidget() == to || to->isAncestorOf(d.focusWidget()));
        to->setValue(0);
        ok->click();
        return d.result();
    });
    EXPECT_TRUE(PrinterDialog::showFor(nullptr, choice));
    EXPECT_EQ(choice.fromPage, 5);
    EXPECT_EQ(choice.toPage, 0);
}

} // namespace
} // namespace rova::controls::test
