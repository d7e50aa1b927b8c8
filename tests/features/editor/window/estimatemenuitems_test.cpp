// The 見積書 items that act on the current line and the shown work item, chosen through the
// menu as the user does: their enabling rules, the property sheet (also from the frame's
// 明細詳細), the line's address, the detail header chooser and the print layout.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/os/shell.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace rova::editor::test {
namespace {

// Looks the action up by object name; a missing action is reported with its name.
QAction& item(const EstimateEditor& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// Reads the item's enabled state through shownItem rather than from the QAction.
bool enabledInMenu(const EstimateEditor& window, const char* name)
{
    return shownItem(window, name).enabled;
}

/// Work item 0: an item line with an address, a subtotal line and a reference to 12; work
/// item 12 holds one item line.
formats::EstimateContent estimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    // Work item 12 is the only work item row; its lines come from the fourth entry of the line
    // list.
    content.workItems = {testWorkItem(12)};
    content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 91001, "0", "0", 5),
        testLine(0, 3, 12, "1", "0"), testLine(12, 1, 6001, "2", "50")};
    // The address has no scheme, yet it must open with host example.com and query a=1.
    content.lines[0].set(fld::fURL, QStringLiteral("example.com/item?a=1"));
    return content;
}

class EstimateMenuItemsTest : public MainWindowTest {
protected:
    EstimateEditor& open(shell::MainWindow& main)
    {
        // Writes the estimate, opens it and switches to the detail page (Tbs2), where the line
        // items act.
        EstimateEditor& window = openSettled(main, writeEstimate(QStringLiteral("項目.qi6"), estimate()));
        showPage(window, "Tbs2");
        return window;
    }
};

TEST_F(EstimateMenuItemsTest, LinePropertiesOpenOnItemLinesInLineModeOnly)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = open(*main);
    db::Table& lines = window.document().lines();
    // Turns table input off, since the sheet opens only in line mode.
    if (window.tableInput())
        main->command(QStringLiteral("SpDEdit"))->trigger();

    lines.first();
    EXPECT_TRUE(enabledInMenu(window, "MnMEdit"));
    // The frame's command states are updated only on a refresh, so each check refreshes first.
    main->refreshCommands();
    EXPECT_TRUE(main->command(QStringLiteral("SpPEdit"))->isEnabled());
    lines.next(); // the subtotal line
    EXPECT_FALSE(enabledInMenu(window, "MnMEdit"));
    main->refreshCommands();
    EXPECT_FALSE(main->command(QStringLiteral("SpPEdit"))->isEnabled());

    lines.first();
    QStringList captions;
    // Records each property sheet's caption and closes the sheet without changes.
    ui.dialogs().on("FrMeiEd1", [&](QDialog& dialog) {
        captions << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    item(window, "MnMEdit").trigger();
    item(window, "MnFuEdit").trigger();
    main->command(QStringLiteral("SpPEdit"))->trigger();
    // Two sheets open, the second in compound unit price editing mode, as its caption shows.
    EXPECT_EQ(captions,
        (QStringList{QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ"), QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ　[複合単価編集ﾓｰﾄﾞ]")}));
}

TEST_F(EstimateMenuItemsTest, TheLinesAddressOpensOnTheDesktop)
{
    rova::test::UiScript ui;
    QList<QUrl> opened;
    // Replaces the desktop open handler with one that records URLs; the previous handler is
    // restored afterwards.
    const auto previous = os::Shell::setOpenHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    auto main = showMain();
    EstimateEditor& window = open(*main);
    window.document().lines().first();
    ASSERT_TRUE(enabledInMenu(window, "MnURL1"));
    item(window, "MnURL1").trigger();
    window.document().lines().next();
    item(window, "MnURL1").trigger(); // no address: nothing opens
    os::Shell::setOpenHandler(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).host(), QStringLiteral("example.com"));
    EXPECT_EQ(opened.at(0).query(), QStringLiteral("a=1"));
}

TEST_F(EstimateMenuItemsTest, TheDetailHeaderAndLayoutChoicesFollowTheShownWorkItem)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = open(*main);
    EXPECT_TRUE(enabledInMenu(window, "MnHSet"));
    // The layout choice is off while the top level is shown, and the header chooser is off on the
    // cover page.
    EXPECT_FALSE(enabledInMenu(window, "MnLayout")) << "not at the top level";
    showPage(window, "Tbs1");
    EXPECT_FALSE(enabledInMenu(window, "MnHSet"));
    EXPECT_FALSE(enabledInMenu(window, "MnKuri")) << "not an invoice, and no dialog yet";

    showPage(window, "Tbs2");
    // Showing work item 12 leaves the top level, which enables the layout choice.
    window.ShowWorkItem(12);
    ASSERT_TRUE(enabledInMenu(window, "MnLayout"));
    // The header chooser takes its automatic choice, and the layout dialog is cancelled.
    ui.dialogs().on("FrmPrh", [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtnAuto"))->click();
        return dialog.result();
    });
    ui.dialogs().reject(QStringLiteral("FrmLay"));
    item(window, "MnHSet").trigger();
    item(window, "MnLayout").trigger();
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmPrh", "FrmLay"}));
    // The label shows the automatic header; the cancelled layout dialog added no layout to it.
    EXPECT_EQ(textOf(window, "LPNo"), QStringLiteral("自動"));
}

// Work item 2 refers to 4 on its first line. Reading the reference's totals for a typed
// quantity (left with Esc) looks work item 4 up; the layout still goes to the work item shown.
TEST_F(EstimateMenuItemsTest, TheLayoutChoiceGoesToTheWorkItemShown)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.workItems = {testWorkItem(2), testWorkItem(4)};
    // Makes work item 4 a child of work item 2, so the tree nests it under 2.
    content.workItems[1].set(fld::fOKouNo, qint64(2));
    content.lines = {testLine(0, 1, 2, "1", "0"), testLine(2, 1, 4, "1", "0"),
        testLine(4, 1, 6001, "2", "50")};
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(QStringLiteral("階層.qi6"), content));
    QTreeWidgetItem* top = workItemTree(window).topLevelItem(0);
    workItemTree(window).setCurrentItem(top->child(0));
    ASSERT_EQ(window.shownWorkItem(), 2);
    db::Table& lines = window.document().lines();
    // The first line of work item 2, the line that refers to work item 4.
    ASSERT_TRUE(lines.findKey({window.key(), 2, 1}));
    // Editing the quantity looks up work item 4's totals; cancelling keeps the line as it was.
    lines.edit();
    lines.field(fld::fMSu).setText(QStringLiteral("3"));
    lines.cancel();

    // Picks layout 5 in the layout dialog and confirms it.
    ui.dialogs().on("FrmLay", [](QDialog& dialog) {
        auto* layouts = dialog.findChild<QComboBox*>(QStringLiteral("CbLayout"));
        layouts->setCurrentIndex(layouts->findText(QStringLiteral("5")));
        dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(enabledInMenu(window, "MnLayout"));
    item(window, "MnLayout").trigger();
    // Reads a work item's stored layout through a separate table on the work session.
    const auto layoutOf = [&](int kouNo) {
        db::Table workItems(dbm->workSession());
        documents::OpenWorkTable(workItems, model::schema::kWorkItemsTable);
        EXPECT_TRUE(workItems.findKey({window.key(), kouNo}));
        return workItems.field(fld::fLayout).asInteger();
    };
    // Only the shown work item 2 takes layout 5; work item 4 keeps 0.
    EXPECT_EQ(layoutOf(2), 5);
    EXPECT_EQ(layoutOf(4), 0);
    EXPECT_EQ(textOf(window, "LPNo"), QStringLiteral("自動  ﾚｲｱｳﾄ：5"));
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
