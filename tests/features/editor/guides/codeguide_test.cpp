// The code guide driven as the user does: F1 in a cover box opens it on that box's list,
// Enter or a double click picks the current entry into the box or the detail line.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/guides/codeguidewindow.h"
#include "features/editor/guides/customerlistquery.h"
#include "formats/estimatecontent.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/statuspanels.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

/// Work item 0 holds an item line and a line referring to sub-item 12.
formats::EstimateContent guideEstimate()
{
    // The sample's lines and work items are replaced below, so the estimate holds exactly these
    // three lines and two work items.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 4, 0});
    // The second line, code 12, names sub-item 12. It is the reference line that the pick test
    // reaches as fGyoNo 2.
    content.lines = {testLine(0, 1, 5001, "10", "100"), testLine(0, 2, 12, "1", "0"),
        testLine(12, 1, 6001, "3", "200")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

class CodeGuideTest : public MainWindowTest {
protected:
    CodeGuideTest()
    {
        // The groups are 1, 2 and 1, so the group filter leaves 10 and 30. Only one telephone
        // begins with 075.
        addCustomer(10, u"大阪建設"_s, u"06-1111-0000"_s, 1);
        addCustomer(20, u"京都工務店"_s, u"075-222-0000"_s, 2);
        addCustomer(30, u"神戸建設"_s, u"078-333-0000"_s, 1);
        addRow(dbm->TblGrp(), {{fld::fCD, "1"}, {fld::fMei, "関西"}});
        addRow(dbm->TblGrp(), {{fld::fCD, "2"}, {fld::fMei, "京都"}});
        // Kind 420 is the entry that the item-kind pick expects to be written as its code.
        addRow(dbm->TblHsy(), {{fld::fCD, "420"}, {fld::fMei, "塗装"}});
    }

    EstimateEditor& open()
    {
        addClassification(5);
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("guide.qi6"), guideEstimate()));
        return window;
    }

    void addCustomer(int code, const QString& name, const QString& telephone, int group)
    {
        addRow(dbm->TblTis(),
            {{fld::fTeiCD, QString::number(code)}, {fld::fTei1, name}, {fld::fTei2, u"御中"_s},
                {fld::fTel1, telephone}, {fld::fCD2, QString::number(group)}});
    }

    // Opens the table only when it is closed and closes it again after posting. Rows can therefore
    // be added both before and after the main window holds the masters open.
    static void addRow(db::Table& table, std::initializer_list<std::pair<const char*, QString>> values)
    {
        const bool wasOpen = table.active();
        if (!wasOpen)
            table.open();
        table.append();
        for (const auto& [field, value] : values)
            table.field(field).setAsString(value);
        table.post();
        if (!wasOpen)
            table.close();
    }

    CodeGuideWindow& guide() const
    {
        CodeGuideWindow* window = main->codeGuideWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    ui::DbCtrlGrid& panels() const
    {
        return *guide().findChild<ui::DbCtrlGrid*>(QStringLiteral("DBCtrGrd1"));
    }
    /// The code texts of the panels that show a row.
    QStringList shownCodes() const
    {
        // Panels that hold no row are hidden within the grid, so only the visible ones are read.
        // The list comes out in panel order, which the tests compare with the sort order.
        QStringList codes;
        for (int i = 0; i < panels().panelCount(); ++i) {
            QWidget* panel = panels().panel(i);
            if (panel->isVisibleTo(&panels()))
                codes << panel->findChild<ui::DbLabel*>(QStringLiteral("DBText1"))->text();
        }
        return codes;
    }
    static void settle() { QCoreApplication::processEvents(); }

    // Activates the main window, shows the cover page and focuses the box. The pending events are
    // then processed, so the box's focus handling has run before any key is sent.
    QLineEdit& enter(EstimateEditor& window, const char* name)
    {
        QApplication::setActiveWindow(main.get());
        showPage(window, "Tbs1");
        QLineEdit* box = window.coverPage().box(QString::fromLatin1(name));
        box->setFocus(Qt::MouseFocusReason);
        settle();
        return *box;
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(CodeGuideTest, F1InTheCustomerBoxOpensTheGuideAndEnterPicksIntoTheHeader)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // Hidden first, so the visibility check after F1 shows that the key opened it.
    guide().hide();
    QLineEdit& customer = enter(window, "EditTeiCD");
    QTest::keyClick(&customer, Qt::Key_F1);
    settle();
    ASSERT_TRUE(guide().isVisible());
    EXPECT_EQ(guide().windowTitle(), u"ｺｰﾄﾞ ｶﾞｲﾄﾞ [提出先]"_s);
    EXPECT_EQ(shownCodes(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    rova::test::screenshotIfAsked(guide(), QStringLiteral("code-guide-customers"));

    // Down moves the current entry from 10 to 20, and Return writes 20 into fTeiCD.
    QTest::keyClick(&panels(), Qt::Key_Down);
    QTest::keyClick(&panels(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window.document().header().field(fld::fTeiCD).asString(), u"20"_s);
    EXPECT_EQ(window.document().header().field(fld::fTei1).asString(), u"京都工務店"_s)
        << "the customer's look-up ran";
    EXPECT_EQ(window.focusWidget(), window.coverPage().box(u"EditKeiCD"_s))
        << "the focus moves on to the title box";
    EXPECT_EQ(main->statusPanels().text(0),
        u"敬称 番号入力（１…御中／２…様／３…殿／４…その他）"_s)
        << "the status bar tells what the box the focus moved to expects";

    // Esc in the guide hands the focus back; nothing is written.
    QTest::keyClick(&panels(), Qt::Key_Escape);
    // The header still holds 20 after Esc.
    EXPECT_EQ(window.document().header().field(fld::fTeiCD).asString(), u"20"_s);
}

TEST_F(CodeGuideTest, AListIsLoadedOnceAndTheRemarkListDiffersFromTheDetailRemarks)
{
    rova::test::UiScript ui;
    open();
    addRow(dbm->TblKom(), {{fld::fCD, "1"}, {fld::fMei, "仮設工事"}});
    guide().setListType(ConstructionItemGuide);
    guide().loadList();
    EXPECT_EQ(shownCodes(), QStringList{u"1"_s});
    // This row is added after the construction-item list was loaded. Loading the same type again
    // keeps the old rows; only switching to another list and back shows code 2.
    addRow(dbm->TblKom(), {{fld::fCD, "2"}, {fld::fMei, "解体工事"}});
    guide().loadList();
    EXPECT_EQ(shownCodes(), QStringList{u"1"_s}) << "loading the shown list again runs no query";

    guide().setListType(RemarkGuide);
    guide().loadList();
    EXPECT_EQ(guide().windowTitle(), u"ｺｰﾄﾞ ｶﾞｲﾄﾞ [備考]"_s);
    guide().setListType(DetailRemarkGuide);
    guide().loadList();
    EXPECT_EQ(guide().windowTitle(), u"ｺｰﾄﾞ ｶﾞｲﾄﾞ [明細備考]"_s)
        << "both captions hold 備考, yet the detail remarks are loaded";
    guide().setListType(ConstructionItemGuide);
    guide().loadList();
    EXPECT_EQ(shownCodes(), (QStringList{u"1"_s, u"2"_s}));
}

// A line referring to a sub-item takes its name, unit and remark from the guide (the
// 工事項目 list is offered on such lines only), never an item kind or a supplier; an item
// line takes them all.
TEST_F(CodeGuideTest, AReferenceLineTakesNamesUnitsAndRemarksButNoKindOrSupplier)
{
    addRow(dbm->TblKom(), {{fld::fCD, "71"}, {fld::fMei, "電気設備工事"}});
    addRow(dbm->TblTan(), {{fld::fCode, "39"}, {fld::fMei, "式"}});
    addRow(dbm->TblMbc(), {{fld::fBikCD, "73"}, {fld::fBikou, "別途見積"}});
    addRow(dbm->TblHat(), {{fld::fCD, "74"}, {fld::fMei, "北浜電機"}});
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    showPage(window, "Tbs2");
    controls::RecordGrid& grid = detailGrid(window);
    // Each grid column i is bound to fields[i], so a pick's column index picks the field that is
    // checked. Column 0 is the code.
    const char* const fields[]
        = {fld::fHinCD, fld::fMei, fld::fTani, fld::fBikou, fld::fHinsyu, fld::fHatCD};
    std::vector<ui::GridColumn> columns;
    for (const char* field : fields) {
        columns.emplace_back();
        columns.back().fieldName = QString::fromLatin1(field);
    }
    grid.setColumns(columns);
    // Each entry gives the list type, the code located in the guide, the grid column selected, the
    // text expected in that field, and whether the reference line takes it.
    const struct {
        int list;
        const char* code;
        int column;
        const char* written;
        bool onReference;
    } picks[] = {
        {ConstructionItemGuide, "71", 1, "電気設備工事", true},
        {UnitGuide, "39", 2, "式", true},
        {DetailRemarkGuide, "73", 3, "別途見積", true},
        {ItemKindGuide, "420", 4, "420", false},
        {SupplierGuide, "74", 5, "74", false},
    };
    db::Table& lines = window.document().lines();
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.written);
        guide().setListType(pick.list);
        guide().loadList();
        guide().show();
        guide().locate(QString::fromLatin1(pick.code));
        for (const int gyoNo : {2, 1}) { // the reference line, then the item line
            ASSERT_TRUE(lines.locate(fld::fGyoNo, {gyoNo}));
            grid.setSelectedIndex(pick.column);
            QTest::keyClick(&panels(), Qt::Key_Return);
            // The item line takes every pick, and the reference line takes only the onReference
            // ones. A refused pick leaves the line out of edit state and the field unchanged.
            const bool takes = gyoNo == 1 || pick.onReference;
            EXPECT_EQ(lines.isEditing(), takes) << gyoNo;
            EXPECT_EQ(lines.field(fields[pick.column]).asString() == QString::fromUtf8(pick.written),
                takes)
                << gyoNo;
            // Discards the pick, so each pass starts from the stored line.
            lines.cancel();
        }
    }
    // Clears the modified flag that the cancelled edits set, so the window ends the test
    // unmodified.
    window.document().setModified(false);
}

TEST_F(CodeGuideTest, CustomerSortsGroupFilterAndSearch)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    enter(window, "EditTeiCD");
    guide().show();
    const auto click = [&](const char* name) {
        QTest::mouseClick(guide().findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        settle();
    };
    // The order under this sort depends on the names' bytes, so only the count is checked.
    click("ToolButton2"); // 提出先上順: 京都 < 大阪 < 神戸 by their bytes
    EXPECT_EQ(shownCodes().size(), 3);
    // BtGrp toggles the group filter: the first click filters, and the click further down lifts it
    // again.
    click("BtGrp");
    EXPECT_EQ(shownCodes(), (QStringList{u"10"_s, u"30"_s})) << "group 1 only";
    rova::test::screenshotIfAsked(guide(), QStringLiteral("code-guide-groups"));
    click("ToolButton4");
    EXPECT_EQ(shownCodes().size(), 2) << "the sorts keep the group filter";

    // A search with only the telephone finds the numbers that begin with it.
    const auto search = [&](const QString& telephone) {
        // The handler is registered before ToolButton5 opens the dialog. It fills only the
        // telephone box, presses search and returns the dialog's result.
        ui.dialogs().on(u"FrSearchTis"_s, [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"EdTel1"_s)->setText(telephone);
            QTest::mouseClick(dialog.findChild<QPushButton*>(u"BtSearch"_s), Qt::LeftButton);
            return dialog.result();
        });
        click("ToolButton5");
    };
    click("BtGrp");
    EXPECT_EQ(shownCodes().size(), 3) << "the filter off lists every customer";
    search(u"075"_s);
    EXPECT_EQ(shownCodes(), QStringList{u"20"_s});
    // Every telephone begins with 0, so a wildcard % would match all three customers; none match.
    search(u"0%"_s);
    EXPECT_TRUE(shownCodes().isEmpty()) << "% is a plain character";
    click("BtSortCD");
    search(QString());
    EXPECT_EQ(shownCodes().size(), 3) << "an empty search is a Cancel: the list stays";
}

TEST_F(CodeGuideTest, TheWheelMovesThroughTheList)
{
    rova::test::UiScript ui;
    open();
    guide().show();
    ASSERT_EQ(shownCodes(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    // A wheel over a panel's text reaches the panel grid (the texts leave it to their parent).
    const auto wheel = [&](int delta) {
        // A delta of -120 is one notch down. Two notches move the current entry from 10 to 30, and
        // one notch up brings it back to 20.
        QWheelEvent event(QPointF(2, 2), panels().mapToGlobal(QPointF(2, 2)), {}, {0, delta},
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&panels(), &event);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(guide().currentValue(fld::fTeiCD), u"30"_s) << "down: the next entries";
    wheel(120);
    EXPECT_EQ(guide().currentValue(fld::fTeiCD), u"20"_s) << "up: the previous one";
}

TEST(CodeGuideRect, AStoredRectangleIsUsedOnlyWhenCompleteAndOnAScreen)
{
    const QRect onScreen(QPoint(0, 10), QSize(300, 120));
    // A rectangle packed by rectBytes and read back by storedRect comes out equal.
    EXPECT_EQ(GuideWindow::storedRect(GuideWindow::rectBytes(onScreen)), onScreen)
        << "a left edge at 0 is a place like any other";
    // Cutting the bytes to 12 leaves an incomplete record, which is refused.
    EXPECT_FALSE(GuideWindow::storedRect(GuideWindow::rectBytes(onScreen).left(12)));
    // A rectangle at -9000, -9000 lies on no screen and is refused.
    EXPECT_FALSE(GuideWindow::storedRect(GuideWindow::rectBytes({QPoint(-9000, -9000), QSize(200, 100)})));
    EXPECT_FALSE(GuideWindow::storedRect(QByteArray(16, '\0'))) << "an empty rectangle";
}

} // namespace
} // namespace rova::editor::test
