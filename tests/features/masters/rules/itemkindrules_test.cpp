// The item-kind page's formula number, and picking from the lists by double click.

#include "../items/itemsmanagerfixture.h"

#include "controls/recordgrid.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/statuspanels.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QTest>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the items-manager window against masters that hold kind 350 and formula 7.
class ItemKindPageTest : public ItemsManagerWindowTest {
protected:
    /// Kind 350 and compound-price formula 7 in the masters.
    ItemKindPageTest()
    {
        addRow(model::schema::kItemKindsTable, 350, u"配管材"_s);
        addRow(model::schema::kCompoundFormulasTable, 7, u"材工共"_s);
    }

    void addRow(const char* tableName, int code, const QString& name)
    {
        // Writes directly through the masters session, so the rows exist before any window opens.
        db::Table table(dbm->mastersSession());
        table.setDatabaseName(QString::fromLatin1(model::schema::kMastersAlias));
        table.setTableName(QString::fromLatin1(tableName));
        table.open();
        table.append();
        table.field(fld::fCD).setAsInteger(code);
        table.field(fld::fMei).setAsString(name);
        table.post();
    }

    static controls::RecordGrid& grid(ItemsManagerWindow& window, const char* name)
    {
        return *window.findChild<controls::RecordGrid*>(QString::fromLatin1(name));
    }
    /// A double click on the first row of a list.
    static void doubleClickFirstRow(controls::RecordGrid& list)
    {
        // Double-clicks the centre of the first cell so that the click lands on row 0 of the list.
        const QRect cell = list.visualRect(list.gridModel().index(0, 0));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(ItemKindPageTest, AKindTakesOnlyTheNumberOfAFormula)
{
    auto window = openWindow(ItemsManagerPage::ItemKinds);
    db::Table& kinds = window->tables().TblHsy();
    db::Table& formulas = window->tables().TblFuku();
    ASSERT_TRUE(formulas.findKey({7}));
    const int formula = 7;
    ASSERT_TRUE(kinds.findKey({350}));
    kinds.edit();
    db::Field& number = kinds.field(fld::fFTanCD);
    rova::test::UiScript ui;
    // The answer Ok closes the message box. After it, setText aborts, because no formula 9999
    // exists.
    ui.answer(ui::MsgResult::Ok);
    EXPECT_THROW(number.setText(u"9999"_s), db::Abort);
    EXPECT_EQ(ui.onlyMessage(), u"\r\n複合単価式が設定されていません"_s);
    // Formula 7 exists, so its number is accepted. An empty text makes the field null, not 0.
    number.setText(QString::number(formula));
    EXPECT_EQ(number.asInteger(), formula);
    number.setText(QString());
    EXPECT_TRUE(number.isNull());
    // Cancelling leaves kind 350 as it was for the next test.
    kinds.cancel();
}

TEST_F(ItemKindPageTest, TheFormulaNameColumnShowsTheNameOfTheKindsFormula)
{
    auto window = openWindow(ItemsManagerPage::ItemKinds);
    db::Table& kinds = window->tables().TblHsy();
    ASSERT_TRUE(kinds.findKey({350}));
    kinds.edit();
    kinds.field(fld::fFTanCD).setAsInteger(7);
    kinds.post();
    auto& kindGrid = grid(*window, "DBGrd1");
    // Column 5 shows the name of the formula whose number is in fFTanCD.
    const int nameColumn = 5;
    const int row = kindGrid.gridModel().currentRow();
    EXPECT_EQ(kindGrid.gridModel().displayText(row, nameColumn), u"材工共"_s);
    kindGrid.setFocus();
    // Selecting the name column puts its hint into status panel 0.
    kindGrid.setSelectedIndex(nameColumn);
    EXPECT_EQ(window->status().text(0), u"複合単価計算式を選択"_s);
}

TEST_F(ItemKindPageTest, ADoubleClickOnTheKindListSetsTheClassificationsKind)
{
    addClassification(4);
    auto window = openWindow(ItemsManagerPage::Classifications);
    auto& classifications = grid(*window, "DBGrd3");
    // The kind column is selected first, because the double click fills the selected field of the
    // current row.
    classifications.setSelectedIndex(1); // the kind
    const int kind = 100; // the first kind listed: 一般 of a fresh installation
    doubleClickFirstRow(grid(*window, "DBGrd4"));
    db::Table& rows = window->tables().TblHme();
    // The picked kind is put into the row but not posted, so the row stays in edit until the
    // cancel.
    EXPECT_TRUE(rows.isEditing());
    EXPECT_EQ(rows.field(fld::fHinsyu).asInteger(), kind);
    rows.cancel();
}

} // namespace
} // namespace rova::masters::test
