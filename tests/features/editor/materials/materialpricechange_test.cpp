// 単価変更... of the material totals driven as the user does, in tax modes 1 to 3: which lines
// a row's new price and cost reach under both 複合単価の処理 settings, one undo step for the
// whole change, and a change one amount would take beyond the money range refused whole.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "model/engine/linekind.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

formats::Row pricedLine(int gyoNo, int code, const char* quantity, const char* price,
    const char* cost, int kind = model::LineNormal)
{
    formats::Row line = testLine(0, gyoNo, code, quantity, price, kind);
    line.set(fld::fHinsyu, qint64(1101));
    line.set(fld::fMGen, QString::fromLatin1(cost));
    line.set(fld::fMasTan, 1000.0);
    line.set(fld::fMasGen, 700.0);
    return line;
}

class MaterialPriceChangeTest : public MainWindowTest {
protected:
    /// An estimate of tax mode `taxMode` with `lines` on its top level, opened and settled.
    void open(int taxMode, std::vector<formats::Row> lines)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.workItems = {testWorkItem(0)};
        content.lines = std::move(lines);
        window = &openSettled(*main, writeEstimate(u"単価変更%1.qi6"_s.arg(++estimates), content));
    }

    /// Shows the material totals, their conditions set to count compound lines at their master
    /// prices (ﾏｽﾀｰ単価で集計) or at their own.
    void enterPage(bool atMasterPrices)
    {
        ui.dialogs().on(u"FrmJyou"_s, [atMasterPrices](QDialog& d) {
            const auto& group = rova::test::namedChild<QGroupBox>(d, "RadioGroup2");
            for (QRadioButton* choice : group.findChildren<QRadioButton*>())
                if (choice->text() == (atMasterPrices ? u"ﾏｽﾀｰ単価で集計"_s : u"複合単価で集計"_s))
                    choice->click();
            return int(QDialog::Accepted);
        });
        showPage(*window, "Tbs4");
    }

    /// The row of the totals grid for item `code` at the unit price shown as `price`, or -1.
    int rowOf(const QString& code, const QString& price) const
    {
        const MaterialTotalsGrid& grid = window->materialTotalsPage().grid();
        for (int row = 1; row < int(grid.rows().size()); ++row)
            if (grid.cell(row, MtCode) == code && grid.cell(row, MtUnitPrice) == price)
                return row;
        return -1;
    }

    /// 単価変更... on the item row of `code` at the unit price the grid shows as `price`, the
    /// dialog's box `box` retyped with `typed` and OK.
    void changePrice(
        const QString& code, const QString& price, const char* box, const QString& typed)
    {
        MaterialTotalsGrid& grid = window->materialTotalsPage().grid();
        const int row = rowOf(code, price);
        ASSERT_GT(row, 0) << "no row " << code.toStdString() << " at " << price.toStdString();
        grid.setCurrentIndex(grid.model()->index(row, MtName));
        ui.dialogs().on(u"FrZaiTan1"_s, [box, typed](QDialog& d) {
            rova::test::retypeText(d, box, typed);
            return int(QDialog::Accepted);
        });
        rova::test::namedChild<QPushButton>(*window, "BtnTan1").click();
    }

    /// Unit price and cost of line `gyoNo`, "price/cost".
    std::string prices(int gyoNo) const
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        if (!lines.findKey({window->key(), 0, gyoNo}))
            return "<none>";
        return (lines.field(fld::fMTan).asString() + u'/' + lines.field(fld::fMGen).asString())
            .toStdString();
    }

    std::unique_ptr<shell::MainWindow> main = showMain();
    EstimateEditor* window = nullptr;
    int estimates = 0;
    rova::test::UiScript ui;
};

// Item 1001 twice: a normal line at 1,000 (cost 700) and a compound line at its own 1,500
// (cost 1,000), both of master price 1,000 and master cost 700. Counted at master prices they
// make one row of 1,000 / 700, whose new price or cost reaches only the line that holds the
// row's price and cost; counted at their own prices each line is a row of its own.
TEST_F(MaterialPriceChangeTest, ARowsNewPriceReachesTheLinesThatHoldItsPriceAndCost)
{
    const struct {
        bool atMasterPrices;
        const char* rowPrice;
        const char* box;
        const char* typed;
        const char *normal, *compound;
    } cases[] = {
        {true, "1,000", "EdNewTan", "1100", "1100/700", "1500/1000"},
        {true, "1,000", "EdNewGen", "800", "1000/800", "1500/1000"},
        {false, "1,000", "EdNewTan", "1100", "1100/700", "1500/1000"},
        {false, "1,500", "EdNewTan", "1600", "1000/700", "1600/1000"},
        {false, "1,500", "EdNewGen", "800", "1000/700", "1500/800"},
    };
    for (const int taxMode : {1, 2, 3})
        for (const auto& c : cases) {
            const QString step = u"tax mode %1, %2 row %3, %4 %5"_s.arg(taxMode)
                                     .arg(c.atMasterPrices ? u"master"_s : u"own"_s)
                                     .arg(QString::fromUtf8(c.rowPrice))
                                     .arg(QLatin1String(c.box))
                                     .arg(QLatin1String(c.typed));
            SCOPED_TRACE(step.toStdString());
            open(taxMode,
                {pricedLine(1, 1001, "2", "1000", "700"),
                    pricedLine(2, 1001, "1", "1500", "1000", model::LineCompound)});
            enterPage(c.atMasterPrices);
            const EstimateFields before = estimateFields(*dbm, window->key());
            changePrice(
                u"1001"_s, QString::fromUtf8(c.rowPrice), c.box, QString::fromUtf8(c.typed));
            EXPECT_EQ(prices(1), c.normal);
            EXPECT_EQ(prices(2), c.compound);
            expectUndoAndRecalculationExact(*window, *dbm, before, ui, step);
            window->document().setModified(false);
        }
}

// 元に戻す on the totals page gives back the estimate before the price change, and the page
// shows its totals.
TEST_F(MaterialPriceChangeTest, UndoShowsTheTotalsOfTheEstimateItGivesBack)
{
    open(2, {pricedLine(1, 1001, "2", "1000", "700")});
    enterPage(false);
    changePrice(u"1001"_s, u"1,000"_s, "EdNewTan", u"1100"_s);
    EXPECT_GT(rowOf(u"1001"_s, u"1,100"_s), 0);
    ASSERT_TRUE(rova::test::chooseMenuItem(*window, "Edit1", "Undo1"));
    EXPECT_EQ(prices(1), "1000/700");
    EXPECT_GT(rowOf(u"1001"_s, u"1,000"_s), 0);
    EXPECT_EQ(rowOf(u"1001"_s, u"1,100"_s), -1);
    window->document().setModified(false);
}

// Item 1002 at 1,200 on three lines, of quantities 1, 100,000 and 100,000: a new price of
// 9,999,999,999 would give the second an amount beyond the money range, so the change is
// refused as typing that price in the grid is, before any line is written; no undo is left of
// it. After a change to 1,300, one to 5,000,000,000, whose amounts fit but whose sum does not,
// leaves nothing of it either, and 元に戻す still gives back the estimate before the change to
// 1,300.
TEST_F(MaterialPriceChangeTest, AChangeBeyondTheMoneyRangeIsRefusedWhole)
{
    for (const int taxMode : {1, 2, 3}) {
        SCOPED_TRACE(taxMode);
        open(taxMode,
            {pricedLine(1, 1002, "1", "1200", "900"), pricedLine(2, 1002, "100000", "1200", "900"),
                pricedLine(3, 1002, "100000", "1200", "900")});
        enterPage(false);
        const EstimateFields before = estimateFields(*dbm, window->key());
        ui.answer(ui::MsgResult::Ok);
        changePrice(u"1002"_s, u"1,200"_s, "EdNewTan", u"9999999999"_s);
        EXPECT_EQ(ui.messages().back().text.toStdString(),
            "\r\n金額 999,999,999,900,000（見積数 100,000 × 単価 9,999,999,999）は大きすぎます");
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window->key())), "");
        EXPECT_FALSE(shownItem(*window, "Undo1").enabled) << "nothing to undo";

        changePrice(u"1002"_s, u"1,200"_s, "EdNewTan", u"1300"_s);
        const EstimateFields changed = estimateFields(*dbm, window->key());
        ui.answer(ui::MsgResult::Ok);
        changePrice(u"1002"_s, u"1,300"_s, "EdNewTan", u"5000000000"_s);
        EXPECT_TRUE(ui.messages().back().text.endsWith(u"は大きすぎます"_s))
            << ui.messages().back().text.toStdString();
        EXPECT_EQ(fieldDifferences(changed, estimateFields(*dbm, window->key())), "");
        ASSERT_TRUE(rova::test::chooseMenuItem(*window, "Edit1", "Undo1"));
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window->key())), "")
            << "元に戻す gives back the estimate before the change to 1,300";
        window->document().setModified(false);
    }
}

} // namespace
} // namespace rova::editor::test
