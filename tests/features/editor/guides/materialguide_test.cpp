// The material guide driven as the user does: its classification and item lists, the search
// panel over the whole items master, the kind tree, and the pick into the estimate's code cell.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/guides/kindtree.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/posting/linepostingstate.h"
#include "formats/estimatecontent.h"
#include "model/largestfigures.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/gridcolumnsfile.h"
#include "platform/ui/messages.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

TEST(KindTree, KindsOfOneHundredHangUnderTheFirst)
{
    QTreeWidget tree;
    // Kinds 101 and 102 share the hundred 1, so 102 becomes a child of 101. Kind 201 starts a new
    // top-level item.
    kindtree::FillKindTree(tree, {{101, u"塗料"_s}, {102, u"溶剤"_s}, {201, u"木材"_s}});
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), u"101 塗料"_s);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), u"102 溶剤"_s);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), u"201 木材"_s);

    // SelectKindNode searches the children too: 102 is found under 101.
    kindtree::SelectKindNode(tree, 102);
    EXPECT_EQ(tree.currentItem()->text(0), u"102 溶剤"_s);
    kindtree::SelectKindNode(tree, 999);
    EXPECT_EQ(tree.currentItem()->text(0), u"101 塗料"_s) << "an unknown kind selects the first";
    EXPECT_EQ(kindtree::kindOfText(u"12345 x"_s), std::nullopt) << "blank beyond position 5";
}

class MaterialGuideTest : public MainWindowTest {
protected:
    // Item numbers and prices are chosen for the searches. They differ in letter case ("AB-1" and
    // "ab99"), one is 64 characters ("AB" plus 62 x), one contains % ("X%1"), and the prices are
    // 1200, 800, 500, 0 and 2000. Item 5003 alone has kind 410.
    MaterialGuideTest()
    {
        addClassification(5);
        addClassification(6);
        addItem(5001, "AB-1", "塗料 白", 1200, 0);
        addItem(5002, "ab99", "塗料 黒", 800, 0);
        addItem(5003, "AC", "Paint", 500, 410);
        addItem(5004, "AB" + QByteArray(62, 'x'), "長い品番", 0, 0);
        addItem(6001, "X%1", "割合 50%", 2000, 0);
    }

    // Opens the items master only when it is closed and closes it again, so items can be added
    // before the main window starts or after.
    void addItem(int code, const QByteArray& number, const char* name, double price, int kind)
    {
        db::Table& items = dbm->TblHin();
        const bool wasOpen = items.active();
        if (!wasOpen)
            items.open();
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fHinban).setAsString(QString::fromLatin1(number));
        items.field(fld::fMei).setAsString(QString::fromUtf8(name));
        items.field(fld::fTani).setAsString(u"缶"_s);
        items.field(fld::fTanka).setAsFloat(price);
        items.field(fld::fHinsyu).setAsInteger(kind);
        items.post();
        if (!wasOpen)
            items.close();
    }

    EstimateEditor& open()
    {
        main = showMain();
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 4, 0});
        content.lines = {testLine(0, 1, 5001, "10", "100")};
        content.workItems = {testWorkItem(0)};
        return openSettled(*main, writeEstimate(u"material.qi6"_s, content));
    }

    MaterialGuideWindow& guide() const { return *main->materialGuideWindow(); }
    template <class W> W& child(const char* name) const
    {
        W* found = guide().findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void click(const char* name) const
    {
        QTest::mouseClick(&child<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// The codes the table view lists.
    QStringList tableCodes() const
    {
        // The code of each record is read through a RowView on that row. A grid with no data set
        // gives an empty list.
        ui::DataGrid& table = child<ui::DataGrid>("HinGrd1");
        db::DataSet* set = table.dataSet();
        QStringList codes;
        if (!set)
            return codes;
        for (int row = 0; row < set->recordCount(); ++row) {
            db::DataSet::RowView view(*set, row);
            codes << set->field(fld::fCD).asString();
        }
        return codes;
    }
    /// Fills the search boxes (the others emptied) and presses 検索開始.
    void search(std::initializer_list<std::pair<const char*, QString>> boxes)
    {
        // All seven boxes are emptied first, so one search's criteria do not carry into the next.
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "EdMei"})
            child<QLineEdit>(name).clear();
        for (const auto& [name, text] : boxes)
            child<QLineEdit>(name).setText(text);
        click("Button1");
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(MaterialGuideTest, SearchesTheWholeItemsMasterByNumberNameAndPrice)
{
    rova::test::UiScript ui;
    open();
    // SpBtn2 shows the search panel Panel1.
    click("SpBtn2");
    ASSERT_TRUE(child<QWidget>("Panel1").isVisible());
    // "ab" matches AB-1, ab99 and the 64-character number without regard to case. AC fails on its
    // second letter.
    search({{"Edit1", u"ab"_s}});
    EXPECT_EQ(tableCodes(), (QStringList{u"5001"_s, u"5002"_s, u"5004"_s}))
        << "AB-1, ab99 and the 64-character number, not AC";
    rova::test::screenshotIfAsked(guide(), u"material-guide-search"_s);
    search({{"Edit2", u"B-"_s}});
    EXPECT_EQ(tableCodes(), QStringList{u"5001"_s});
    // Edit5 is a lower bound: 1200 and 2000 reach 1000, while 800 and the others do not.
    search({{"Edit5", u"1000"_s}});
    EXPECT_EQ(tableCodes(), (QStringList{u"5001"_s, u"6001"_s})) << "1000 and more";
    // Edit6 is an upper bound: 500 and 0 are within it, and 800, 1200 and 2000 are above it.
    search({{"Edit6", u"500"_s}});
    EXPECT_EQ(tableCodes(), (QStringList{u"5003"_s, u"5004"_s})) << "0 to 500";
    search({{"EdMei", u"paint"_s}});
    EXPECT_TRUE(tableCodes().isEmpty()) << "the name is compared with its letter case";
    search({{"EdMei", u"50%"_s}});
    EXPECT_EQ(tableCodes(), QStringList{u"6001"_s}) << "% is a plain character";
    // A % in the number box matches only the literal % of "X%1".
    search({{"Edit2", u"%"_s}});
    EXPECT_EQ(tableCodes(), QStringList{u"6001"_s});

    // The queued Ok answers the refusal message that the non-numeric price raises.
    ui.answer(ui::MsgResult::Ok);
    search({{"Edit5", u"abc"_s}});
    EXPECT_EQ(ui.onlyMessage(), u"\r\n'abc' は単価として正しくありません"_s);
    EXPECT_EQ(tableCodes(), QStringList{u"6001"_s}) << "a refused search changes nothing";
}

TEST_F(MaterialGuideTest, ListsAClassificationAndPicksAnItemIntoTheCodeCell)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    showPage(window, "Tbs2");
    controls::RecordGrid& grid = detailGrid(window);
    QApplication::setActiveWindow(main.get());
    grid.setFocus();
    // The assert compares lower case, so the field name's letter case does not matter.
    QTest::keyClick(&grid, Qt::Key_Return); // starts editing the line in its code cell
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.selectedField()->fieldName().toLower(), u"fhincd"_s);

    ui::DbCtrlGrid& panels = child<ui::DbCtrlGrid>("DBCtrGrd2");
    guide().show();
    guide().setView(MaterialGuideWindow::View::Panels);
    ASSERT_TRUE(guide().listsClassifications());
    for (int i = 0; i < panels.panelCount(); ++i) {
        auto* code = panels.panel(i)->findChild<ui::DbLabel*>(u"DBText1"_s);
        // Clicking the code text of classification 5 makes that panel current before Return opens
        // its items.
        if (code->text() == u"5"_s)
            QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(2, 2));
    }
    QTest::keyClick(&panels, Qt::Key_Return); // classification 5
    EXPECT_FALSE(guide().listsClassifications());
    // Classification 5 lists its items from 5001, so the first panel shows that code.
    EXPECT_EQ(panels.panel(0)->findChild<ui::DbLabel*>(u"DBText1"_s)->text(), u"5001"_s);
    rova::test::screenshotIfAsked(guide(), u"material-guide-items"_s);
    // Down moves from 5001 to 5002. Return picks 5002 into the code cell, and the code entry fills
    // the name and the price 800 from the master.
    QTest::keyClick(&panels, Qt::Key_Down);
    QTest::keyClick(&panels, Qt::Key_Return);
    QCoreApplication::processEvents();
    db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.field(fld::fHinCD).asString(), u"5002"_s);
    EXPECT_EQ(lines.field(fld::fMei).asString(), u"塗料 黒"_s) << "the code entry filled the line";
    EXPECT_EQ(lines.field(fld::fMTan).asFloat(), 800.0);
    EXPECT_EQ(window.editState().codeEntryMode, 2);
    // Drops the edited line and the modified flag, so the test leaves the estimate as it was
    // stored.
    lines.cancel();
    window.document().setModified(false);
}

// An item whose price the line's 単価 cannot hold (fourteen digits in the thirteen characters of
// its field) fills nothing of the line, picked from the guide or typed as its code: the line
// keeps its code, name, unit and price, and the refusal is said once.
TEST_F(MaterialGuideTest, AnItemWhosePriceTheLineCannotHoldLeavesTheLineAsItWas)
{
    addItem(5005, "AD", "特注品", 10000000000000.0, 0);
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    showPage(window, "Tbs2");
    db::Table& lines = window.document().lines();
    // Snapshots every field as name=value, so a change to any field of the line is caught.
    const auto lineNow = [&lines] {
        QStringList fields;
        for (int i = 0; i < lines.fieldCount(); ++i)
            fields << lines.field(i).fieldName() + u'=' + lines.field(i).asString();
        return fields;
    };
    const QStringList before = lineNow();
    // The first way picks 5005 from the panels while the code cell is in edit; the second types
    // 5005 as the code with codeEntryMode 1.
    const std::function<void()> ways[] = {
        [&] {
            controls::RecordGrid& grid = detailGrid(window);
            QApplication::setActiveWindow(main.get());
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_Return); // starts editing the line in its code cell
            QCoreApplication::processEvents();
            ui::DbCtrlGrid& panels = child<ui::DbCtrlGrid>("DBCtrGrd2");
            guide().show();
            guide().setView(MaterialGuideWindow::View::Panels);
            // Positions the panels on item 5005; the assert checks that the pick really starts
            // from that row.
            guide().ShowItemInGuide(5005);
            ASSERT_EQ(panels.dataSource()->dataSet()->field(fld::fCD).asInteger(), 5005);
            QTest::keyClick(&panels, Qt::Key_Return);
        },
        [&] {
            window.editState().codeEntryMode = 1;
            // enterLine returns false because the entry is refused.
            EXPECT_FALSE(enterLine(window, 1, fld::fHinCD, u"5005"_s));
        },
    };
    for (const auto& way : ways) {
        // Taking the count before each way checks that each way says the refusal exactly once.
        // Comparing the line before and after cancel shows that no edited value was left pending.
        const std::size_t shown = ui.messages().size();
        ui.answer(ui::MsgResult::Ok);
        way();
        EXPECT_EQ(ui.messages().size(), shown + 1);
        EXPECT_EQ(lineNow(), before);
        lines.cancel();
        EXPECT_EQ(lineNow(), before);
    }
    window.document().setModified(false);
}

TEST_F(MaterialGuideTest, ViewsFollowTheItemAndTheKindTreeListsAKindsItems)
{
    rova::test::UiScript ui;
    open();
    // Kind 410 is added here so that the tree has a node for item 5003's kind.
    db::Table& kinds = dbm->TblHsy();
    if (!kinds.active())
        kinds.open();
    kinds.append();
    kinds.field(fld::fCD).setAsInteger(410);
    kinds.field(fld::fMei).setAsString(u"塗料"_s);
    kinds.post();
    guide().ShowItemInGuide(5003);
    // Switching to the two-pane view keeps item 5003 current in ZaiGrd1.
    guide().setView(MaterialGuideWindow::View::TwoPane);
    EXPECT_EQ(child<ui::DataGrid>("ZaiGrd1").dataSet()->field(fld::fCD).asInteger(), 5003);
    rova::test::screenshotIfAsked(guide(), u"material-guide-two-pane"_s);
    // The kind tree selects 5003's kind 410 and lists only the items of that kind.
    guide().setView(MaterialGuideWindow::View::KindTree);
    QTreeWidget& tree = child<QTreeWidget>("TreeView1");
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), u"410 塗料"_s);
    db::DataSet& kindItems = *child<ui::DataGrid>("DbGrdHin1").dataSet();
    QStringList codes;
    for (int row = 0; row < kindItems.recordCount(); ++row) {
        db::DataSet::RowView view(kindItems, row);
        codes << kindItems.field(fld::fCD).asString();
    }
    EXPECT_EQ(codes, QStringList{u"5003"_s});
    rova::test::screenshotIfAsked(guide(), u"material-guide-kinds"_s);

    // ＋ after 5 columns gives 1, － after 1 gives 5.
    guide().setView(MaterialGuideWindow::View::Panels);
    // The column count wraps at both ends: plus after 5 gives 1, and minus after 1 gives 5.
    guide().setPanelColumns(5);
    click("SpBtn4");
    EXPECT_EQ(guide().panelColumns(), 1);
    click("SpBtn5");
    EXPECT_EQ(guide().panelColumns(), 5);
}

TEST_F(MaterialGuideTest, ViewsKeepTheirColumnsAndPaneWidthsInTheWorkFolder)
{
    rova::test::UiScript ui;
    open();
    // The column and width files are written to the folder behind the work alias.
    const QDir work(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
    guide().show();
    guide().ShowItemInGuide(5);
    guide().setView(MaterialGuideWindow::View::Table);
    ui::DataGrid& table = child<ui::DataGrid>("HinGrd1");
    // Leaving the table view after a width change writes Q8zaicol5.dat but not Q8zaicol4.dat.
    table.horizontalHeader()->resizeSection(2, 150); // the user widens 品番
    guide().setView(MaterialGuideWindow::View::TwoPane);
    EXPECT_TRUE(work.exists(u"Q8zaicol5.dat"_s)) << "the table's item columns";
    EXPECT_FALSE(work.exists(u"Q8zaicol4.dat"_s));
    // The file is written when the two-pane view is left. It holds 210 and 160, not the 300 set
    // for the second pane.
    child<QSplitter>("PaGid4").setSizes({210, 300});
    guide().setView(MaterialGuideWindow::View::Panels);
    QFile widths(work.filePath(u"Q8zaicol1.dat"_s));
    ASSERT_TRUE(widths.open(QIODevice::ReadOnly));
    EXPECT_EQ(widths.readAll(), QByteArray("210,160\r\n"));
    widths.close();
    EXPECT_TRUE(work.exists(u"Q8zaicol2.dat"_s));

    // A new guide (the next start) takes them again.
    main.reset();
    main = showMain();
    ASSERT_TRUE(main->CreateMaterialGuide());
    guide().show();
    guide().ShowItemInGuide(5);
    guide().setView(MaterialGuideWindow::View::Table);
    EXPECT_EQ(child<ui::DataGrid>("HinGrd1").horizontalHeader()->sectionSize(2), 150);
    // Showing 0 lists the classifications, whose grid has three columns of its own rather than the
    // item columns saved earlier.
    guide().ShowItemInGuide(0);
    EXPECT_EQ(child<ui::DataGrid>("HinGrd1").columns().size(), 3u)
        << "the classification list has columns of its own";
    guide().setView(MaterialGuideWindow::View::TwoPane);
    EXPECT_EQ(child<QSplitter>("PaGid4").sizes().at(0), 210);

    // A widths line that is not two numbers is passed over.
    main.reset();
    // The window is gone, so nothing rewrites the file. The garbled widths line is in place before
    // the next guide reads it.
    ASSERT_TRUE(widths.open(QIODevice::WriteOnly | QIODevice::Truncate));
    widths.write("210,x\r\n");
    widths.close();
    main = showMain();
    ASSERT_TRUE(main->CreateMaterialGuide());
    guide().show();
    guide().setView(MaterialGuideWindow::View::TwoPane);
    // The line is passed over, and the first pane takes 160.
    EXPECT_EQ(child<QSplitter>("PaGid4").sizes().at(0), 160);
}

// Columns an earlier version kept with prices 70 pixels wide: the guide's price and cost
// columns take the room of the largest price, the other columns the widths kept.
TEST_F(MaterialGuideTest, PricesOfColumnsAnEarlierVersionKeptHoldTheLargestPrice)
{
    const QDir work(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
    const auto kept = [](const char* field, int width) {
        ui::GridColumn column;
        column.fieldName = QString::fromLatin1(field);
        column.width = width;
        return column;
    };
    // All three item grids get files with price and cost at 70 pixels and the name at 150.
    for (const char* file : {"Q8zaicol2.dat", "Q8zaicol3.dat", "Q8zaicol5.dat"})
        ASSERT_TRUE(ui::SaveGridColumns(work.filePath(QString::fromLatin1(file)),
            {kept(fld::fCD, 48), kept(fld::fMei, 150), kept(fld::fTanka, 70),
                kept(fld::fGenka, 70)}));
    rova::test::UiScript ui;
    open();
    guide().show();
    guide().ShowItemInGuide(5);
    guide().setView(MaterialGuideWindow::View::Table);
    // The narrowest width that holds the largest price; both price columns are expected to take
    // it.
    const int least = model::leastFigureColumnWidth(model::FigureKind::Price);
    for (const char* name : {"ZaiGrd1", "DbGrdHin1", "HinGrd1"}) {
        const std::vector<ui::GridColumn>& columns = child<ui::DataGrid>(name).columns();
        ASSERT_EQ(columns.size(), 4u) << name;
        // The name column keeps the 150 from the file.
        EXPECT_EQ(columns[1].width, 150) << name;
        EXPECT_EQ(columns[2].width, least) << name;
        EXPECT_EQ(columns[3].width, least) << name;
    }
}

TEST_F(MaterialGuideTest, TheWheelMovesThroughTheListedRows)
{
    rova::test::UiScript ui;
    open();
    guide().show();
    guide().ShowItemInGuide(5);
    ui::DbCtrlGrid& panels = child<ui::DbCtrlGrid>("DBCtrGrd2");
    db::DataSet& items = *panels.dataSource()->dataSet();
    // Starting at the first row makes the steps traceable: two notches down go 5001 to 5002 to
    // 5003, and one up returns to 5002.
    items.first();
    const auto wheel = [&](QWidget& target, int delta) {
        QWheelEvent event(QPointF(2, 2), target.mapToGlobal(QPointF(2, 2)), {}, {0, delta},
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &event);
    };
    // A wheel over a panel's text reaches the panel grid (the texts leave it to their parent).
    wheel(panels, -120);
    wheel(panels, -120);
    EXPECT_EQ(items.field(fld::fCD).asInteger(), 5003) << "down: the next rows";
    wheel(panels, 120);
    EXPECT_EQ(items.field(fld::fCD).asInteger(), 5002) << "up: the previous row";
    guide().setView(MaterialGuideWindow::View::Table);
    // The table view shares the same data set, so a notch over its viewport moves 5002 to 5003.
    wheel(*child<ui::DataGrid>("HinGrd1").viewport(), -120);
    EXPECT_EQ(items.field(fld::fCD).asInteger(), 5003);
}

} // namespace
} // namespace rova::editor::test
