// Commands of the estimate window that open another dialog: 明細表示設定 (the column-layout
// dialog over the shown columns) and 提出先　詳細 (the customer details).

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "platform/ui/statuspanels.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

// Opens a one-line estimate in a shown main window and drives two commands that open further
// dialogs, each answered by a UiScript handler registered before the command runs. open must come
// first: it creates the main window and keeps it in main, where the tests later read the status
// panels. gridFields lists the detail grid's column field names in order, so that removing one
// column can be checked as a list compare.
class EditorWindowCommandsTest : public MainWindowTest {
protected:
    EstimateEditor& open()
    {
        main = showMain();
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 6, 0});
        content.lines = {testLine(0, 1, 5001, "1", "100")};
        content.workItems = {testWorkItem(0)};
        return openSettled(*main, writeEstimate(QStringLiteral("window.qi6"), content));
    }

    static QStringList gridFields(EstimateEditor& window)
    {
        QStringList fields;
        for (const ui::GridColumn& column : detailGrid(window).columns())
            fields << column.fieldName;
        return fields;
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(EditorWindowCommandsTest, ShownColumnsAreEditedAndGivenBackToTheGrid)
{
    EstimateEditor& window = open();
    // The expected result after the dialog is exactly this list with only fTani removed and the
    // order kept.
    const QStringList before = gridFields(window);
    ASSERT_TRUE(before.contains(QLatin1String(fld::fTani)));
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("TFrmMIni"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表示中の明細項目設定 [見積書]"));
        auto& shown = rova::test::namedChild<QListWidget>(dialog, "LDis1");
        const QList<QListWidgetItem*> unit
            = shown.findItems(QStringLiteral("単位"), Qt::MatchExactly);
        EXPECT_EQ(unit.size(), 1);
        // Shown so that visualItemRect has real geometry to click on.
        dialog.show();
        const QPoint unitRow = shown.visualItemRect(unit.value(0)).center();
        // Selecting the 単位 row lets BtnOut take that column out of the shown list, as the final
        // comparison expects, before BtnViewOk gives the result back to the grid.
        QTest::mouseClick(shown.viewport(), Qt::LeftButton, {}, unitRow);
        rova::test::namedChild<QPushButton>(dialog, "BtnOut").click();
        rova::test::namedChild<QPushButton>(dialog, "BtnViewOk").click();
        return dialog.result();
    });
    window.findChild<QAction*>(QStringLiteral("K4"))->trigger();
    // Only TFrmMIni may have come up from K4, with no other dialog on the way.
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("TFrmMIni")});
    QStringList expected = before;
    expected.removeAll(QLatin1String(fld::fTani));
    EXPECT_EQ(gridFields(window), expected);
}

TEST_F(EditorWindowCommandsTest, CustomerDetailsShowTheCustomersNames)
{
    EstimateEditor& window = open();
    // Switches to the Tbs1 page, where the BtTis button is checked and clicked.
    showPage(window, "Tbs1");
    rova::test::UiScript ui;
    ui.dialogs().on(QStringLiteral("FrTisInfo"), [&window](QDialog& dialog) {
        // The dialog's first name label must match the document header's fTei1 value.
        EXPECT_EQ(rova::test::namedChild<QLabel>(dialog, "LbMei1").text(),
            window.document().header().field(fld::fTei1).asString());
        return int(QDialog::Accepted);
    });
    auto& button = rova::test::namedChild<QPushButton>(window, "BtTis");
    ASSERT_TRUE(button.isEnabled());
    button.click();
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("FrTisInfo")});
    // Panel 0 of the main window's status bar shows the text this dialog sets.
    EXPECT_EQ(main->statusPanels().text(0), QStringLiteral("提出先詳細　入力画面へ"));
}

} // namespace
} // namespace rova::editor::test
