// The estimate list's 印刷(&P)... opens the title list dialog (TFrmPg7) over the list's rows;
// estimate-tool print --report "title list" prints the same pages of the same folder.
#include "features/reports/lists/titlelistprintdialog.h"
#include "shell/mainwindow.h"
#include "support/fakeprinters.h"
#include "support/mainwindowfixture.h"
#include "support/pdfbytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <functional>

using namespace rova;
using namespace Qt::StringLiterals;

namespace {

class TitleListDialogTest : public editor::test::MainWindowTest {
protected:
    static void click(QDialog& d, const char* name)
    {
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button && button->isEnabled()) << name;
        button->click();
    }

    /// 一覧表で開く in a shown main window lists the estimates folder; `onList` works the list
    /// window before it is closed.
    void openEstimateList(const std::function<void(QDialog&)>& onList)
    {
        const QString current = QDir::currentPath();
        QDir::setCurrent(estimatesFolder());
        const std::unique_ptr<shell::MainWindow> main = showMain();
        ui.dialogs().on("FrmHyo3", [&onList](QDialog& d) {
            d.show();
            onList(d);
            d.reject();
            return d.result();
        });
        main->findChild<QAction*>(u"Open2"_s)->trigger();
        QDir::setCurrent(current);
    }

    /// The list's 印刷(&P)... opens the title list dialog, which `drive` works before it is
    /// closed.
    void printFromTheEstimateList(const std::function<void(QDialog&)>& drive)
    {
        ui.dialogs().on("FrmPg7", [&drive](QDialog& d) {
            d.show();
            drive(d);
            d.reject();
            return d.result();
        });
        openEstimateList([](QDialog& d) { click(d, "BtPrint"); });
    }

    rova::test::UiScript ui;
};

TEST_F(TitleListDialogTest, TheListsTitleListAndTheToolsAreTheSamePages)
{
    for (const QString& name : {u"工事A.qi6"_s, u"工事B.qi6"_s, u"工事C.qi6"_s})
        writeEstimate(name);
    const QString fromDialog = temp.file(u"dialog.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
    bool printed = false;
    printFromTheEstimateList([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"件名一覧表　印刷"_s);
        EXPECT_EQ(d.findChild<QListWidget*>(u"ListBox1"_s)->count(), 1) << "the installed layout";
        rova::test::screenshotIfAsked(d, u"title-list-print-dialog"_s);
        click(d, "BtnPrt");
        printed = true;
    });
    ASSERT_TRUE(printed);

    const QString fromTool = temp.file(u"tool.pdf"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, estimatesFolder(), fromTool, u"--report"_s, u"title list"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QByteArray dialogPages = rova::test::pdfWithoutDate(fromDialog);
    EXPECT_EQ(dialogPages.count("/Type /Page\n"), 1);
    EXPECT_TRUE(rova::test::pdfWithoutDate(fromTool) == dialogPages) << "the same pages";
}

// A listed estimate deleted before the print ends the run with an error naming it: no list
// is printed whose count and totals leave it out without a word.
TEST_F(TitleListDialogTest, AFileDeletedSinceTheListWasMadeStopsThePrint)
{
    for (const QString& name : {u"工事A.qi6"_s, u"工事B.qi6"_s, u"工事C.qi6"_s})
        writeEstimate(name);
    const QString gone = QDir(estimatesFolder()).filePath(u"工事B.qi6"_s);
    const QString pdf = temp.file(u"list.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
    ui.dialogs().on("FrmPg7", [&](QDialog& d) {
        d.show();
        EXPECT_TRUE(QFile::remove(gone));
        ui.answer(ui::MsgResult::Ok);
        click(d, "BtnPrt");
        EXPECT_TRUE(d.isVisible()) << "the dialog is back for another try";
        d.reject();
        return d.result();
    });
    openEstimateList([](QDialog& d) { click(d, "BtPrint"); });
    EXPECT_EQ(ui.onlyMessage(),
        u"ﾌｧｲﾙ %1 を開けません: ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"_s.arg(
            QDir::toNativeSeparators(gone)));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_FALSE(QFile::exists(pdf)) << "no pages of a list that leaves an estimate out";
}

// A listed estimate emptied before the print is named in a warning; its row stays empty and
// the list goes on.
TEST_F(TitleListDialogTest, AnEmptiedFileIsNamedAndLeftEmpty)
{
    for (const QString& name : {u"工事A.qi6"_s, u"工事B.qi6"_s})
        writeEstimate(name);
    const QString emptied = QDir(estimatesFolder()).filePath(u"工事B.qi6"_s);
    const QString pdf = temp.file(u"list.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
    printFromTheEstimateList([&](QDialog& d) {
        QFile file(emptied);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.close();
        ui.answer(ui::MsgResult::Yes);
        click(d, "BtnPrt");
    });
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
        u"ﾌｧｲﾙ %1 を読めません: ﾛｳﾞｧのﾌｧｲﾙではありません"_s.arg(
            QDir::toNativeSeparators(emptied)));
    EXPECT_EQ(ui.messages()[0].kind, ui::MsgKind::Warning);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::Yes);
    EXPECT_EQ(rova::test::pdfWithoutDate(pdf).count("/Type /Page\n"), 1);
}

// An estimate list without rows has nothing to print: its 印刷(&P)... is disabled, so no title
// list dialog opens and nothing is printed.
TEST_F(TitleListDialogTest, AnEmptyListHasNothingToPrint)
{
    rova::test::FakePrinters printers{{u"Office"_s}};
    bool printEnabled = true;
    openEstimateList([&printEnabled](QDialog& d) {
        printEnabled = d.findChild<QPushButton*>(u"BtPrint"_s)->isEnabled();
    });
    EXPECT_FALSE(printEnabled);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(printers.jobs().empty());
}

} // namespace
