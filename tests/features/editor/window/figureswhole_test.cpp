// Every window that shows a figure shows the figures of a large job whole, at its default size
// and in the program's font: a job of about ¥1.5 billion (totals of ten digits, line amounts of
// nine, prices of eight, quantities like 12,345.678) in each tax mode, and a job with figures at
// their fields' widths, which may show "###" but never cut digits. Each window is measured by
// the font's metrics (support/cutfigures.h) and saved as a picture when asked.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/reports/preview/previewwindow.h"
#include "platform/db/table.h"
#include "platform/ui/figurearea.h"
#include "support/cutfigures.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;
using rova::test::figuresNotWhole;
using rova::test::namedChild;
using rova::test::UiScript;

/// An item line of kind 100 with a unit cost.
formats::Row itemLine(
    int kouNo, int gyoNo, int code, const char* quantity, const char* price, const char* cost)
{
    formats::Row line = testLine(kouNo, gyoNo, code, quantity, price);
    line.set(fld::fMGen, QString::fromLatin1(cost));
    line.set(fld::fHinsyu, qint64(100));
    line.set(fld::fTani, QStringLiteral("ｍ"));
    line.set(fld::fKake, 0.25);
    return line;
}

/// A subtotal line over lines `from` to `to` of its work item.
formats::Row subtotalLine(int kouNo, int gyoNo, int from, int to)
{
    formats::Row line = testLine(kouNo, gyoNo, 91001, "0", "0", 5);
    line.set(fld::fMSu, QString::number(from));
    line.set(fld::fGSu, QString::number(to));
    line.set(fld::fMei, QStringLiteral("小計"));
    return line;
}

/// An estimate named `name` whose top level refers to sub-item 1, named `subItem`, in its first
/// line; `lines` follow.
formats::EstimateContent jobWithSubItem(
    const QString& name, const QString& subItem, std::vector<formats::Row> lines)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fKMei, name);
    formats::Row reference = testLine(0, 1, 1, "1", "0");
    reference.set(fld::fMei, subItem);
    content.workItems = {testWorkItem(0), testWorkItem(1)};
    lines.insert(lines.begin(), reference);
    content.lines = std::move(lines);
    return content;
}

/// The top level: a reference to sub-item 1, two items and a subtotal over them; sub-item 1:
/// three items of eight-digit prices.
formats::EstimateContent largeJob()
{
    return jobWithSubItem(QStringLiteral("物流センター新築工事"), QStringLiteral("躯体工事"),
        {itemLine(0, 2, 1001, "12345.678", "8765.4", "7012.3"),
            itemLine(0, 3, 1002, "3", "45678901.2", "36543120.9"), subtotalLine(0, 4, 1, 3),
            itemLine(1, 1, 1003, "5", "98765432.1", "79012345.6"),
            itemLine(1, 2, 1004, "5", "87654321", "70123456.8"),
            itemLine(1, 3, 1005, "4", "76543210.9", "61234568.7")});
}

/// Figures at the widths of their fields: a quantity of eleven digits on the top level, and a
/// price of thirteen in sub-item 1, which its reference line carries; totals of thirteen.
formats::EstimateContent jobAtFieldWidths()
{
    return jobWithSubItem(QStringLiteral("桁の限り"), QStringLiteral("設備一式"),
        {itemLine(0, 2, 1001, "99999999999", "1", "1"), subtotalLine(0, 3, 1, 2),
            itemLine(1, 1, 1002, "1", "1234567890123", "1234567890123")});
}

class FiguresWholeTest : public MainWindowTest {
protected:
    ~FiguresWholeTest() override { leaveUnchanged(main.get()); }

    EstimateEditor& open(const formats::EstimateContent& content)
    {
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("大型.qi6"), content));
        window.parentWidget()->showMaximized();
        QApplication::processEvents();
        return window;
    }

    /// The figures `shown` does not show whole, saved as a picture `name` when asked.
    static std::string notWhole(QWidget& shown, const QString& name, bool allowMarks = false)
    {
        QApplication::processEvents();
        rova::test::screenshotIfAsked(shown, name);
        return figuresNotWhole(shown, allowMarks).join(u", ").toStdString();
    }

    /// Answers the dialog `name` with a check of its figures and ｷｬﾝｾﾙ.
    void checkDialog(UiScript& ui, const char* name, const QString& picture,
        std::function<void(QDialog&)> prepare = {}, bool allowMarks = false)
    {
        ui.dialogs().on(QString::fromLatin1(name), [=](QDialog& dialog) {
            dialog.show();
            if (prepare)
                prepare(dialog);
            EXPECT_EQ(notWhole(dialog, picture, allowMarks), "") << name;
            return int(QDialog::Rejected);
        });
    }

    /// Answers 金額設定 with `amount` typed as the amount to set, a check of its figures and 試算.
    static void checkAmountSetting(UiScript& ui, const char* amount, const QString& picture)
    {
        ui.dialogs().on("FrmKin", [=](QDialog& dialog) {
            dialog.show();
            namedChild<QLineEdit>(dialog, "Edit2").setText(QString::fromLatin1(amount));
            EXPECT_EQ(notWhole(dialog, picture), "");
            namedChild<QPushButton>(dialog, "BtCalc").click();
            return int(QDialog::Rejected);
        });
    }

    /// Types the tax mode into the cover page as the user does; tax mode 3 is answered Yes (the
    /// tax-included prices are computed).
    static void setTaxMode(EstimateEditor& window, UiScript& ui, int mode)
    {
        showPage(window, "Tbs1");
        QLineEdit* box = window.coverPage().box(QStringLiteral("EditSyoSyori"));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        if (mode == 3)
            ui.answer(ui::MsgResult::Yes);
        QTest::keyClicks(box, QString::number(mode));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(FiguresWholeTest, ThePagesOfTheEstimateWindowInEveryTaxMode)
{
    UiScript ui;
    EstimateEditor& window = open(largeJob());
    ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        setTaxMode(window, ui, mode);
        const QString tax = QString::number(mode);
        EXPECT_EQ(notWhole(*main, QStringLiteral("large-cover-") + tax), "");
        showPage(window, "Tbs2");
        window.ShowWorkItem(0);
        EXPECT_EQ(notWhole(*main, QStringLiteral("large-details-") + tax), "");
        window.ShowWorkItem(1);
        EXPECT_EQ(notWhole(*main, QStringLiteral("large-subitem-") + tax), "");
        window.ShowWorkItem(0);
        showPage(window, "Tbs4");
        EXPECT_EQ(notWhole(*main, QStringLiteral("large-materials-") + tax), "");
    }
    namedChild<QPushButton>(window, "BtnHinsyu").click();
    EXPECT_EQ(notWhole(*main, QStringLiteral("large-materials-kinds")), "");
    checkDialog(ui, "FrmChr", QStringLiteral("large-materials-chart"));
    namedChild<QPushButton>(window, "Button1").click();
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmJyou", "FrmChr"}));
}

TEST_F(FiguresWholeTest, TheAmountWindows)
{
    UiScript ui;
    EstimateEditor& window = open(largeJob());
    showPage(window, "Tbs2");
    checkDialog(ui, "FrmKinH", QStringLiteral("large-amount-summary"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K6"));

    checkDialog(ui, "FrSisan", QStringLiteral("large-trial"), [](QDialog& preview) {
        auto& tree = namedChild<QTreeWidget>(preview, "TreeView1");
        EXPECT_EQ(notWhole(preview, QStringLiteral("large-trial-top")), "");
        tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    });
    checkAmountSetting(ui, "1615434231", QStringLiteral("large-amount-setting"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKin"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmKinH", "FrmKin", "FrSisan"}));
}

TEST_F(FiguresWholeTest, TheInvoiceWindows)
{
    UiScript ui;
    formats::EstimateContent content = largeJob();
    content.header.set(fld::fPHyo, QStringLiteral("2"));
    content.header.set(fld::fNyuKu, qint64(1));
    content.header.set(fld::fZenSei, 1234567890.0);
    content.header.set(fld::fNyukin, 987654321.0);
    EstimateEditor& window = open(content);
    showPage(window, "Tbs2");
    EXPECT_EQ(notWhole(*main, QStringLiteral("large-invoice-details")), "");
    checkDialog(ui, "FrmKinH", QStringLiteral("large-invoice-summary"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K6"));
    showPage(window, "Tbs1");
    checkDialog(ui, "FrSeikyu", QStringLiteral("large-invoice"));
    namedChild<QPushButton>(window, "BtSei").click();

    ui.dialogs().on("FrKuri1", [](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(notWhole(dialog, QStringLiteral("large-carry-over")), "");
        namedChild<QPushButton>(dialog, "BtOk").click();
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKuri"));
    ASSERT_EQ(main->editorWindows().size(), 2);
    EstimateEditor& carried = *main->editorWindows().last();
    carried.parentWidget()->showMaximized();
    showPage(carried, "Tbs2");
    EXPECT_EQ(notWhole(*main, QStringLiteral("large-carried-over")), "");
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmKinH", "FrSeikyu", "FrKuri1"}));
}

TEST_F(FiguresWholeTest, TheCalculatorsAndThePriceChange)
{
    UiScript ui;
    EstimateEditor& window = open(largeJob());
    showPage(window, "Tbs2");
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 3}));
    ASSERT_TRUE(selectDetailColumn(window, fld::fMTan));
    const auto typed = [](const char* box, const char* text) {
        return [=](QDialog& dialog) {
            namedChild<QLineEdit>(dialog, box).setText(QString::fromLatin1(text));
        };
    };
    ui.dialogs().on("FrmHani1", [](QDialog& dialog) {
        namedChild<QLineEdit>(dialog, "Edit1").setText(QStringLiteral("1"));
        namedChild<QLineEdit>(dialog, "Edit2").setText(QStringLiteral("3"));
        namedChild<QPushButton>(dialog, "Button1").click();
        return dialog.result();
    });
    checkDialog(ui, "FrmKei1", QStringLiteral("large-range-calculator"), typed("Edit3", "10"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnHaniP"));
    checkDialog(ui, "FrmKei2", QStringLiteral("large-total-calculator"), typed("Edit3", "10"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKei"));
    checkDialog(ui, "FrmRoum1", QStringLiteral("large-labour-calculator"), typed("Edit2", "25000"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnRoum"));
    checkDialog(ui, "FrmKei3", QStringLiteral("large-value-calculator"), typed("Edit2", "1000"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanP"));

    ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
    showPage(window, "Tbs4");
    MaterialTotalsGrid& grid = window.materialTotalsPage().grid();
    grid.setCurrentIndex(grid.model()->index(3, MtName));
    checkDialog(ui, "FrZaiTan1", QStringLiteral("large-price-change"));
    namedChild<QPushButton>(window, "BtnTan1").click();
    EXPECT_EQ(ui.dialogs().shown(),
        (QStringList{
            "FrmHani1", "FrmKei1", "FrmKei2", "FrmRoum1", "FrmKei3", "FrmJyou", "FrZaiTan1"}));
}

TEST_F(FiguresWholeTest, TheItemsManagerTheGuidesAndThePrintPreview)
{
    UiScript ui;
    db::Table& items = dbm->TblHin();
    items.open();
    for (const auto& [code, price] : {std::pair{1002, 45678901.2}, std::pair{1003, 98765432.1}}) {
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fMei).setAsString(QStringLiteral("品名%1").arg(code));
        items.field(fld::fTani).setAsString(QStringLiteral("ｍ"));
        items.field(fld::fTanka).setAsFloat(price);
        items.field(fld::fGenka).setAsFloat(price * 0.8);
        items.field(fld::fTeika).setAsFloat(price * 1.2);
        items.post();
    }
    items.close();
    formats::EstimateContent content = largeJob();
    content.header.set(fld::numbered(fld::fPPat, 1), QStringLiteral("見積書"));
    EstimateEditor& window = open(content);
    showPage(window, "Tbs2");

    checkDialog(ui, "FrmHin", QStringLiteral("large-items-manager"));
    main->command(QStringLiteral("MnHin"))->trigger();
    MaterialGuideWindow& guide = *main->materialGuideWindow();
    guide.show();
    for (const auto view : {MaterialGuideWindow::View::Table, MaterialGuideWindow::View::TwoPane,
             MaterialGuideWindow::View::KindTree}) {
        guide.setView(view);
        guide.ShowItemInGuide(1003);
        EXPECT_EQ(notWhole(guide, QStringLiteral("large-material-guide-%1").arg(int(view))), "");
    }

    ui.dialogs().on("FrmPrv2", [](QDialog& dialog) {
        auto& preview = dynamic_cast<reports::PreviewWindow&>(dialog);
        preview.show();
        for (int page = 1; page <= preview.pageCount(); ++page, preview.nextPage())
            EXPECT_EQ(notWhole(preview, QStringLiteral("large-print-preview-%1").arg(page)), "");
        return int(QDialog::Rejected);
    });
    ui.dialogs().on("FrmPg1", [](QDialog& dialog) {
        dialog.show();
        namedChild<QListWidget>(dialog, "ListBox1").setCurrentRow(0);
        namedChild<QPushButton>(dialog, "BtnPre").click();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnFile", "PrintSetup1"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmHin", "FrmPg1", "FrmPrv2"}));
}

// A job of ten billion yen to the yen: its total of eleven digits shows whole beside the
// captions, in 金額表示, in the material totals and in 金額設定 and its trial.
TEST_F(FiguresWholeTest, AJobOfTenBillionYenShowsWhole)
{
    UiScript ui;
    formats::EstimateContent content = jobWithSubItem(QStringLiteral("百億円の工事"),
        QStringLiteral("一式"), {itemLine(1, 1, 1001, "2", "5000000000", "4000000000")});
    content.header.set(fld::fZSyori, QStringLiteral("2")); // no tax added
    EstimateEditor& window = open(content);
    ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
    for (const char* page : {"Tbs2", "Tbs4"}) {
        showPage(window, page);
        EXPECT_EQ(notWhole(*main, QStringLiteral("ten-billion-") + QLatin1String(page)), "");
    }
    showPage(window, "Tbs2");
    ASSERT_EQ(window.document().header().field(fld::fKin).asFloat(), 10000000000.0);
    checkDialog(ui, "FrmKinH", QStringLiteral("ten-billion-amount-summary"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K6"));
    checkDialog(ui, "FrSisan", QStringLiteral("ten-billion-trial"));
    checkAmountSetting(ui, "9999999999", QStringLiteral("ten-billion-amount-setting"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKin"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmJyou", "FrmKinH", "FrmKin", "FrSisan"}));
}

// Figures past a job of ten billion yen may show "###" in a box or a cell that holds the
// largest figure of the job, never some of their digits.
TEST_F(FiguresWholeTest, FiguresAtTheirFieldsWidthsShowMarksButNoCutDigits)
{
    UiScript ui;
    setSetting(fld::fTanSyo, QStringLiteral("0")); // whole unit prices: the trial's fit their field
    EstimateEditor& window = open(jobAtFieldWidths());
    ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
    for (const char* page : {"Tbs1", "Tbs2", "Tbs4"}) {
        showPage(window, page);
        EXPECT_EQ(notWhole(*main, QStringLiteral("widest-") + QLatin1String(page), true), "");
    }
    showPage(window, "Tbs2");
    checkDialog(ui, "FrmKinH", QStringLiteral("widest-amount-summary"), {}, true);
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K6"));
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 2}));
    ASSERT_TRUE(selectDetailColumn(window, fld::fMTan));
    checkDialog(
        ui, "FrmKei3", QStringLiteral("widest-value-calculator"),
        [](QDialog& dialog) {
            namedChild<QLineEdit>(dialog, "Edit1").setText(QStringLiteral("100103067362"));
            namedChild<QLineEdit>(dialog, "Edit2").setText(QStringLiteral("100"));
        },
        true);
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKinP"));
    checkDialog(
        ui, "FrSisan", QStringLiteral("widest-trial"),
        [](QDialog& preview) {
            auto& tree = namedChild<QTreeWidget>(preview, "TreeView1");
            tree.setCurrentItem(tree.topLevelItem(0)->child(0));
        },
        true);
    ui.dialogs().on("FrmKin", [](QDialog& dialog) {
        namedChild<QLineEdit>(dialog, "Edit2").setText(QStringLiteral("667283945061"));
        namedChild<QPushButton>(dialog, "BtCalc").click();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKin"));
    EXPECT_EQ(
        ui.dialogs().shown(), (QStringList{"FrmJyou", "FrmKinH", "FrmKei3", "FrmKin", "FrSisan"}));
}

// Figures of thirteen digits, past a job of ten billion yen: a work item's total above the
// detail grid keeps a space from its caption (項目計) as the largest total of a job does, and
// 合計×％ shows such a work item's sum whole, before and after the focus moved to its rate.
TEST_F(FiguresWholeTest, AWorkItemOfThirteenDigitsShowsClearOfItsCaptionAndItsSumWhole)
{
    UiScript ui;
    EstimateEditor& window
        = open(jobWithSubItem(QStringLiteral("十三桁"), QStringLiteral("設備一式"),
            {itemLine(0, 2, 1001, "1", "1", "1"),
                itemLine(1, 1, 1002, "1", "9999999999999", "9999999999999")}));
    showPage(window, "Tbs2");
    window.ShowWorkItem(1);
    QApplication::processEvents();
    rova::test::screenshotIfAsked(*main, QStringLiteral("thirteen-digits-header"));
    const auto& caption = namedChild<QLabel>(window, "LTitle1");
    const auto& total = namedChild<QLabel>(window, "LKin");
    ASSERT_EQ(total.text().trimmed(), QStringLiteral("9,999,999,999,999"));
    const int captionEnd = caption.mapTo(main.get(), ui::figureArea(caption).topLeft()).x()
        + caption.fontMetrics().horizontalAdvance(caption.text());
    const int totalStart = total.mapTo(main.get(), ui::figureArea(total).topRight()).x() + 1
        - total.fontMetrics().horizontalAdvance(total.text());
    EXPECT_GE(totalStart - captionEnd, total.fontMetrics().horizontalAdvance(u' '))
        << caption.text().toStdString();
    EXPECT_EQ(notWhole(*main, QStringLiteral("thirteen-digits-header"), true), "");
    EXPECT_TRUE(figuresNotWhole(*main).filter(QStringLiteral("LKin")).isEmpty());

    window.ShowWorkItem(0);
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 2}));
    ASSERT_TRUE(selectDetailColumn(window, fld::fMTan));
    ui.dialogs().on("FrmKei2", [](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(
            namedChild<QLineEdit>(dialog, "Edit1").text(), QStringLiteral("9,999,999,999,999"));
        EXPECT_EQ(notWhole(dialog, QStringLiteral("thirteen-digits-total-calculator")), "");
        auto& percent = namedChild<QLineEdit>(dialog, "Edit3");
        percent.setFocus();
        QTest::keyClicks(&percent, QStringLiteral("10"));
        QTest::keyClick(&percent, Qt::Key_Tab);
        EXPECT_EQ(
            notWhole(dialog, QStringLiteral("thirteen-digits-total-calculator-rate"), true), "");
        EXPECT_EQ(
            namedChild<QLineEdit>(dialog, "Edit1").text(), QStringLiteral("9,999,999,999,999"));
        EXPECT_TRUE(figuresNotWhole(dialog).filter(QStringLiteral("Edit1")).isEmpty());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKei"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmKei2"}));
}

// A top level of fifteen digits, as the editor takes it (80,000 × 9,876,543,202, the sum of the
// money range's top digits): 合計×％ shows its sum whole, as the total above the grid does.
TEST_F(FiguresWholeTest, TheTotalCalculatorShowsASumOfFifteenDigitsWhole)
{
    UiScript ui;
    EstimateEditor& window
        = open(jobWithSubItem(QStringLiteral("十五桁"), QStringLiteral("設備一式"),
            {itemLine(0, 2, 1001, "80000", "9876543202", "9876543202"),
                itemLine(0, 3, 1002, "1", "1", "1"), itemLine(1, 1, 1003, "1", "1", "1")}));
    showPage(window, "Tbs2");
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 3}));
    ASSERT_TRUE(selectDetailColumn(window, fld::fMTan));
    ui.dialogs().on("FrmKei2", [](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(
            namedChild<QLineEdit>(dialog, "Edit1").text(), QStringLiteral("790,123,456,160,001"));
        auto& percent = namedChild<QLineEdit>(dialog, "Edit3");
        QTest::keyClicks(&percent, QStringLiteral("100"));
        EXPECT_EQ(namedChild<QLabel>(dialog, "LKin").text(), QStringLiteral("790,123,456,160,001"));
        EXPECT_EQ(notWhole(dialog, QStringLiteral("fifteen-digits-total-calculator")), "");
        // 5 % of it ends in five hundredths, which 四捨五入 to the price's decimal takes up.
        percent.clear();
        QTest::keyClicks(&percent, QStringLiteral("5"));
        EXPECT_EQ(
            namedChild<QLabel>(dialog, "LKin").text(), QStringLiteral("39,506,172,808,000.1"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKei"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmKei2"}));
}

} // namespace
} // namespace rova::editor::test
