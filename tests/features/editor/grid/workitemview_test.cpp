/*
 * Builds one estimate in memory and checks what WorkItemView::ShowWorkItem writes into a
 * WorkItemPanel and into LinePostingState. The estimate has one header row, work items 0, 12 and
 * 13, and lines under items 0 and 12. The fixture opens the lines, work item and header tables,
 * positions the header on the estimate's key and binds the data source to the lines. It also hooks
 * a validate counter on the code field, all before the view is constructed. The tests cover a
 * sub-item named by a line of item 0, the top level, which shows the header totals, and a work
 * item that no line names.
 */
#include "features/editor/grid/workitemview.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/linepostingstate.h"
#include "model/engine/dbestimatetables.h"
#include "model/schema/tablenames.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "support/editortables.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;

namespace {

// Every row appended below carries this key, so all rows belong to one estimate.
const QString Key = QStringLiteral("FrmMis");

class WorkItemViewTest : public ::testing::Test {
protected:
    WorkItemViewTest()
    {
        // Both aliases point at the same folder, so the work tables and the master tables are
        // created and read in one place.
        tables.session().setAlias(QLatin1String(schema::kWorkAlias), tables.folder());
        tables.session().setAlias(QLatin1String(schema::kMastersAlias), tables.folder());
        tables.append(schema::kHeaderTable,
            {{fld::fMisNo, Key}, {fld::fKMei, "市民会館改修工事"}, {fld::fKin, 1234567.0},
                {fld::fGenka, 800000.0}, {fld::fSouKin, 1358023.0}, {fld::fTeiKin, 1500000.0}});
        // The top-level test expects this fLayout value of 2 to appear in printHeaderNo.
        tables.append(schema::kWorkItemsTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fPNo, 98}, {fld::fLayout, 2}});
        // fOKouNo 0 hangs item 12 under item 0. With fPrtFlg 1 the sub-item test expects the
        // detail header 内訳印刷しない and no visible print header number.
        tables.append(schema::kWorkItemsTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, 12}, {fld::fOKouNo, 0}, {fld::fPrtFlg, 1}});
        // No line's fHinCD names item 13, and its fPNo 7 comes back as printHeaderNo "7".
        tables.append(
            schema::kWorkItemsTable, {{fld::fMisNo, Key}, {fld::fKouNo, 13}, {fld::fPNo, 7}});
        // fHinCD "12" makes this the line that names sub-item 12. Its fMTan text "25000.4" shows
        // as "25,000 " and the empty fMGen as "0 ", so the fraction is dropped and a space
        // follows.
        tables.append(schema::kLinesTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fGyoNo, 1}, {fld::fHinCD, "12"},
                {fld::fMei, "電気"}, {fld::fMTan, "25000.4"}, {fld::fMGen, ""},
                {fld::fSouTan, 27500.0}, {fld::fTeiTan, 0.0}});
        // The estimate has four lines. After ShowWorkItem(12) the lines table holds only these
        // three, so the view narrows the lines to the shown item.
        for (int n = 1; n <= 3; ++n)
            tables.append(schema::kLinesTable,
                {{fld::fMisNo, Key}, {fld::fKouNo, 12}, {fld::fGyoNo, n}, {fld::fHinCD, "5001"}});
        engineTables = std::make_unique<model::DbEstimateTables>(tables.session());
        // closedTable hands the tables out closed; they are opened here so the view is built over
        // open tables.
        for (db::Table* t : {&lines, &workItems, &header})
            t->open();
        header.findKey({Key});
        source.setDataSet(&lines);
        // The sub-item test expects this handler to run zero times and still be installed
        // afterwards.
        lines.field(fld::fHinCD).events().onValidate = [this](db::Field&) { ++fills; };
        view = std::make_unique<WorkItemView>(
            lines, source, workItems, header, *engineTables, state);
    }

    editor::test::EditorTables tables;
    std::unique_ptr<model::DbEstimateTables> engineTables;
    // These references are initialised from tables, so tables must stay declared above them.
    db::Table& lines = tables.closedTable(schema::kLinesTable, "window");
    db::Table& workItems = tables.closedTable(schema::kWorkItemsTable, "window");
    db::Table& header = tables.closedTable(schema::kHeaderTable, "window");
    db::DataSource source;
    LinePostingState state;
    std::unique_ptr<WorkItemView> view;
    WorkItemPanel panel;
    int fills = 0;
};

TEST_F(WorkItemViewTest, SubItemShowsItsReferenceLineAndItsLines)
{
    view->ShowWorkItem(12, panel);

    EXPECT_EQ(state.shownWorkItem, 12);
    EXPECT_EQ(panel.title, QStringLiteral("項目計"));
    EXPECT_EQ(panel.name, QStringLiteral("電気"));
    EXPECT_EQ(panel.amount, QStringLiteral("25,000 "));
    EXPECT_EQ(panel.cost, QStringLiteral("0 "));
    EXPECT_EQ(panel.taxIncluded, QStringLiteral("27,500 "));
    EXPECT_EQ(panel.lineCount, 3);
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(panel.detailHeader, QStringLiteral("内訳印刷しない"));
    EXPECT_FALSE(panel.printHeaderNoVisible);
    EXPECT_EQ(fills, 0);
    EXPECT_TRUE(bool(lines.field(fld::fHinCD).events().onValidate));
    EXPECT_TRUE(source.isEnabled());
}

TEST_F(WorkItemViewTest, TopLevelShowsTheHeaderTotals)
{
    view->ShowWorkItem(0, panel);

    EXPECT_EQ(panel.title, QStringLiteral("合  計"));
    EXPECT_EQ(panel.name, QStringLiteral("市民会館改修工事"));
    EXPECT_EQ(panel.amount, QStringLiteral("1,234,567 "));
    EXPECT_EQ(panel.listPrice, QStringLiteral("1,500,000"));
    EXPECT_EQ(panel.detailHeader, QStringLiteral("明細ﾍｯﾀﾞ："));
    EXPECT_EQ(panel.printHeaderNo, QStringLiteral("項目  ﾚｲｱｳﾄ：2"));
    EXPECT_EQ(panel.lineCount, 1);
}

TEST_F(WorkItemViewTest, WorkItemWithoutReferenceKeepsTheLabelsAndStartsAtLineOne)
{
    // Seeding name and insertLineNo shows which values ShowWorkItem leaves alone and which it
    // resets.
    panel.name = QStringLiteral("前の項目");
    state.insertLineNo = 5;

    view->ShowWorkItem(13, panel);

    EXPECT_EQ(panel.name, QStringLiteral("前の項目"));
    EXPECT_EQ(panel.printHeaderNo, QStringLiteral("7"));
    EXPECT_EQ(panel.lineCount, 0);
    EXPECT_EQ(state.insertLineNo, 1);
}

} // namespace
