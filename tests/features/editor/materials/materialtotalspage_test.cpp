// The material totals over an opened estimate: which lines count (line kinds, item kinds,
// detached work items, the chosen work items, the supplier), the link quantities above a
// sub-item, and the shared line cursor left as it was; the material totals page driven as the
// user does: the conditions on entering, the supplier choice, the views and the labels.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/numberedit.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/editorengine.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/materials/materialtotalsrun.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/celltext.h"
#include "support/namedchild.h"
#include "support/rationalmoney.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

formats::Row itemLine(
    int kouNo, int gyoNo, int code, const char* quantity, int supplier, int kind = 1101)
{
    formats::Row line = testLine(kouNo, gyoNo, code, quantity, "1200");
    line.set(fld::fHinsyu, qint64(kind));
    line.set(fld::fMGen, QStringLiteral("900"));
    line.set(fld::fHatCD, qint64(supplier));
    return line;
}

/// Work item 0: a reference of quantity 3 to sub-item 1, item 1001 twice (quantity 2), a
/// subtotal line with an item kind. Sub-item 1: item 1001 (quantity 1, counted three times).
/// Work item 2, detached: item 1001 (quantity 10) of supplier 2. Supplier 1 names the rest.
formats::EstimateContent totalsEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    formats::Row detached = testWorkItem(2);
    detached.set(fld::fFLG, qint64(0));
    content.workItems.push_back(testWorkItem(1));
    content.workItems.push_back(detached);
    formats::Row subtotal = testLine(0, 3, 91001, "1", "2", 5);
    subtotal.set(fld::fHinsyu, qint64(1101));
    formats::Row reference = testLine(0, 1, 1, "3", "0");
    reference.set(fld::fMei, QStringLiteral("基礎工事"));
    content.header.set(fld::fKMei, QStringLiteral("倉庫新築工事"));
    content.lines = {reference, itemLine(0, 2, 1001, "2", 1), subtotal,
        itemLine(1, 1, 1001, "1", 1), itemLine(2, 1, 1001, "10", 2)};
    return content;
}

class MaterialTotalsRunTest : public MainWindowTest {
protected:
    MaterialTotalsResult run(const MaterialTotalsRequest& request)
    {
        EditorEngine engine(window->document());
        engine.refreshContext(documents::CurrentSettings());
        return runMaterialTotals(*dbm, engine.scope(), documents::CurrentSettings(), request);
    }

    std::unique_ptr<shell::MainWindow> main = showMain();
    EstimateEditor* window
        = &openSettled(*main, writeEstimate(QStringLiteral("集計.qi6"), totalsEstimate()));
};

QString itemCell(const MaterialTotalsResult& result, int column)
{
    return result.rows.size() > 2 ? result.rows[2].value(column) : QString();
}

TEST_F(MaterialTotalsRunTest, ASubItemsLinesCountTimesItsQuantityAndDetachedOnesNot)
{
    const MaterialTotalsResult result = run({});
    EXPECT_EQ(itemCell(result, MtCode), u"1001"_s);
    EXPECT_EQ(itemCell(result, MtQuantity), u"5"_s) << "2 + 3 x 1; the detached 10 not";
    EXPECT_EQ(itemCell(result, MtAmount), u"6,000"_s);
    EXPECT_EQ(itemCell(result, MtCostAmount), u"4,500"_s);
    EXPECT_EQ(itemCell(result, MtProfitRate), u"25.0"_s);
    EXPECT_EQ(result.rows.back().value(MtAmount), u"6,000"_s);
}

// An item's row takes its amount from the exact product of its quantity and price, rounded to
// the yen once: two merged lines' summed quantity (69,420.041 + 20,830.584) at a price of eight
// digits, and a sub-item's line five times over, against exact rational arithmetic.
TEST_F(MaterialTotalsRunTest, RowAmountsAreTheExactProductsOfTheirQuantities)
{
    using rova::test::RationalMoney;
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {testWorkItem(0), testWorkItem(1)};
    formats::Row first = testLine(0, 2, 1001, "69420.041", "9721519.2");
    formats::Row second = testLine(0, 3, 1001, "20830.584", "9721519.2");
    formats::Row linked = testLine(1, 1, 1002, "33430.75", "22142896.4");
    for (formats::Row* line : {&first, &second, &linked})
        line->set(fld::fHinsyu, qint64(1101));
    content.lines = {testLine(0, 1, 1, "5", "0"), first, second, linked};
    window = &openSettled(*main, writeEstimate(u"精算.qi6"_s, content));
    const MaterialTotalsResult result = run({});
    const auto amountOf = [&](const QString& code) {
        for (const QStringList& row : result.rows)
            if (row.value(MtCode) == code)
                return row.value(MtAmount).remove(u',');
        return QString();
    };
    EXPECT_EQ(amountOf(u"1001"_s),
        ((RationalMoney::of("69420.041") + RationalMoney::of("20830.584"))
            * RationalMoney::of("9721519.2"))
            .ruled(1, 0));
    EXPECT_EQ(amountOf(u"1002"_s),
        (RationalMoney::of("33430.75") * RationalMoney::whole(5)
            * RationalMoney::of("22142896.4"))
            .ruled(1, 0));
}

TEST_F(MaterialTotalsRunTest, ChosenWorkItemsAndTheSupplierChooseTheLines)
{
    MaterialTotalsRequest detachedOnly;
    detachedOnly.conditions.selectedWorkItems = {2};
    EXPECT_EQ(itemCell(run(detachedOnly), MtQuantity), u"10"_s) << "a chosen work item counts";

    MaterialTotalsRequest subItem;
    subItem.conditions.selectedWorkItems = {1};
    EXPECT_EQ(itemCell(run(subItem), MtQuantity), u"1"_s)
        << "the reference above is outside the choice";

    MaterialTotalsRequest supplier;
    supplier.supplierCode = 2;
    EXPECT_TRUE(run(supplier).rows.empty()) << "supplier 2 names only a detached line";
    supplier.supplierCode = 1;
    EXPECT_EQ(itemCell(run(supplier), MtQuantity), u"5"_s);
}

TEST_F(MaterialTotalsRunTest, TheSharedLineCursorKeepsItsIndexAndFilter)
{
    db::Table& shared = dbm->TblMei();
    const bool wasActive = shared.active();
    const QString index = shared.indexName();
    run({});
    EXPECT_EQ(shared.active(), wasActive);
    EXPECT_EQ(shared.indexName(), index);
}

class MaterialTotalsPageTest : public MaterialTotalsRunTest {
protected:
    MaterialTotalsPageTest()
    {
        addSupplier(1, QStringLiteral("山田商店"));
        addSupplier(2, QStringLiteral("佐藤建材"));
        addSupplier(3, QStringLiteral("使われない"));
    }

    /// Shows the page; its conditions dialog is driven by `conditions` (OK when it returns).
    void enterPage(std::function<void(QDialog&)> conditions = [](QDialog&) {})
    {
        ui.dialogs().on(u"FrmJyou"_s, [conditions](QDialog& d) {
            conditions(d);
            return int(QDialog::Accepted);
        });
        showPage(*window, "Tbs4");
    }
    /// An estimate whose sub-item 12, holding sub-item 13 ("壁"), two lines of work item 0
    /// refer to.
    void openSharedSubItem()
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.workItems = {testWorkItem(0), testWorkItem(12), testWorkItem(13)};
        formats::Row walls = testLine(12, 2, 13, "1", "0");
        walls.set(fld::fMei, u"壁"_s);
        content.lines = {testLine(0, 1, 12, "1", "0"), testLine(0, 2, 12, "2", "0"),
            itemLine(12, 1, 6001, "2", 1), walls, itemLine(13, 1, 6002, "1", 1)};
        window = &openSettled(*main, writeEstimate(u"共有.qi6"_s, content));
    }
    MaterialTotalsGrid& grid() const { return window->materialTotalsPage().grid(); }
    QComboBox& suppliers() const { return rova::test::namedChild<QComboBox>(*window, "CbHat"); }
    QPushButton& button(const char* name) const
    {
        return rova::test::namedChild<QPushButton>(*window, name);
    }

    rova::test::UiScript ui;
};

TEST_F(MaterialTotalsPageTest, EnteringThePageStartsTheTotalsWithTheirConditions)
{
    enterPage();
    EXPECT_EQ(grid().cell(2, MtCode), u"1001"_s);
    EXPECT_EQ(grid().cell(2, MtQuantity), u"5"_s);
    EXPECT_EQ(textOf(*window, "LKouNo2"), u"0"_s);
    EXPECT_EQ(textOf(*window, "LKouName2"), u"倉庫新築工事"_s);
    EXPECT_EQ(textOf(*window, "LKin2"), u"6,000"_s);
    EXPECT_EQ(textOf(*window, "LGen2"), u"4,500"_s);
    EXPECT_EQ(suppliers().count(), 3) << "指定無し and the two suppliers the lines name";
    EXPECT_EQ(suppliers().itemText(1), u"1 山田商店"_s);
    EXPECT_FALSE(button("BtPrtHat").isEnabled());
    rova::test::screenshotIfAsked(*window, u"material-totals-page"_s);

    button("BtnHinsyu").click();
    EXPECT_EQ(grid().view(), MaterialTotalsView::Kinds);
    EXPECT_TRUE(grid().cell(1, MtQuantity).isEmpty()) << "no item rows in the kind view";
    showPage(*window, "Tbs2");
    showPage(*window, "Tbs4");
    EXPECT_EQ(grid().view(), MaterialTotalsView::Kinds) << "entering again keeps the view";
    EXPECT_EQ(ui.dialogs().shown().count(u"FrmJyou"_s), 1) << "the grid holds totals";
}

// The totals of a line of a large quantity and price show whole in every column, as their
// figures do in the detail grid.
TEST_F(MaterialTotalsPageTest, LargeTotalsShowWholeInEveryColumn)
{
    ASSERT_TRUE(enterLine(*window, 2, fld::fMSu, u"1234.567"_s));
    ASSERT_TRUE(enterLine(*window, 2, fld::fMTan, u"17380.6"_s));
    enterPage();
    QStringList cut;
    for (int row = 0; row < grid().model()->rowCount(); ++row)
        for (int column = 0; column < MtShownColumns; ++column) {
            const QString text = grid().cell(row, column);
            const int room = grid().columnWidth(column) - 4; // the cell's text is 2 pixels in
            if (ui::fittedCellText(text, grid().fontMetrics(), room) != text)
                cut << text;
        }
    EXPECT_EQ(cut.join(u", ").toStdString(), "");
    EXPECT_EQ(grid().rows().back().value(MtAmount), u"21,461,115"_s) << "the grand total";
    rova::test::screenshotIfAsked(*window, u"material-totals-large"_s);
}

TEST_F(MaterialTotalsPageTest, TheSupplierChoiceRunsTheTotalsOfItsLines)
{
    enterPage();
    const int rows = int(grid().rows().size());
    suppliers().setCurrentIndex(2); // 佐藤建材: only a line of a detached work item
    EXPECT_EQ(int(grid().rows().size()), rows) << "the rows stay, emptied";
    EXPECT_TRUE(grid().cell(0, MtCode).isEmpty());
    EXPECT_EQ(textOf(*window, "LKin2"), u"0"_s) << "no lines: the grand totals are reset";
    EXPECT_TRUE(button("BtPrtHat").isEnabled());
    EXPECT_TRUE(window->purchaseOrderPrintable());

    suppliers().setCurrentIndex(0);
    EXPECT_EQ(grid().cell(2, MtQuantity), u"5"_s) << "without a supplier all lines again";
    EXPECT_FALSE(window->purchaseOrderPrintable());
    suppliers().setCurrentIndex(1);
    EXPECT_EQ(window->materialTotalsSupplier(), 1);
    EXPECT_EQ(grid().cell(2, MtQuantity), u"5"_s);
}

TEST_F(MaterialTotalsPageTest, TheConditionsChooseWorkItemsAndTheirKeys)
{
    enterPage([](QDialog& d) {
        auto& tree = rova::test::namedChild<QTreeWidget>(d, "TreeView1");
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        EXPECT_EQ(root->text(0), u"0  倉庫新築工事"_s);
        ASSERT_EQ(root->childCount(), 1);
        EXPECT_EQ(root->child(0)->text(0), u"1   基礎工事"_s);
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"全工事項目"_s);
        d.show(); // the caption 集計工事項目： and the count show whole, side by side
        QCoreApplication::processEvents();
        const auto& caption = rova::test::namedChild<QLabel>(d, "Label1");
        const auto& count = rova::test::namedChild<QLabel>(d, "lSelCnt");
        EXPECT_GE(caption.width(), caption.sizeHint().width());
        EXPECT_GE(count.width(), count.sizeHint().width());
        EXPECT_LT(caption.geometry().right(), count.geometry().left());
        rova::test::screenshotIfAsked(d, u"material-totals-conditions"_s);
        tree.setCurrentItem(root);
        QTest::keyClick(&tree, Qt::Key_Space); // releases the root with its subtree
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"0 件"_s);
        tree.setCurrentItem(root->child(0));
        QTest::keyClick(&tree, Qt::Key_Space);
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"1 件"_s);
        rova::test::namedChild<QGroupBox>(d, "RadioGroup1")
            .findChildren<QRadioButton*>()
            .at(1)
            ->click();
    });
    EXPECT_EQ(window->materialTotalsPage().conditions().selectedWorkItems, std::vector<int>{1});
    EXPECT_TRUE(window->materialTotalsPage().conditions().labourFromCostQuantity);
    EXPECT_EQ(grid().cell(2, MtQuantity), u"1"_s) << "work item 1 alone, not multiplied";
    EXPECT_EQ(textOf(*window, "LKouNo2"), u"1"_s);
    EXPECT_EQ(textOf(*window, "LKouName2"), u"基礎工事"_s);

    ui.dialogs().on(u"FrmJyou"_s, [](QDialog& d) {
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"1 件"_s)
            << "the choice is kept";
        rova::test::namedChild<QPushButton>(d, "Button4").click(); // 全て選択
        return int(QDialog::Accepted);
    });
    button("BtnSyukei").click();
    EXPECT_TRUE(window->materialTotalsPage().conditions().selectedWorkItems.empty());
    EXPECT_EQ(grid().cell(2, MtQuantity), u"5"_s);

    ui.dialogs().reject(u"FrmJyou"_s);
    button("BtnHinsyu").click();
    button("BtnSyukei").click();
    EXPECT_EQ(grid().view(), MaterialTotalsView::Kinds) << "a cancelled start runs nothing";
}

// The heading names the first work item chosen in the conditions' tree, whatever its number.
TEST_F(MaterialTotalsPageTest, TheHeadingNamesTheFirstChosenWorkItemInTreeOrder)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {testWorkItem(5), testWorkItem(2)};
    formats::Row roof = testLine(0, 1, 5, "1", "0");
    roof.set(fld::fMei, QStringLiteral("屋根工事"));
    formats::Row base = testLine(0, 2, 2, "1", "0");
    base.set(fld::fMei, QStringLiteral("基礎工事"));
    content.lines = {roof, base, itemLine(5, 1, 1001, "1", 1), itemLine(2, 1, 1001, "2", 1)};
    window = &openSettled(*main, writeEstimate(QStringLiteral("順序.qi6"), content));
    enterPage([](QDialog& d) {
        auto& tree = rova::test::namedChild<QTreeWidget>(d, "TreeView1");
        QTreeWidgetItem* root = tree.topLevelItem(0);
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(0)->text(0), u"5   屋根工事"_s);
        tree.setCurrentItem(root);
        QTest::keyClick(&tree, Qt::Key_Space); // releases everything
        for (int child : {0, 1}) {
            tree.setCurrentItem(root->child(child));
            QTest::keyClick(&tree, Qt::Key_Space);
        }
    });
    EXPECT_EQ(textOf(*window, "LKouNo2"), u"5"_s);
    EXPECT_EQ(textOf(*window, "LKouName2"), u"屋根工事"_s);
}

// Lump-sum lines (1, 1, unit "式" after blanks, full-width ones too) of one item merge into
// one row whatever their prices, as the range sort merges them.
TEST_F(MaterialTotalsPageTest, LumpSumUnitsMayBeginWithFullWidthBlanks)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    formats::Row first = itemLine(0, 1, 1001, "1", 1);
    formats::Row second = itemLine(0, 2, 1001, "1", 1);
    first.set(fld::fGSu, QStringLiteral("1"));
    second.set(fld::fGSu, QStringLiteral("1"));
    first.set(fld::fTani, QStringLiteral(" 式"));
    second.set(fld::fTani, QStringLiteral("　式"));
    second.set(fld::fMTan, QStringLiteral("3000"));
    content.lines = {first, second};
    window = &openSettled(*main, writeEstimate(QStringLiteral("一式.qi6"), content));
    enterPage();
    EXPECT_EQ(grid().cell(2, MtQuantity), u"1"_s);
    EXPECT_EQ(grid().cell(2, MtUnitPrice), u"4,200"_s) << "the summed amount";
    EXPECT_TRUE(grid().cell(3, MtQuantity).isEmpty()) << "no second item row";
}

// 材料集計表(&Z) shows the page, which asks for the totals' conditions; cancelled there, the
// command ends without asking again or printing. On the page, still without totals, it asks
// once more (集計開始) and ends again.
TEST_F(MaterialTotalsPageTest, MaterialTotalsPrintEndsWhenItsConditionsAreCancelled)
{
    ui.dialogs().reject(u"FrmJyou"_s);
    main->command(u"MnLstZai"_s)->trigger();
    EXPECT_TRUE(window->materialTotalsShown());
    EXPECT_EQ(ui.dialogs().shown(), QStringList{u"FrmJyou"_s});
    main->command(u"MnLstZai"_s)->trigger();
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{u"FrmJyou"_s, u"FrmJyou"_s}));
}

TEST_F(MaterialTotalsPageTest, ThePriceChangeChangesTheLinesTheRowGathered)
{
    enterPage();
    EXPECT_FALSE(button("BtnTan1").isEnabled());
    grid().setCurrentIndex(grid().model()->index(1, MtName));
    EXPECT_FALSE(button("BtnTan1").isEnabled()) << "a kind row";
    EXPECT_FALSE(shownItem(*window, "MnZaiTan").enabled);
    grid().setCurrentIndex(grid().model()->index(2, MtName));
    ASSERT_TRUE(button("BtnTan1").isEnabled());
    EXPECT_TRUE(shownItem(*window, "MnZaiTan").enabled) << "材料集計単価変更 follows 単価変更...";
    ui.dialogs().on(u"FrZaiTan1"_s, [](QDialog& d) {
        EXPECT_EQ(rova::test::namedChild<QLineEdit>(d, "EdCD1").text(), u"1001"_s);
        EXPECT_EQ(rova::test::namedChild<QLineEdit>(d, "EdOldTan").text(), u"1,200"_s);
        rova::test::retypeText(d, "EdNewTan", u"1500"_s);
        rova::test::retypeText(d, "EdNewGen", u"1000.5"_s);
        rova::test::screenshotIfAsked(d, u"material-price-change"_s);
        return int(QDialog::Accepted);
    });
    button("BtnTan1").click();
    const auto price = [this](int kouNo, int gyoNo) {
        db::Table lines(dbm->workSession());
        lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
        lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
        lines.open();
        EXPECT_TRUE(lines.findKey({window->key(), kouNo, gyoNo}));
        return lines.field(fld::fMTan).asString() + u'/' + lines.field(fld::fMGen).asString();
    };
    EXPECT_EQ(price(0, 2), u"1500/1000.5"_s);
    EXPECT_EQ(price(1, 1), u"1500/1000.5"_s) << "merged from another work item";
    EXPECT_EQ(price(2, 1), u"1200/900"_s) << "a detached work item's line was not gathered";
    EXPECT_EQ(grid().cell(2, MtAmount), u"7,500"_s) << "recalculated and totalled again";
    EXPECT_EQ(headerValue(window->key(), fld::fKin).toDouble(), 7500);
}

// Prices include the tax (10 %, truncated at one decimal): item 1001 at 800 (880 with tax)
// and a line of item 2001 typed at 税込単価 1,000 (単価 909), quantity 10. The price change of
// item 1001 to 900 recalculates the estimate in its own tax mode: the typed line keeps 1,000.
TEST_F(MaterialTotalsPageTest, ThePriceChangeKeepsTypedTaxIncludedPrices)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, u"3"_s);
    content.workItems = {testWorkItem(0)};
    content.lines = {itemLine(0, 1, 1001, "1", 1), itemLine(0, 2, 2001, "10", 1)};
    content.lines[0].set(fld::fMTan, u"800"_s);
    content.lines[0].set(fld::fSouTan, 880.0);
    content.lines[1].set(fld::fMTan, u"909"_s);
    content.lines[1].set(fld::fSouTan, 1000.0);
    main->OpenEstimateFile(writeEstimate(u"税込.qi6"_s, content));
    window = main->editorWindows().last();
    enterPage();
    grid().setCurrentIndex(grid().model()->index(2, MtName));
    ASSERT_EQ(grid().cell(2, MtCode), u"1001"_s);
    ui.dialogs().on(u"FrZaiTan1"_s, [](QDialog& d) {
        rova::test::retypeText(d, "EdNewTan", u"900"_s);
        return int(QDialog::Accepted);
    });
    button("BtnTan1").click();

    const auto line = [this](int gyoNo, const char* field) {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        EXPECT_TRUE(lines.findKey({window->key(), 0, gyoNo}));
        return lines.field(QString::fromLatin1(field)).asString();
    };
    EXPECT_EQ(line(1, fld::fMTan), u"900"_s);
    EXPECT_EQ(line(1, fld::fSouTan).toDouble(), 990);
    EXPECT_EQ(line(2, fld::fMTan), u"909"_s);
    EXPECT_EQ(line(2, fld::fSouTan).toDouble(), 1000);
    EXPECT_EQ(line(2, fld::fSouKin).toDouble(), 10000);
    EXPECT_EQ(headerValue(window->key(), fld::fKin).toDouble(), 900 + 9090);
    EXPECT_EQ(headerValue(window->key(), fld::fSouKin).toDouble(), 990 + 10000);
    window->document().setModified(false);
}

// Prices include the tax (10 %, truncated at one decimal). The dialog writes back only what
// the user edited: a cost of 123.45 (shown cut to 123.4) stays when only 単価 changes, a price
// stays when only 原価 changes, and the recalculation after it moves no price of any line
// (the unrelated 909.5 / 1,000.4 of item 2001 included).
TEST_F(MaterialTotalsPageTest, ThePriceChangeWritesBackOnlyWhatTheUserEdited)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, u"3"_s);
    ASSERT_EQ(content.header.value(fld::fZHasu), formats::FieldValue(u"2"_s));
    content.workItems = {testWorkItem(0)};
    content.lines = {itemLine(0, 1, 1001, "1", 1), itemLine(0, 2, 2001, "10", 1)};
    content.lines[0].set(fld::fMTan, u"909"_s);
    content.lines[0].set(fld::fSouTan, 1000.0);
    content.lines[0].set(fld::fMGen, u"123.45"_s);
    content.lines[1].set(fld::fMTan, u"909.5"_s);
    content.lines[1].set(fld::fSouTan, 1000.4);
    window = &openSettled(*main, writeEstimate(u"単価変更.qi6"_s, content));
    enterPage();
    const auto line = [this](int gyoNo) {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        EXPECT_TRUE(lines.findKey({window->key(), 0, gyoNo}));
        return lines.field(fld::fMTan).asString() + u'/' + lines.field(fld::fSouTan).asString()
            + u'/' + lines.field(fld::fMGen).asString();
    };
    ASSERT_EQ(line(1), u"909/1000/123.45"_s);
    struct Change {
        const char* box;
        QString typed;
        QString first;
        bool costUndone = false; ///< a Backspace in 原価, then 元に戻す of the box's menu
    };
    // Only 単価 typed: the cost 123.45, shown cut to "123.4", stays, also when an edit of the
    // cost was undone. The cost typed again as shown is typed: it is written.
    for (const Change& change : {Change{"EdNewTan", u"900"_s, u"900/990/123.45"_s, true},
             Change{"EdNewGen", u"123.4"_s, u"900/990/123.4"_s},
             Change{"EdNewGen", u"100"_s, u"900/990/100"_s},
             Change{"EdNewTan", u"800"_s, u"800/880/100"_s}}) {
        SCOPED_TRACE(change.box);
        const int row = grid().cell(2, MtCode) == u"1001"_s ? 2 : 3;
        grid().setCurrentIndex(grid().model()->index(row, MtName));
        ASSERT_EQ(grid().cell(row, MtCode), u"1001"_s);
        ui.dialogs().on(u"FrZaiTan1"_s, [&change](QDialog& d) {
            if (change.costUndone) {
                auto& cost = rova::test::namedChild<controls::NumberEdit>(d, "EdNewGen");
                cost.setFocus();
                QTest::keyClick(&cost, Qt::Key_Backspace);
                EXPECT_EQ(cost.Text(), u"123"_s);
                cost.Undo();
            }
            rova::test::retypeText(d, change.box, change.typed);
            return int(QDialog::Accepted);
        });
        button("BtnTan1").click();
        EXPECT_EQ(line(1), change.first);
        EXPECT_EQ(line(2), u"909.5/1000.4/900"_s);
    }
    window->document().setModified(false);
}

// Sub-item 12 (item 6001, 2 x 1,200, list price 2,000) is referred to by two lines of
// quantities 1 and 2: its item counts 6 times, in the page and in the supplier's order, its
// list-price amount is 6 x 2,000, and the grand total is the header's amount.
TEST_F(MaterialTotalsPageTest, ASubItemCountsThroughEveryLineReferringToIt)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    content.lines = {itemLine(0, 1, 5001, "1", 1), testLine(0, 2, 12, "1", "0"),
        testLine(0, 3, 12, "2", "0"), itemLine(12, 1, 6001, "2", 1)};
    content.lines[3].set(fld::fTeiTan, 2000.0);
    window = &openSettled(*main, writeEstimate(u"共有.qi6"_s, content));
    enterPage();
    const auto rowOf = [this](const QString& code) {
        const auto& rows = grid().rows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].value(MtCode) == code)
                return int(row);
        ADD_FAILURE() << code.toStdString();
        return 0;
    };
    for (int supplier : {0, 1}) {
        SCOPED_TRACE(supplier);
        suppliers().setCurrentIndex(supplier);
        EXPECT_EQ(grid().cell(rowOf(u"6001"_s), MtQuantity), u"6"_s);
        EXPECT_EQ(grid().cell(rowOf(u"6001"_s), MtAmount), u"7,200"_s);
        EXPECT_EQ(grid().cell(rowOf(u"6001"_s), MtListAmount), u"12,000"_s);
        EXPECT_EQ(grid().rows().back().value(MtAmount), u"8,400"_s);
        rova::test::screenshotIfAsked(
            *window, u"material-totals-shared-sub-item-%1"_s.arg(supplier));
    }
    EXPECT_EQ(headerValue(window->key(), fld::fKin).toDouble(), 1200 + 3 * 2400);
    EXPECT_EQ(headerValue(window->key(), fld::fTeiKin).toDouble(), 3 * 4000);
}

// Sub-item 12, which holds sub-item 13, is referred to by two lines: the conditions' tree
// shows 13 below both references, as the totals count it through both, and choosing the
// second reference chooses what it holds.
TEST_F(MaterialTotalsPageTest, TheConditionsShowASharedSubItemBelowEveryReference)
{
    openSharedSubItem();
    enterPage([](QDialog& d) {
        auto& tree = rova::test::namedChild<QTreeWidget>(d, "TreeView1");
        QTreeWidgetItem* root = tree.topLevelItem(0);
        ASSERT_EQ(root->childCount(), 2);
        for (int reference : {0, 1}) {
            SCOPED_TRACE(reference);
            QTreeWidgetItem* shared = root->child(reference);
            EXPECT_EQ(shared->text(0), u"12  品名12"_s);
            ASSERT_EQ(shared->childCount(), 1);
            EXPECT_EQ(shared->child(0)->text(0), u"13  壁"_s);
        }
        rova::test::screenshotIfAsked(d, u"material-totals-conditions-shared"_s);
        tree.setCurrentItem(root);
        QTest::keyClick(&tree, Qt::Key_Space); // releases everything
        tree.setCurrentItem(root->child(1));
        QTest::keyClick(&tree, Qt::Key_Space);
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"2 件"_s);
    });
    EXPECT_EQ(
        window->materialTotalsPage().conditions().selectedWorkItems, (std::vector<int>{12, 13}));
}

// Both references of a shared sub-item chosen, the rest released: the totals name each work
// item once, in the order of the tree.
TEST_F(MaterialTotalsPageTest, ASharedSubItemChosenAtEveryReferenceIsNamedOnce)
{
    openSharedSubItem();
    enterPage([](QDialog& d) {
        auto& tree = rova::test::namedChild<QTreeWidget>(d, "TreeView1");
        QTreeWidgetItem* root = tree.topLevelItem(0);
        tree.setCurrentItem(root);
        QTest::keyClick(&tree, Qt::Key_Space); // releases everything
        for (int reference : {0, 1}) {
            tree.setCurrentItem(root->child(reference));
            QTest::keyClick(&tree, Qt::Key_Space);
        }
        EXPECT_EQ(rova::test::namedChild<QLabel>(d, "lSelCnt").text(), u"4 件"_s);
    });
    EXPECT_EQ(
        window->materialTotalsPage().conditions().selectedWorkItems, (std::vector<int>{12, 13}));
    EXPECT_EQ(
        window->materialTotalsPage().totals().workItemNames, (QStringList{u"品名12"_s, u"壁"_s}));
}

TEST_F(MaterialTotalsPageTest, TheChartShowsTheLastTotals)
{
    enterPage();
    suppliers().setCurrentIndex(2); // no counted lines
    ui.answer(ui::MsgResult::Ok);
    button("Button1").click();
    EXPECT_EQ(ui.onlyMessage(),
        u"\r\n材料集計の明細が１件もありません。ｸﾞﾗﾌを表示するには、材料集計を行ってください。"_s);

    suppliers().setCurrentIndex(0);
    bool shown = false;
    ui.dialogs().on(u"FrmChr"_s, [&](QDialog& d) {
        shown = true;
        d.resize(640, 560);
        auto* pie = qobject_cast<QPieSeries*>(
            rova::test::namedChild<QChartView>(d, "Chart1").chart()->series().value(0));
        EXPECT_TRUE(pie && pie->count() == 1);
        auto* bar = qobject_cast<QAbstractBarSeries*>(
            rova::test::namedChild<QChartView>(d, "Chart2").chart()->series().value(0));
        EXPECT_TRUE(bar && bar->barSets().size() == 2);
        if (bar && bar->barSets().size() == 2) {
            EXPECT_EQ(bar->barSets()[0]->label(), u"材料費　100%"_s);
            EXPECT_EQ(bar->barSets()[0]->at(0), 6000);
            EXPECT_EQ(bar->barSets()[1]->label(), u"経費　0%"_s);
        }
        auto& title = rova::test::namedChild<QPushButton>(d, "bTitle");
        title.click();
        EXPECT_EQ(title.text(), u"ﾀｲﾄﾙ有り(&T)"_s);
        EXPECT_TRUE(rova::test::namedChild<QPushButton>(d, "bPrint").isEnabled())
            << "the frame's printer";
        title.click();
        rova::test::screenshotIfAsked(d, u"material-totals-chart"_s);
        return int(QDialog::Rejected);
    });
    button("Button1").click();
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace rova::editor::test
