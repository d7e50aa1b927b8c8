// The material totals and the purchase order printed from the material totals page through the
// print dialog, on a printer that keeps its pages: the work items the totals cover in the page
// header, and an order to a supplier the master no longer has.
#include "../dialogprinting.h"
#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "support/namedchild.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

/// An item line of work item `kouNo` of item kind 1101 ordered from `supplier`.
formats::Row itemLine(int kouNo, int gyoNo, int code, int supplier)
{
    formats::Row line = editor::test::testLine(kouNo, gyoNo, code, "2", "1200");
    line.set(fld::fHinsyu, qint64(1101));
    line.set(fld::fHatCD, qint64(supplier));
    return line;
}

/// The top level refers to 基礎工事 (work item 1) and 電気工事 (work item 2), each with an item
/// line ordered from supplier 37; the default layouts of the material totals and the purchase
/// order are the estimate's slots 1 and 2.
formats::EstimateContent twoWorkItems()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems.push_back(editor::test::testWorkItem(1));
    content.workItems.push_back(editor::test::testWorkItem(2));
    formats::Row foundations = editor::test::testLine(0, 1, 1, "1", "0");
    foundations.set(fld::fMei, u"基礎工事"_s);
    formats::Row electrics = editor::test::testLine(0, 2, 2, "1", "0");
    electrics.set(fld::fMei, u"電気工事"_s);
    content.lines = {foundations, electrics, itemLine(1, 1, 1001, 37), itemLine(2, 1, 1002, 37)};
    content.header.set(fld::numbered(fld::fPPat, 1), u"材料集計表"_s);
    content.header.set(fld::numbered(fld::fPPat, 2), u"発注書"_s);
    return content;
}

class TotalsPrintingTest : public DialogPrintingTest {
protected:
    /// Shows the material totals page; its conditions dialog choose the work items
    /// `chosen` (by their place under the top level) or, when empty, the whole estimate.
    void showTotals(editor::EstimateEditor& window, std::vector<int> chosen)
    {
        ui.dialogs().on(u"FrmJyou"_s, [chosen](QDialog& d) {
            auto& tree = rova::test::namedChild<QTreeWidget>(d, "TreeView1");
            QTreeWidgetItem* root = tree.topLevelItem(0);
            if (!chosen.empty()) {
                tree.setCurrentItem(root);
                QTest::keyClick(&tree, Qt::Key_Space); // releases the whole tree
            }
            for (int child : chosen) {
                tree.setCurrentItem(root->child(child));
                QTest::keyClick(&tree, Qt::Key_Space);
            }
            return int(QDialog::Accepted);
        });
        editor::test::showPage(window, "Tbs4");
    }

    /// Prints the slot `slot` from the dialog the page's button `button` opens.
    void printFrom(editor::EstimateEditor& window, const char* button, const QString& slot)
    {
        pages.clear();
        onPrintDialog([slot](EstimatePrintDialog& d) {
            selectSlot(d, slot);
            click(d, "BtnPrt");
        });
        rova::test::namedChild<QPushButton>(window, button).click();
    }

    static bool prints(const print::RecordedPage& page, const QString& text)
    {
        for (const DrawnText& t : drawnTexts(page))
            if (t.text == text)
                return true;
        return false;
    }
};

} // namespace

TEST_F(TotalsPrintingTest, TheHeaderNamesTheWorkItemsTheTotalsCover)
{
    editor::EstimateEditor& window = open(twoWorkItems());
    showTotals(window, {0, 1});
    printFrom(window, "BtnPrt1", u"材料集計表"_s);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(prints(pages[0], u"基礎工事 , 電気工事"_s))
        << pages[0].texts().join(u'|').toStdString();
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"material-totals-work-items"_s);

    ui.dialogs().on(u"FrmJyou"_s, [](QDialog& d) {
        rova::test::namedChild<QPushButton>(d, "Button4").click(); // 全て選択
        return int(QDialog::Accepted);
    });
    rova::test::namedChild<QPushButton>(window, "BtnSyukei").click();
    printFrom(window, "BtnPrt1", u"材料集計表"_s);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(prints(pages[0], u"全工事"_s));
    window.document().setModified(false);
}

// The supplier chosen on the page has gone from the supplier master (another workstation
// deleted it) when the order prints: its code and name stay blank.
TEST_F(TotalsPrintingTest, AnOrderToASupplierTheMasterLacksLeavesCodeAndNameBlank)
{
    addSupplier(37, u"山田商店"_s);
    editor::EstimateEditor& window = open(twoWorkItems());
    showTotals(window, {});
    rova::test::namedChild<QComboBox>(window, "CbHat").setCurrentIndex(1);
    {
        db::Table& suppliers = dbm->TblHat();
        const db::TableOpenScope open(suppliers);
        ASSERT_TRUE(suppliers.findKey({37}));
        suppliers.deleteRecord();
    }

    printFrom(window, "BtPrtHat", u"発注書"_s);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(prints(pages[0], u"品名1001"_s)) << "the order's rows";
    EXPECT_FALSE(prints(pages[0], u"37"_s));
    EXPECT_FALSE(prints(pages[0], u"山田商店"_s));
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"purchase-order-unknown-supplier"_s);
    window.document().setModified(false);
}

// A supplier named only by the line of a detached work item empties the totals' rows: the
// material totals' and the supplier's order's print say there is nothing to print before the
// file of the image output is asked for.
TEST_F(TotalsPrintingTest, EmptiedTotalsSayTheyHoldNothingToPrint)
{
    addSupplier(37, u"山田商店"_s);
    addSupplier(38, u"佐藤建材"_s);
    formats::EstimateContent content = twoWorkItems();
    formats::Row detached = editor::test::testWorkItem(3);
    detached.set(fld::fFLG, qint64(0));
    content.workItems.push_back(detached);
    content.lines.push_back(itemLine(3, 1, 1003, 38));
    editor::EstimateEditor& window = open(content);
    showTotals(window, {});
    rova::test::namedChild<QComboBox>(window, "CbHat").setCurrentIndex(2);
    ASSERT_FALSE(window.materialTotalsRows().empty()) << "the rows stay, emptied";

    const auto saysNothingToPrint = [this](const QString& slot, const std::function<void()>& open) {
        SCOPED_TRACE(slot.toStdString());
        onPrintDialog([this, slot](EstimatePrintDialog& d) {
            selectSlot(d, slot);
            d.findChild<QCheckBox*>(u"cbOut"_s)->setChecked(true);
            ui.answer(ui::MsgResult::Ok);
            click(d, "BtnPrt");
        });
        const std::size_t said = ui.messages().size();
        open();
        ASSERT_EQ(ui.messages().size(), said + 1);
        EXPECT_EQ(ui.messages().back().text, u"印刷するﾚｺｰﾄﾞがありません"_s);
        EXPECT_FALSE(ui.dialogs().shown().contains(u"SaveDialog"_s)) << "no file asked for";
        EXPECT_TRUE(pages.empty());
    };
    saysNothingToPrint(u"材料集計表"_s,
        [&window] { rova::test::namedChild<QAction>(window, "PrintSetup1").trigger(); });
    saysNothingToPrint(u"発注書"_s,
        [&window] { rova::test::namedChild<QPushButton>(window, "BtPrtHat").click(); });
    window.document().setModified(false);
}

// A line of a ten-digit quantity prints it whole on the default layouts of the material
// totals, the supplier's order and the cost details: shrunk, never as "#".
TEST_F(TotalsPrintingTest, ATenDigitQuantityPrintsWholeOnTheDefaultLayouts)
{
    addSupplier(37, u"山田商店"_s);
    formats::EstimateContent content = twoWorkItems();
    for (const char* quantity : {fld::fMSu, fld::fGSu})
        content.lines[2].set(quantity, u"9999999999"_s);
    content.lines[2].set(fld::fMTan, u"1"_s);
    content.header.set(fld::numbered(fld::fPPat, 3), u"原価明細書"_s);
    editor::EstimateEditor& window = open(content);
    showTotals(window, {});
    const auto printedWhole = [this](const char* report) {
        SCOPED_TRACE(report);
        ASSERT_FALSE(pages.empty());
        bool whole = false;
        for (const DrawnText& drawn : drawnTexts(pages[0])) {
            EXPECT_FALSE(drawn.text.contains(u'#')) << drawn.text.toStdString();
            whole = whole || drawn.text == u"9,999,999,999"_s;
        }
        EXPECT_TRUE(whole) << pages[0].texts().join(u'|').toStdString();
    };
    printFrom(window, "BtnPrt1", u"材料集計表"_s);
    printedWhole("material totals");
    rova::test::namedChild<QComboBox>(window, "CbHat").setCurrentIndex(1);
    printFrom(window, "BtPrtHat", u"発注書"_s);
    printedWhole("purchase order");
    pages.clear();
    onPrintDialog([](EstimatePrintDialog& d) {
        selectSlot(d, u"原価明細書"_s);
        click(d, "BtnPrt");
    });
    main->command(u"MnLstGen"_s)->trigger();
    printedWhole("cost details");
    if (!pages.empty())
        rova::test::screenshotIfAsked(
            print::renderPage(pages[0]), u"cost-details-ten-digit-quantity"_s);
    window.document().setModified(false);
}

// The default layouts of the supplier's order (31 rows a page) and the cost details (35) print
// the sums so far of a page the rows go on from under "次頁へ繰越", as the estimate's do, and
// the total of the last page under "合　　計": 40 lines of 2 × 1,200.
TEST_F(TotalsPrintingTest, TheDefaultOrderAndCostDetailsCarryTheirSumsToTheNextPage)
{
    addSupplier(37, u"山田商店"_s);
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {editor::test::testWorkItem(0)};
    content.lines.clear();
    for (int gyoNo = 1; gyoNo <= 40; ++gyoNo)
        content.lines.push_back(itemLine(0, gyoNo, 1000 + gyoNo, 37));
    content.header.set(fld::numbered(fld::fPPat, 2), u"発注書"_s);
    content.header.set(fld::numbered(fld::fPPat, 3), u"原価明細書"_s);
    editor::EstimateEditor& window = open(content);
    const auto footsSay = [this](const char* report, const QStringList& sums) {
        SCOPED_TRACE(report);
        ASSERT_EQ(pages.size(), 2u);
        const QString carried = u"次頁へ繰越"_s;
        const QString total = u"合　　計"_s;
        EXPECT_TRUE(prints(pages[0], carried));
        EXPECT_FALSE(prints(pages[0], total));
        EXPECT_TRUE(prints(pages[0], sums[0])) << pages[0].texts().join(u'|').toStdString();
        EXPECT_FALSE(prints(pages[1], carried));
        EXPECT_TRUE(prints(pages[1], total));
        EXPECT_TRUE(prints(pages[1], sums[1])) << pages[1].texts().join(u'|').toStdString();
        for (std::size_t p = 0; p < pages.size(); ++p)
            rova::test::screenshotIfAsked(print::renderPage(pages[p]),
                QStringLiteral("%1-carried-page%2").arg(QLatin1String(report)).arg(p + 1));
    };

    showTotals(window, {});
    rova::test::namedChild<QComboBox>(window, "CbHat").setCurrentIndex(1);
    printFrom(window, "BtPrtHat", u"発注書"_s);
    footsSay("purchase-order", {u"¥74,400"_s, u"¥96,000"_s});

    pages.clear();
    onPrintDialog([](EstimatePrintDialog& d) {
        selectSlot(d, u"原価明細書"_s);
        click(d, "BtnPrt");
    });
    main->command(u"MnLstGen"_s)->trigger();
    footsSay("cost-details", {u"84,000"_s, u"96,000"_s});
    window.document().setModified(false);
}
