// The outputs take what the user typed into a line and has not left yet: the workbook and the
// mailed body show the line as the window shows it.

#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/os/mailprogram.h"
#include "platform/os/shell.h"
#include "support/typetext.h"
#include "support/uiscript.h"
#include "support/xlsxpart.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

class OutputsTypedInput : public MainWindowTest {
protected:
    /// The demo estimate, its work item 仮設工事 shown, the cursor on its first line
    /// 仮囲い (quantity 24 at 2,800).
    EstimateEditor& open()
    {
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(u"見本.qi6"_s, formats::demoEstimate()));
        QApplication::setActiveWindow(main.get());
        showPage(window, "Tbs2");
        window.ShowWorkItem(1);
        EXPECT_TRUE(window.document().lines().locate(fld::fMei, {u"仮囲い（鋼板 H=3.0m）"_s}));
        detailGrid(window).setFocus();
        return window;
    }

    /// Types into the cell `tabs` cells right of the line's code, as the user does; the cell
    /// and the line are not left.
    static void typeIntoLine(EstimateEditor& window, int tabs, const QString& text)
    {
        controls::RecordGrid& grid = detailGrid(window);
        QTest::keyClick(&grid, Qt::Key_Return);
        for (int tab = 0; tab < tabs; ++tab)
            QTest::keyClick(&grid, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        rova::test::typeText(*QApplication::focusWidget(), text);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.document().lines().isEditing());
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(OutputsTypedInput, TheWorkbookShowsAQuantityStillBeingTyped)
{
    EstimateEditor& window = open();
    typeIntoLine(window, 2, u"30"_s);
    const QString workbook = temp.file(u"見本.xlsx"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, workbook);
    ui.dialogs().on("FrExpExl", [](QDialog& d) {
        d.findChild<QPushButton*>(u"BtOk"_s)->click();
        return d.result();
    });
    window.findChild<QAction*>(u"N16"_s)->trigger();

    EXPECT_FALSE(window.document().lines().isEditing()) << "the line was posted";
    EXPECT_EQ(window.document().lines().field(fld::fKin).asString(), u"84000"_s);
    const QByteArray sheet = rova::test::xlsxPart(workbook, u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("<v>84000</v>"));
    EXPECT_FALSE(sheet.contains("<v>67200</v>"));
    EXPECT_TRUE(ui.messages().empty());
    window.document().setModified(false);
}

// 送信 as body text: a line renamed and not left goes into the mail under its new name.
TEST_F(OutputsTypedInput, TheMailedBodyShowsALineNameStillBeingTyped)
{
    EstimateEditor& window = open();
    typeIntoLine(window, 1, u"仮囲い（万能板）"_s);
    const os::MailProgram::Desktop previousDesktop
        = os::MailProgram::setDesktop({[](const QString&) { return false; },
            [] { return QString(); }, [](const QString&, const QStringList&) { return false; }});
    QList<QUrl> links;
    const os::Shell::OpenHandler previousOpen = os::Shell::setOpenHandler([&](const QUrl& url) {
        links.append(url);
        return true;
    });
    ui.dialogs().on("FrSelMail", [](QDialog& choice) {
        choice.findChild<QWidget*>(u"RbMail"_s)->findChildren<QRadioButton*>().at(0)->click();
        choice.findChild<QPushButton*>(u"Button1"_s)->click();
        return choice.result();
    });
    ui.dialogs().on("FrmExp", [](QDialog& exportDialog) {
        exportDialog.findChild<QPushButton*>(u"BtnMail"_s)->click();
        return exportDialog.result();
    });
    window.findChild<QAction*>(u"Send1"_s)->trigger();
    os::MailProgram::setDesktop(previousDesktop);
    os::Shell::setOpenHandler(previousOpen);

    ASSERT_EQ(links.size(), 1);
    const QString body = QUrl::fromPercentEncoding(links[0].toEncoded());
    EXPECT_TRUE(body.contains(u"仮囲い（万能板）"_s));
    EXPECT_FALSE(body.contains(u"仮囲い（鋼板 H=3.0m）"_s));
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
