// 見積明細ﾃｷｽﾄ入力 run from the editor's menu and 元に戻す after it: an import the dialog
// refuses (a field it cannot read, an amount beyond the money range) changes nothing, so the
// undo of the change before it stays, giving back exactly the estimate before that change; an
// import that goes in is what 元に戻す takes back, its numbers kept at the decimals their
// fields keep.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/demoestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;
using rova::test::namedChild;

class LineImportUndoTest : public MainWindowTest {
protected:
    /// The demo estimate in tax mode `taxMode` with the quantity of 仮設工事's third line 0,
    /// opened; 仮設工事 (work item 1, four lines) shown.
    EstimateEditor& open(int taxMode = 2)
    {
        main = showMain();
        formats::EstimateContent content = formats::demoEstimate();
        content.header.set(fld::fZSyori, QString::number(taxMode));
        for (formats::Row& row : content.lines)
            if (std::get<qint64>(row.value(fld::fKouNo)) == 1
                && std::get<qint64>(row.value(fld::fGyoNo)) == 3)
                row.set(fld::fMSu, QStringLiteral("0"));
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("取込.qi6"), content));
        showPage(window, "Tbs2");
        window.ShowWorkItem(1);
        return window;
    }

    /// The number of 仮設工事's lines.
    int linesOf(const EstimateEditor& window) const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window.key(), 1}, {window.key(), 1});
        return table.recordCount();
    }

    /// 数量0の明細行を削除 with its dialog's choices as they stand.
    static void deleteZeroLines(EstimateEditor& window, rova::test::UiScript& ui)
    {
        ui.dialogs().on("FrDelMei", [](QDialog& dialog) {
            namedChild<QPushButton>(dialog, "BtOk").click();
            return dialog.result();
        });
        EXPECT_TRUE(chooseMenuItem(window, "Edit1", "M1"));
    }

    /// 見積明細ﾃｷｽﾄ入力 of `csv` with the names in field 1, the quantities in field 2, the unit
    /// prices in field 3 and the tax-included prices in field 4; the dialog is left with
    /// キャンセル when 入力 did not end it.
    void importLines(EstimateEditor& window, rova::test::UiScript& ui, const QString& csv)
    {
        const QString file = QDir(estimatesFolder()).filePath(QStringLiteral("lines.csv"));
        rova::test::writeFile(file, text::toCp932(csv));
        ui.dialogs().answerFile(QStringLiteral("OpenDialog"), file);
        ui.dialogs().on("FrInpMei", [](QDialog& dialog) {
            auto& grid = namedChild<ui::StringGrid>(dialog, "StrGrd1");
            grid.setCells(1, 4, QStringLiteral("1")); // 名称
            grid.setCells(1, 5, QStringLiteral("2")); // 見積数
            grid.setCells(1, 9, QStringLiteral("3")); // 単価
            grid.setCells(1, 19, QStringLiteral("4")); // 税込単価
            namedChild<QLineEdit>(dialog, "eHinCD").setText(QStringLiteral("1001"));
            namedChild<QLineEdit>(dialog, "eHinsyu").setText(QStringLiteral("100"));
            namedChild<QPushButton>(dialog, "BtOK").click();
            if (dialog.result() != QDialog::Accepted)
                namedChild<QPushButton>(dialog, "BtCancel").click();
            return dialog.result();
        });
        EXPECT_TRUE(chooseMenuItem(window, "MnFile", "MnInpMei"));
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(LineImportUndoTest, ARefusedImportKeepsTheUndoOfTheChangeBeforeIt)
{
    EstimateEditor& window = open();
    ASSERT_EQ(linesOf(window), 4);
    const EstimateFields before = estimateFields(*dbm, window.key());
    rova::test::UiScript ui;
    deleteZeroLines(window, ui);
    ASSERT_EQ(linesOf(window), 3);
    ui.answer(ui::MsgResult::Ok);
    importLines(window, ui, QStringLiteral("鋼管,2\r\n弁,abc\r\n"));
    EXPECT_EQ(ui.messages().back().text,
        QStringLiteral("\r\n2 行目 2 列目: 'abc' は項目 '見積数' の数値として読めません"));
    EXPECT_EQ(linesOf(window), 3) << "nothing imported";
    EXPECT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
    EXPECT_EQ(linesOf(window), 4) << "the deleted line is back";
    EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "")
        << "exactly as before";
    window.document().setModified(false);
}

// The same after an import refused for its amounts, before anything changed: a line whose
// quantity times its unit price or tax-included price is beyond the money range is named with
// the exact product; lines whose amounts fit but whose sum does not are refused as well.
TEST_F(LineImportUndoTest, AnImportRefusedForItsAmountsKeepsTheUndoOfTheChangeBeforeIt)
{
    const QString product = QStringLiteral(
        "\r\n2 行目: 金額 999,999,999,980,000,000,000.1（見積数 99,999,999,999 × %1 "
        "9,999,999,999.9）は大きすぎます");
    const struct {
        int taxMode;
        const char* csv;
        QString message; ///< empty: a sum that names no line
    } cases[] = {
        {1, "鋼管,2,100\r\n弁,99999999999,9999999999.9\r\n", product.arg(QStringLiteral("単価"))},
        {2, "鋼管,2,100\r\n弁,99999999999,9999999999.9\r\n", product.arg(QStringLiteral("単価"))},
        {3, "鋼管,2,,110\r\n弁,99999999999,,9999999999.9\r\n",
            product.arg(QStringLiteral("税込単価"))},
        {3, "鋼管,100000,5000000000\r\n弁,100000,5000000000\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        EstimateEditor& window = open(c.taxMode);
        const EstimateFields before = estimateFields(*dbm, window.key());
        rova::test::UiScript ui;
        deleteZeroLines(window, ui);
        ASSERT_EQ(linesOf(window), 3);
        const EstimateFields deleted = estimateFields(*dbm, window.key());
        ui.answer(ui::MsgResult::Ok);
        importLines(window, ui, QString::fromUtf8(c.csv));
        const QString said = ui.messages().back().text;
        if (c.message.isEmpty())
            EXPECT_TRUE(said.startsWith(QStringLiteral("\r\n金額 "))
                && said.endsWith(QStringLiteral(" は大きすぎます")))
                << said.toStdString();
        else
            EXPECT_EQ(said.toStdString(), c.message.toStdString());
        EXPECT_EQ(fieldDifferences(deleted, estimateFields(*dbm, window.key())), "")
            << "nothing imported";
        EXPECT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "")
            << "the deleted line is back";
        window.document().setModified(false);
    }
}

// Each number is stored at the decimals its field keeps, so that the line shows what its
// amounts are computed from: a quantity the three the grid shows, rounded half away from zero
// as a typed one is (0.00001 is 0 and its amount 0, 0.0005 is 0.001 and its amount 1,000), a
// price the four of money, as every amount reads it (1.23456 is 1.2346, a tax-included price of
// 1.00005 is 1, an exact half to the even neighbour).
TEST_F(LineImportUndoTest, ImportedNumbersKeepTheDecimalsTheirFieldsKeep)
{
    const struct {
        int gyoNo;
        const char *quantity, *price, *amount;
    } expected[]
        = {{5, "0", "1000000", "0"}, {6, "0.001", "1000000", "1000"}, {7, "2", "1.2346", "2"}};
    for (const int taxMode : {1, 2, 3}) {
        SCOPED_TRACE(taxMode);
        EstimateEditor& window = open(taxMode);
        const EstimateFields before = estimateFields(*dbm, window.key());
        rova::test::UiScript ui;
        importLines(window, ui,
            QStringLiteral("鋼管,0.00001,1000000\r\n弁,0.0005,1000000\r\n継手,2,1.23456\r\n"
                           "ﾊﾞﾙﾌﾞ,3,,1.00005\r\n"));
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        for (const auto& e : expected) {
            ASSERT_TRUE(lines.findKey({window.key(), 1, e.gyoNo})) << e.gyoNo;
            EXPECT_EQ(lines.field(fld::fMSu).asString().toStdString(), e.quantity) << e.gyoNo;
            EXPECT_EQ(lines.field(fld::fMTan).asString().toStdString(), e.price) << e.gyoNo;
            EXPECT_EQ(lines.field(fld::fKin).asString().toStdString(), e.amount) << e.gyoNo;
        }
        ASSERT_TRUE(lines.findKey({window.key(), 1, 8}));
        EXPECT_EQ(lines.field(fld::fSouTan).asFloat(), 1.0);
        expectUndoAndRecalculationExact(window, *dbm, before, ui, QStringLiteral("import"));
        window.document().setModified(false);
    }
}

TEST_F(LineImportUndoTest, UndoTakesBackAnImport)
{
    EstimateEditor& window = open();
    rova::test::UiScript ui;
    importLines(window, ui, QStringLiteral("鋼管,2\r\n弁,3\r\n"));
    ASSERT_EQ(linesOf(window), 6);
    EXPECT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
    EXPECT_EQ(linesOf(window), 4);
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
