// The range sort and the batch conversions of 範囲処理, chosen through the menu as the user
// does: the order and merging of lines with the ranges that follow, and the conversions of
// prices, quantities and labour factors with their refusals.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

formats::Row itemLine(
    int gyoNo, int code, const char* quantity, const char* price, const char* unit = "個")
{
    formats::Row row = testLine(0, gyoNo, code, quantity, price);
    row.set(fld::fTani, QString::fromUtf8(unit));
    return row;
}

formats::Row subtotal(int gyoNo, int first, int last)
{
    formats::Row row = testLine(0, gyoNo, 91001, "0", "0", 5);
    row.set(fld::fMSu, QString::number(first));
    row.set(fld::fGSu, QString::number(last));
    return row;
}

class RangeSortTest : public MainWindowTest {
protected:
    EstimateEditor& open(std::vector<formats::Row> lines, int rounding = 1, int taxMode = 1)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
        content.workItems = {};
        content.lines = std::move(lines);
        content.header.set(fld::fHasu, qint64(rounding));
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.header.set(fld::fZRitsu, qint64(10));
        content.header.set(fld::fZHasu, QStringLiteral("2")); // the tax truncated
        if (!main)
            main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("ｿｰﾄ%1.qi6").arg(++opened), content));
        showPage(window, "Tbs2");
        if (window.tableInput())
            main->command(QStringLiteral("SpDEdit"))->trigger();
        return window;
    }

    /// Chooses the item `name` of 範囲処理 through the 見積書 menu.
    static void choose(EstimateEditor& window, const char* name)
    {
        EXPECT_TRUE(chooseMenuItem(window, "MnMitumori", name)) << name;
    }

    /// Field `field` of every line of the top level, "number:value".
    QStringList column(const EstimateEditor& window, const char* field) const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window.key(), 0}, {window.key(), 0});
        QStringList values;
        for (table.first(); !table.eof(); table.next())
            values << QStringLiteral("%1:%2")
                          .arg(table.field(fld::fGyoNo).asInteger())
                          .arg(table.field(field).asString());
        return values;
    }

    std::unique_ptr<shell::MainWindow> main;
    int opened = 0;
};

void answerSort(rova::test::UiScript& ui, const char* first, const char* last, bool merge)
{
    ui.dialogs().on("FrmHani1", [first, last](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromLatin1(first));
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::fromLatin1(last));
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    ui.dialogs().on("FrmSort1", [merge](QDialog& dialog) {
        dialog.findChild<QWidget*>(QStringLiteral("CBox1"))->setProperty("checked", merge);
        rova::test::screenshotIfAsked(dialog, QStringLiteral("range-sort"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
}

TEST_F(RangeSortTest, SortMergesEqualLinesAndTheRangesFollow)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open({itemLine(1, 6001, "2", "1200"), itemLine(2, 5001, "1", "100"),
        itemLine(3, 6001, "3", "1200"), itemLine(4, 6001, "1", "1200"), subtotal(5, 1, 4),
        itemLine(6, 5002, "1", "10")});
    // A price typed as "1200.0" is another price text than "1200".
    db::Table& lines = window.document().lines();
    ASSERT_TRUE(lines.findKey({window.key(), 0, 4}));
    lines.edit();
    lines.field(fld::fMTan).setAsString(QStringLiteral("1200.0"));
    lines.post();
    answerSort(ui, "1", "4", true);
    choose(window, "SMnSort1");
    EXPECT_EQ(column(window, fld::fHinCD),
        (QStringList{"1:5001", "2:6001", "3:6001", "4:91001", "5:5002"}));
    EXPECT_EQ(column(window, fld::fMSu), (QStringList{"1:1", "2:5", "3:1", "4:1", "5:1"}));
    EXPECT_EQ(column(window, fld::fGSu), (QStringList{"1:1", "2:5", "3:1", "4:3", "5:1"}));
    EXPECT_EQ(column(window, fld::fKin).at(1), QStringLiteral("2:6000"));
    EXPECT_EQ(column(window, fld::fMTan).at(2), QStringLiteral("3:1200.0")) << "100 ≠ 100.0";
    EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 100 + 6000 + 1200 + 10);
    EXPECT_TRUE(main->documents().undoAvailable());
    window.document().setModified(false);
}

TEST_F(RangeSortTest, LumpSumLinesMergeIntoTheirSummedAmountAndSortWithoutMergeOnlyReorders)
{
    rova::test::UiScript ui;
    EstimateEditor& window
        = open({itemLine(1, 7001, "1", "500", " 式"), itemLine(2, 7001, "1", "500", "式"),
            itemLine(3, 7001, "2", "500", "式"), itemLine(4, 5001, "1", "1")});
    answerSort(ui, "1", "4", false);
    choose(window, "SMnSort1");
    EXPECT_EQ(column(window, fld::fHinCD), (QStringList{"1:5001", "2:7001", "3:7001", "4:7001"}));

    answerSort(ui, "2", "4", true);
    choose(window, "SMnSort1");
    EXPECT_EQ(column(window, fld::fHinCD), (QStringList{"1:5001", "2:7001", "3:7001"}));
    EXPECT_EQ(column(window, fld::fMTan), (QStringList{"1:1", "2:1000", "3:500"}));
    EXPECT_EQ(column(window, fld::fMSu), (QStringList{"1:1", "2:1", "3:2"}))
        << "a line of quantity 2 opens its own group after a 一式 group";
    window.document().setModified(false);
}

// A merged line is posted as a typed one: its amounts are its quantity times its price, its
// prices a settled pair, so that 再計算 afterwards changes nothing. Merging never changes the
// estimate's cost or list-price amount.
TEST_F(RangeSortTest, AMergedLineIsWhatARecalculationMakesOfIt)
{
    const auto priced = [](formats::Row line, double taxIncluded, const char* cost = "0",
                            const char* costQuantity = nullptr, double listPrice = 0) {
        line.set(fld::fSouTan, taxIncluded);
        line.set(fld::fMGen, QString::fromLatin1(cost));
        if (costQuantity)
            line.set(fld::fGSu, QString::fromLatin1(costQuantity));
        line.set(fld::fTeiTan, listPrice);
        return line;
    };
    struct Case {
        const char* what;
        int taxMode;
        std::vector<formats::Row> lines;
        QStringList first; ///< fMTan/fSouTan/fKin/fSouKin of the first line after the sort
    } const cases[] = {
        {"quantities summed: 6 x 40.5, not 2 x 121.5 rounded up", 1,
            {priced(itemLine(1, 6001, "3", "40.5"), 44.5),
                priced(itemLine(2, 6001, "3", "40.5"), 44.5)},
            {"40.5", "44.5", "243", "267"}},
        {"一式 summed in tax mode 1: the net price leads", 1,
            {priced(itemLine(1, 7001, "1", "105", "式"), 115),
                priced(itemLine(2, 7001, "1", "105", "式"), 115)},
            {"210", "231", "210", "231"}},
        {"一式 summed in tax mode 3: the tax-included price leads", 3,
            {priced(itemLine(1, 7001, "1", "105", "式"), 115),
                priced(itemLine(2, 7001, "1", "105", "式"), 115)},
            {"209", "230", "209", "230"}},
        {"一式 whose cost is taken twice: merged by the quantities", 1,
            {priced(itemLine(1, 7001, "1", "500", "式"), 550, "300", "2"),
                priced(itemLine(2, 7001, "1", "500", "式"), 550, "300", "2")},
            {"500", "550", "1000", "1100"}},
        {"other list prices: no merge", 1,
            {priced(itemLine(1, 6001, "2", "1000"), 1100, "600", nullptr, 1500),
                priced(itemLine(2, 6001, "3", "1000"), 1100, "600", nullptr, 2000)},
            {"1000", "1100", "2000", "2200"}},
    };
    rova::test::UiScript ui;
    ui.dialogs().on("FrSai1", [](QDialog&) { return QDialog::Accepted; }); // 再計算's question
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EstimateEditor& window = open(c.lines, 1, c.taxMode);
        const auto header = [&](const char* field) { return headerValue(window.key(), field); };
        const QString cost = header(fld::fGenka);
        const QString listPrice = header(fld::fTeiKin);
        answerSort(ui, "1", "2", true);
        choose(window, "SMnSort1");
        const auto firstLine = [&] {
            QStringList values;
            for (const char* field : {fld::fMTan, fld::fSouTan, fld::fKin, fld::fSouKin})
                values << column(window, field).value(0).section(u':', 1);
            return values << header(fld::fKin);
        };
        const QStringList sorted = firstLine();
        EXPECT_EQ(sorted.mid(0, 4), c.first);
        EXPECT_EQ(header(fld::fGenka), cost);
        EXPECT_EQ(header(fld::fTeiKin), listPrice);
        choose(window, "K11");
        EXPECT_EQ(firstLine(), sorted) << "再計算 moved the merged line";
        window.document().setModified(false);
    }
}

// Two 一式 lines of 5,000,000,000,000 (each fits its thirteen-character price) would merge into
// a price of fourteen digits: the sort is refused as a value beyond the range, nothing moved
// (the price was cut to 1,000,000,000,000 and the estimate lost 9,000,000,000,000).
TEST_F(RangeSortTest, AMergedPriceItsFieldCannotHoldRefusesTheSort)
{
    rova::test::UiScript ui;
    const char* price = "5000000000000";
    EstimateEditor& window = open({itemLine(1, 7001, "1", price, "式"),
        itemLine(2, 7001, "1", price, "式"), itemLine(3, 5001, "1", "1")});
    const QString before = headerValue(window.key(), fld::fKin);
    answerSort(ui, "1", "3", true);
    ui.answer(ui::MsgResult::Ok);
    choose(window, "SMnSort1");
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n単価 10,000,000,000,000 は大きすぎます"));
    EXPECT_EQ(
        column(window, fld::fMTan), (QStringList{"1:5000000000000", "2:5000000000000", "3:1"}));
    EXPECT_EQ(headerValue(window.key(), fld::fKin), before);
    window.document().setModified(false);
}

// ---- batch conversions ----

struct Conversion {
    const char* item;
    const char* form;
    int rounding; ///< the estimate's fHasu
    const char* rate;
    const char* digits;
    int choice; ///< Combo1, or Combo2 for the labour factor
    const char* field;
    QStringList expected;
};

TEST_F(RangeSortTest, ConversionsChangeTheItemLinesOfTheRange)
{
    auto factorLine = [](int gyoNo, double factor) {
        formats::Row row = itemLine(gyoNo, 5000 + gyoNo, "1", "12345");
        row.set(fld::fKake, factor);
        return row;
    };
    const Conversion cases[] = {
        {"MnTanHen", "FrmTan1", 1, "100", "2", 0, fld::fMTan, {"1:12300", "2:0"}},
        {"MnTanHen", "FrmTan1", 3, "100", "2", 0, fld::fMTan, {"1:12400", "2:0"}},
        {"MnSuHen", "FrmTan2", 1, "150", "", 0, fld::fMSu, {"1:1.5", "2:1.5"}},
        {"MnKakeHen", "FrmTan4", 1, "100", "", 0, fld::fKake, {"1:0.063", "2:0.063"}},
        {"MnKakeHen", "FrmTan4", 1, "100", "", 1, fld::fKake, {"1:0.062", "2:0.062"}},
        {"MnKakeHen", "FrmTan4", 1, "100", "", 2, fld::fKake, {"1:0.063", "2:0.063"}},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.rate + " " + c.digits);
        rova::test::UiScript ui;
        formats::Row second = factorLine(2, 0.0625);
        second.set(fld::fMTan, QStringLiteral("0"));
        EstimateEditor& window
            = open({factorLine(1, 0.0625), second, subtotal(3, 1, 2)}, c.rounding);
        ui.dialogs().on(QString::fromLatin1(c.form), [&c](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))
                ->setText(QString::fromLatin1(c.rate));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit4"))
                ->setText(QString::fromLatin1(c.digits));
            const char* choice = QByteArray(c.form) == "FrmTan4" ? "Combo2" : "Combo1";
            dialog.findChild<QComboBox*>(QString::fromLatin1(choice))->setCurrentIndex(c.choice);
            rova::test::screenshotIfAsked(dialog, QString::fromLatin1(c.form).toLower());
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return dialog.result();
        });
        choose(window, c.item);
        EXPECT_EQ(column(window, c.field).mid(0, 2), c.expected) << "the subtotal stays";
        window.document().setModified(false);
    }
}

// A quantity times the rate is rounded once, from the exact product: 0.049 at 1 % is 0.00049,
// which keeps 0 at three decimals (it went to 0.0005 first, then 0.001); 0.05 is 0.0005, 0.001.
TEST_F(RangeSortTest, AQuantityTimesTheRateIsRoundedOnce)
{
    rova::test::UiScript ui;
    EstimateEditor& window
        = open({itemLine(1, 5001, "0.049", "1000000"), itemLine(2, 5002, "0.05", "1000000")});
    ui.dialogs().on("FrmTan2", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("1"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        return dialog.result();
    });
    choose(window, "MnSuHen");
    EXPECT_EQ(column(window, fld::fMSu), (QStringList{"1:0", "2:0.001"}));
    EXPECT_EQ(column(window, fld::fKin), (QStringList{"1:0", "2:1000"}));
    window.document().setModified(false);
}

TEST_F(RangeSortTest, ConversionsRefuseWrongInputsAndStayOpen)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open({itemLine(1, 5001, "1", "100"), itemLine(2, 5002, "1", "200")});
    struct Refusal {
        const char* first;
        const char* last;
        const char* rate;
        const char* digits;
        const char* message;
    };
    const Refusal refusals[] = {
        {"2", "1", "100", "", "\r\n行範囲指定の誤り"},
        {"0", "2", "100", "", "\r\n行範囲指定の誤り"},
        {"1", "2", "12.5", "", "\r\n'12.5' は整数ではありません"},
        {"1", "2", "100", "7", "\r\n端数処理桁は 0 から 6 の範囲が許されます"},
    };
    ui.dialogs().on("FrmTan1", [&](QDialog& dialog) {
        for (const Refusal& r : refusals) {
            const std::size_t shown = ui.messages().size();
            ui.answer(ui::MsgResult::Ok);
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))
                ->setText(QString::fromLatin1(r.first));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))
                ->setText(QString::fromLatin1(r.last));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))
                ->setText(QString::fromLatin1(r.rate));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit4"))
                ->setText(QString::fromLatin1(r.digits));
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            EXPECT_EQ(ui.messages().size(), shown + 1);
            EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(r.message));
        }
        return int(QDialog::Rejected);
    });
    choose(window, "MnTanHen");
    ui.answer(ui::MsgResult::Ok);
    ui.dialogs().on("FrmTan2", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("4"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        return dialog.result();
    });
    choose(window, "MnSuHen");
    EXPECT_EQ(ui.messages().back().text,
        QStringLiteral("\r\n小数点以下桁は 0 から 3 の範囲が許されます"));
    EXPECT_EQ(column(window, fld::fMTan), (QStringList{"1:100", "2:200"}));
    EXPECT_FALSE(main->documents().undoAvailable());
}

TEST_F(RangeSortTest, QuantityConversionsReadTheChosenQuantityAndCompoundValuesMakeCompoundLines)
{
    {
        db::Table& kinds = dbm->TblHsy();
        kinds.open();
        kinds.append();
        kinds.field(fld::fCD).setAsInteger(500);
        kinds.field(fld::fFTanCD).setAsInteger(7);
        kinds.post();
        kinds.close();
        db::Table& compound = dbm->TblFuk();
        compound.open();
        compound.append();
        compound.field(fld::fCD).setAsInteger(7);
        compound.field(fld::fSiki1).setAsString(QStringLiteral("B*2"));
        compound.post();
        compound.close();
    }
    rova::test::UiScript ui;
    formats::Row line = itemLine(1, 5060, "2", "100");
    line.set(fld::fGSu, QStringLiteral("3"));
    line.set(fld::fHinsyu, qint64(500));
    line.set(fld::fMasGen, 40.0);
    EstimateEditor& window = open({line, itemLine(2, 5002, "1", "10")});
    const auto convert = [&](const char* item, const char* form, int choice) {
        ui.dialogs().on(QString::fromLatin1(form), [choice](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(choice);
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("1"));
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return dialog.result();
        });
        choose(window, item);
    };
    convert("MnMSuHen", "FrmTan3", 1);
    EXPECT_EQ(column(window, fld::fMSu), (QStringList{"1:3", "2:1"})) << "見積数 from 原価数";
    convert("MnGSuHen", "FrmTan3", 1);
    EXPECT_EQ(column(window, fld::fGSu), (QStringList{"1:3", "2:1"}));
    convert("MnTanHen", "FrmTan1", 3);
    EXPECT_EQ(column(window, fld::fMTan), (QStringList{"1:80", "2:10"}));
    EXPECT_EQ(column(window, fld::fGyoKu), (QStringList{"1:1", "2:0"}));
    EXPECT_EQ(column(window, fld::fKin).at(0), QStringLiteral("1:240"));
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
