// The detail grid's layouts as the window switches them: a user pattern read from its default
// file once and then kept, the compound-price input mode and its way back, the tax-included
// columns of tax mode 3, the list-price total; the breakdown print flags over a subtree.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/cover/coverpage.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutfilewriter.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "support/limiteddisk.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

// Lists the detail grid's column field names in display order; every test here compares layouts by
// this list.
QStringList fieldsOf(const EstimateEditor& window)
{
    QStringList fields;
    for (const ui::GridColumn& column : detailGrid(window).columns())
        fields << column.fieldName;
    return fields;
}

// Finds the window's QAction with object name `name`; a missing action is reported with its name.
QAction& item(const EstimateEditor& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// Writes layout files into the work folder, reads back the layouts the open estimate has stored in
// the grid layout table, and opens generated estimates straight onto the 明細 page.
class LayoutSwitching : public MainWindowTest {
protected:
    // Layout files must be written to the folder the work session's work alias points to.
    QString workFolder() const
    {
        return dbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    }
    // Each field gets width 70. The file name comes from ColumnLayoutFiles for `layout`; a failed
    // write ends only this helper, through ASSERT_TRUE in a void function.
    void writeLayoutFile(model::GridLayoutNo layout, const QStringList& fields) const
    {
        model::ColumnLayoutList columns;
        for (const QString& field : fields)
            columns.append({field, 70});
        formats::ColumnLayoutFileWriter writer;
        ASSERT_TRUE(writer.write(
            QDir(workFolder()).filePath(formats::ColumnLayoutFiles::fileName(layout)), columns));
    }
    /// The fields of the open estimate's stored layout `layoutNo`, by position.
    QStringList storedLayout(const QString& key, int layoutNo) const
    {
        // The range has the same key and layout number at both ends, so only rows of layout
        // `layoutNo` of estimate `key` are walked.
        db::Table layouts(dbm->workSession());
        documents::OpenWorkTable(layouts, model::schema::kGridLayoutTable);
        layouts.setRange({key, layoutNo}, {key, layoutNo});
        QStringList fields;
        for (layouts.first(); !layouts.eof(); layouts.next())
            fields << layouts.field(fld::fFldName).asString();
        return fields;
    }
    /// Opens a generated estimate file named `name` in `main` and shows its 明細 page.
    EstimateEditor& openOnDetailPage(shell::MainWindow& main, const QString& name) const
    {
        main.OpenEstimateFile(writeEstimate(name));
        // The window for the file just opened is taken as the last of the main window's editor
        // windows.
        EstimateEditor& window = *main.editorWindows().last();
        showPage(window, "Tbs2");
        return window;
    }
};

// Pattern 3's file is written before the window opens. The test then proves that a later rewrite
// of the file is ignored once the pattern has been shown.
TEST_F(LayoutSwitching, AUserPatternIsReadFromItsFileOnceAndThenKept)
{
    rova::test::UiScript ui;
    writeLayoutFile(model::glUser3, {"fGyoNo", "fHinCD", "fMei", "fKin", "fTeiKin"});
    auto main = showMain();
    EstimateEditor& window = openOnDetailPage(*main, QStringLiteral("型.qi6"));
    // The columns shown before any pattern is chosen; the estimate layout must still equal these
    // after pattern 3 is shown.
    const QStringList standard = fieldsOf(window);

    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat3"));
    EXPECT_EQ(fieldsOf(window), (QStringList{"fGyoNo", "fHinCD", "fMei", "fKin", "fTeiKin"}));
    EXPECT_TRUE(item(window, "MnPat3").isChecked());
    // The PnTei panel is shown with pattern 3 here and is hidden again under pattern 0 below.
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("PnTei"))->isHidden());
    // Showing pattern 3 must not write its columns over the stored estimate layout.
    EXPECT_EQ(storedLayout(window.key(), model::glEstimate), standard);

    // The pattern's columns as the user leaves them are what it shows next time, whatever its
    // file says by then.
    std::vector<ui::GridColumn> narrowed = detailGrid(window).columns();
    // Drops fTeiKin, the last column, so pattern 3 now differs both from its first file and from
    // the two-field file written next.
    narrowed.pop_back();
    detailGrid(window).setColumns(narrowed);
    writeLayoutFile(model::glUser3, {"fGyoNo", "fMei"});
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat0"));
    EXPECT_EQ(fieldsOf(window), standard);
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("PnTei"))->isHidden());
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat3"));
    // The four columns left after the narrowing, not the file's two, prove that the file was read
    // only once.
    EXPECT_EQ(fieldsOf(window), (QStringList{"fGyoNo", "fHinCD", "fMei", "fKin"}));
    // Leaving pattern 3 stored its narrowed columns under glUser3, and coming back shows that
    // stored layout.
    EXPECT_EQ(storedLayout(window.key(), model::glUser3), fieldsOf(window));
}

// With fZSyori set to 3, fSouTan is inserted right after fMTan and fSouKin right after fKin. A
// pattern holding neither price nor amount gets both columns appended at its end.
TEST_F(LayoutSwitching, PricesIncludingTheTaxAddTheTaxIncludedColumnsAfterPriceAndAmount)
{
    rova::test::UiScript ui;
    writeLayoutFile(model::glUser1, {"fHinCD", "fMTan", "fMei", "fKin", "fMSu"});
    writeLayoutFile(model::glUser2, {"fHinCD", "fMei"});
    formats::EstimateContent content = formats::sampleEstimate({2, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("税込.qi6"), content));
    EstimateEditor& window = *main->editorWindows().last();
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat1"));
    EXPECT_EQ(fieldsOf(window),
        (QStringList{"fHinCD", "fMTan", "fSouTan", "fMei", "fKin", "fSouKin", "fMSu"}));
    const auto columns = detailGrid(window).columns();
    // Index 2 is fSouTan, the tax-included price, which stays editable; index 5 is fSouKin, the
    // tax-included amount, which is read-only.
    EXPECT_FALSE(columns[2].readOnly);
    EXPECT_TRUE(columns[5].readOnly);
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat2"));
    EXPECT_EQ(fieldsOf(window), (QStringList{"fHinCD", "fMei", "fSouTan", "fSouKin"}));
}

// Entering compound edit mode replaces pattern 2 with the glCompoundInput columns and disables the
// pattern menu. Leaving restores pattern 2, and a width set during the mode returns with the next
// entry.
TEST_F(LayoutSwitching, CompoundEditModeShowsLayout4AndReturnsToThePatternShownBefore)
{
    rova::test::UiScript ui;
    writeLayoutFile(model::glUser2, {"fGyoNo", "fHinCD", "fMei", "fKin"});
    writeLayoutFile(model::glCompoundInput, {"fHinCD", "fMei", "fMTan", "fMGen", "fFTanCD"});
    auto main = showMain();
    EstimateEditor& window = openOnDetailPage(*main, QStringLiteral("複合.qi6"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat2"));

    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnFuEdit"));
    EXPECT_TRUE(window.compoundEditMode());
    EXPECT_TRUE(main->isCommandChecked(QStringLiteral("SpFuEdit")));
    EXPECT_EQ(fieldsOf(window), (QStringList{"fHinCD", "fMei", "fMTan", "fMGen", "fFTanCD"}));
    // Emitting aboutToShow lets the menu refresh its items' enabled and checked state without
    // opening it; the checks below read that refreshed state.
    emit window.findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
    EXPECT_FALSE(window.findChild<QMenu*>(QStringLiteral("MnMeiPat"))->isEnabled());
    // Section 1 is fMei in the compound layout. The width of 222 must come back when the mode is
    // entered again.
    detailGrid(window).horizontalHeader()->resizeSection(1, 222);

    // The frame's 複合修正 switches back as the menu item does.
    main->command(QStringLiteral("SpFuEdit"))->trigger();
    EXPECT_FALSE(window.compoundEditMode());
    emit window.findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
    EXPECT_FALSE(item(window, "MnFuEdit").isChecked());
    EXPECT_EQ(fieldsOf(window), (QStringList{"fGyoNo", "fHinCD", "fMei", "fKin"}));
    EXPECT_TRUE(window.findChild<QMenu*>(QStringLiteral("MnMeiPat"))->isEnabled());

    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnFuEdit"));
    EXPECT_EQ(detailGrid(window).horizontalHeader()->sectionSize(1), 222);
}

// 複合単価一括修正 refused (the columns shown cannot be stored on a full disk) leaves the mode as
// it was, and the frame's 複合修正 button with it, however often it is clicked; once there is
// room the click switches both.
TEST_F(LayoutSwitching, ARefusedCompoundEditModeLeavesTheButtonAsTheMode)
{
    rova::test::UiScript ui;
    writeLayoutFile(model::glCompoundInput, {"fHinCD", "fMei", "fMTan", "fMGen", "fFTanCD"});
    auto main = showMain();
    EstimateEditor& window = openOnDetailPage(*main, QStringLiteral("満杯.qi6"));
    QApplication::setActiveWindow(main.get());
    // Without a changed width, leaving the layout might have nothing to write, and the full disk
    // would never be hit.
    detailGrid(window).horizontalHeader()->resizeSection(1, 222); // a change to store
    auto* button = main->findChild<QToolButton*>(QStringLiteral("SpFuEdit"));
    ASSERT_NE(button, nullptr);
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        // The zero-byte limit lasts only for this loop pass. The click after the loop therefore
        // has room and goes through.
        const rova::test::FreeBytesLimit full(0);
        // Answers the disk-full message raised by the click.
        ui.answer(ui::MsgResult::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        // The refusal must be the last message shown. Both clicks must leave the mode, the button
        // and the frame command unchecked together.
        EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("ディスクの空きを増やしてから")));
        EXPECT_FALSE(window.compoundEditMode());
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(main->isCommandChecked(QStringLiteral("SpFuEdit")));
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(window.compoundEditMode());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(fieldsOf(window), (QStringList{"fHinCD", "fMei", "fMTan", "fMGen", "fFTanCD"}));
}

// In 複合単価一括修正 a new print title keeps the compound-price input's columns under their
// own layout: the estimate and invoice layouts keep theirs, and the grid shows the new title's
// layout once the mode ends.
TEST_F(LayoutSwitching, APrintTitleChangedInCompoundEditModeKeepsEveryLayoutItsOwn)
{
    rova::test::UiScript ui;
    const QStringList compound{"fHinCD", "fMei", "fMTan", "fMGen", "fFTanCD"};
    writeLayoutFile(model::glCompoundInput, compound);
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("表題.qi6")));
    EstimateEditor& window = *main->editorWindows().last();
    QApplication::setActiveWindow(main.get());
    showPage(window, "Tbs2");
    const QStringList standard = fieldsOf(window);
    QAction& compoundEdit = *main->command(QStringLiteral("SpFuEdit"));
    // Types `title` into the cover page's title box and commits it with Tab, then returns to 明細.
    // The Cancel answers the question the title change asks, so each call adds one message.
    const auto typeTitle = [&](const char* title) {
        showPage(window, "Tbs1");
        QLineEdit* box = window.coverPage().box(QStringLiteral("EditInsHyoudai"));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        ui.answer(ui::MsgResult::Cancel); // keeps the condition names
        QTest::keyClicks(box, QString::fromLatin1(title));
        QTest::keyClick(box, Qt::Key_Tab);
        showPage(window, "Tbs2");
    };

    compoundEdit.trigger();
    // Title "2" is followed below by the invoice layout number, and title "1" by the estimate
    // layout number.
    typeTitle("2");
    EXPECT_EQ(fieldsOf(window), compound) << "the mode goes on";
    // The title change during the mode must not store the compound columns under the estimate
    // layout.
    EXPECT_EQ(storedLayout(window.key(), model::glEstimate), standard);
    compoundEdit.trigger();
    EXPECT_EQ(window.document().viewState().layoutNo, model::glInvoice);
    const QStringList invoice = fieldsOf(window);

    compoundEdit.trigger();
    typeTitle("1");
    // Switching away from the invoice title must store the invoice layout as it was shown,
    // untouched by the compound columns.
    EXPECT_EQ(storedLayout(window.key(), model::glInvoice), invoice);
    compoundEdit.trigger();
    EXPECT_EQ(window.document().viewState().layoutNo, model::glEstimate);
    EXPECT_EQ(fieldsOf(window), standard);
    compoundEdit.trigger();
    EXPECT_EQ(fieldsOf(window), compound);
    // Exactly the two title questions were asked, with no disk or other messages.
    EXPECT_EQ(ui.messages().size(), 2u);
    // The title edits leave the document modified; this clears that mark.
    window.document().setModified(false);
}

// Work item 0 holds lines for items 2 and 3, item 2 holds item 4, and item 4 holds item 5, so 2, 4
// and 5 form one subtree and 3 stands apart.
TEST_F(LayoutSwitching, TheBreakdownFlagCoversTheWholeSubtreeAndPrintAllClearsIt)
{
    rova::test::UiScript ui;
    // Work item 0 refers to 2 and 3, work item 2 to 4, work item 4 to 5.
    formats::EstimateContent content = formats::sampleEstimate({0, 0, 0, 0, 0, 0, 0});
    content.workItems = {testWorkItem(2), testWorkItem(3), testWorkItem(4), testWorkItem(5)};
    content.workItems[2].set(fld::fOKouNo, qint64(2));
    content.workItems[3].set(fld::fOKouNo, qint64(4));
    content.lines = {testLine(0, 1, 2, "1", "0"), testLine(0, 2, 3, "1", "0"),
        testLine(2, 1, 4, "1", "0"), testLine(4, 1, 5, "1", "0")};
    auto main = showMain();
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("内訳.qi6"), content));
    // Reads the stored fPrtFlg of work item `kouNo` from a fresh work-table cursor, so the
    // window's own cursors are left where they are.
    const auto flagOf = [&](int kouNo) {
        db::Table items(dbm->workSession());
        documents::OpenWorkTable(items, model::schema::kWorkItemsTable);
        items.findKey({window.key(), kouNo});
        return items.field(fld::fPrtFlg).asInteger();
    };

    showPage(window, "Tbs2");
    // While the first work item is shown, neither flag choice is offered.
    emit window.findChild<QMenu*>(QStringLiteral("MnPrtFlg"))->aboutToShow();
    EXPECT_FALSE(item(window, "MnPrtYes").isEnabled());
    EXPECT_FALSE(item(window, "MnPrtNo").isEnabled());

    window.ShowWorkItem(2);
    // 印刷しない on item 2 sets flag 1 on 2, 4 and 5 but leaves its sibling 3 at 0.
    ASSERT_TRUE(chooseMenuItem(window, "MnPrtFlg", "MnPrtNo"));
    EXPECT_EQ(flagOf(2), 1);
    EXPECT_EQ(flagOf(4), 1);
    EXPECT_EQ(flagOf(5), 1);
    EXPECT_EQ(flagOf(3), 0);
    QTreeWidget& tree = workItemTree(window);
    // Matches a tree item by the number in the first three characters of its text. Items without a
    // parent are skipped, and a number that is not found counts as not greyed.
    const auto greyed = [&](int kouNo) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0).left(3).trimmed().toInt() == kouNo && (*it)->parent())
                return (*it)->foreground(0).color() == QColor(Qt::gray);
        return false;
    };
    EXPECT_TRUE(greyed(2));
    EXPECT_TRUE(greyed(5));
    EXPECT_FALSE(greyed(3));

    // The tree's popup shows the flag and passes a choice on.
    window.ShowWorkItem(4);
    // The tree popup must show item 4's flag as checked and carry the submenu's actions directly.
    QMenu* popup = window.findChild<QMenu*>(QStringLiteral("PopMn3"));
    emit popup->aboutToShow();
    EXPECT_TRUE(item(window, "MnPrtNo").isChecked());
    EXPECT_TRUE(popup->actions().contains(&item(window, "MnPrtYes"))) << "the submenu's items";
    // 印刷する on item 4 clears 4 and 5 only; item 2 above keeps its flag of 1.
    item(window, "MnPrtYes").trigger();
    EXPECT_EQ(flagOf(4), 0);
    EXPECT_EQ(flagOf(5), 0);
    EXPECT_EQ(flagOf(2), 1);

    // A1 clears the flag on every work item.
    ASSERT_TRUE(chooseMenuItem(window, "MnPrtFlg", "A1"));
    for (int kouNo : {2, 3, 4, 5})
        EXPECT_EQ(flagOf(kouNo), 0) << kouNo;
}

TEST_F(LayoutSwitching, ASaveForgetsTheMarkedLines)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openOnDetailPage(*main, QStringLiteral("印.qi6"));
    controls::RecordGrid& grid = detailGrid(window);
    // Marks the current line through its bookmark, so exactly one line is marked before the save.
    grid.selectedRows().mark(window.document().lines(), window.document().lines().bookmark(), true);
    ASSERT_EQ(grid.selectedRows().count(), 1);
    window.findChild<QAction*>(QStringLiteral("Save1"))->trigger();
    EXPECT_TRUE(grid.selectedRows().isEmpty());
}

} // namespace
} // namespace rova::editor::test
