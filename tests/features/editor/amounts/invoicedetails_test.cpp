// The amount summary 金額表示, the invoice details behind 請求項目 and the carry-over options
// of 請求繰越処理, through the window and the main window's buttons.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "features/editor/amounts/amountsummarydialog.h"
#include "features/editor/amounts/salesandtax.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rova::editor::test {
namespace {

// The figures themselves are the model's; the editor shows an unknown mode as no sales.
TEST(SalesAndTaxTest, EachTaxModeGivesSalesTaxAndTheTaxIncludedAmount)
{
    // Every case shares a 10 per cent rate rounded toward zero, so mode 1 on 10,005 gives 1,000.5,
    // cut to a tax of 1,000 and a tax-included 11,005. Each amount goes through
    // Currency::fromDouble and is unwrapped at once.
    const auto fields = [](int mode, double amount, double taxOfLines, double taxIncluded) {
        model::HeaderTaxFields f;
        f.taxMode = model::TaxMode(mode);
        f.amount = model::Currency::fromDouble(amount).value();
        f.taxOfLines = model::Currency::fromDouble(taxOfLines).value();
        f.taxIncluded = model::Currency::fromDouble(taxIncluded).value();
        f.taxRate = 10;
        f.taxRounding = model::RoundingMode::TowardZero;
        return f;
    };
    // taxIncluded is optional: the mode-0 case expects std::nullopt, with sales and tax both zero,
    // while every other mode yields a value.
    struct Case {
        model::HeaderTaxFields figures;
        double sales;
        double tax;
        std::optional<double> taxIncluded;
    } const cases[] = {
        {fields(1, 10005, 0, 0), 10005, 1000, 11005}, // 1000.5 cut
        {fields(1, 3300, 300, 0), 3000, 300, 3300}, // a tax line from another mode is no sale
        {fields(2, 11000, 1000, 0), 10000, 1000, 11000},
        {fields(3, 0, 0, 11000), 10000, 1000, 11000},
        {fields(0, 10000, 0, 0), 0, 0, std::nullopt},
    };
    // The mode is streamed into each failure message, so a broken row can be told apart from the
    // others.
    for (const Case& c : cases) {
        const SalesAndTax result = salesAndTaxOf(c.figures);
        EXPECT_EQ(result.sales, c.sales) << int(c.figures.taxMode);
        EXPECT_EQ(result.tax, c.tax) << int(c.figures.taxMode);
        EXPECT_EQ(result.taxIncluded, c.taxIncluded) << int(c.figures.taxMode);
    }
}

/// An invoice of 10,000 with the tax computed at 10 per cent (cut), a previous invoice of
/// 5,000 and a typed payment of 5,000.
formats::EstimateContent invoice()
{
    // The header turns the invoice on. The tests below that set fPHyo to "1" get 17 summary rows
    // instead of 21. With a previous invoice of 5,000 and a payment of 5,000, the carry-over comes
    // to 0 and the month's invoice equals the tax-included 11,000.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, QStringLiteral("1"));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, QStringLiteral("2"));
    content.header.set(fld::fPHyo, QStringLiteral("2"));
    content.header.set(fld::fZenSei, 5000.0);
    content.header.set(fld::fNyukin, 5000.0);
    content.header.set(fld::fNyuKu, qint64(1));
    // A single line of quantity 1 at 10,000 makes the estimate amount 10,000. The tax of 1,000 is
    // computed from the header, not from a tax line.
    content.lines = {testLine(0, 1, 5001, "1", "10000")};
    content.workItems = {testWorkItem(0)};
    return content;
}

// Each test keeps its main window in `main`, and the destructor passes it to leaveUnchanged before
// the fixture is torn down.
class InvoiceDetailsTest : public MainWindowTest {
protected:
    ~InvoiceDetailsTest() override
    {
        leaveUnchanged(main.get());
    }

    // A new main window replaces any earlier one. The returned editor belongs to that window, so
    // it stays usable only while `main` is not reset.
    EstimateEditor& open(const formats::EstimateContent& content)
    {
        main = showMain();
        return openSettled(*main, writeEstimate(QStringLiteral("seikyu.qi6"), content));
    }

    /// The rows of 金額表示, opened from the frame's button or, with `window`, from the
    /// editor's 見積書 menu.
    QList<QPair<QString, QString>> summary(
        rova::test::UiScript& ui, EstimateEditor* window = nullptr)
    {
        // The handler has to be registered before the trigger, because the dialog runs while the
        // trigger is still in progress. It copies the rows out and closes the dialog through
        // BtClose.
        QList<QPair<QString, QString>> rows;
        ui.dialogs().on(QStringLiteral("FrmKinH"), [&](QDialog& dialog) {
            rows = static_cast<AmountSummaryDialog&>(dialog).rows();
            rova::test::screenshotIfAsked(dialog, QStringLiteral("amount-summary"));
            dialog.findChild<QPushButton*>(QStringLiteral("BtClose"))->click();
            return dialog.result();
        });
        // aboutToShow is emitted first so the menu updates its items, and only then is K6 checked
        // for being enabled and triggered. Without `window`, the main window's SpKin command opens
        // the same dialog.
        if (window) {
            emit window->findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
            QAction* item = window->findChild<QAction*>(QStringLiteral("K6"));
            EXPECT_TRUE(item->isEnabled());
            item->trigger();
        } else
            main->command(QStringLiteral("SpKin"))->trigger();
        return rows;
    }

    /// 請求項目 on the cover page; `work` acts in the dialog, which is then closed by
    /// `button` (Button2 OK, Button1 ｷｬﾝｾﾙ).
    void invoiceDetails(rova::test::UiScript& ui, EstimateEditor& window,
        const std::function<void(QDialog&)>& work, const char* button)
    {
        // `work` runs while the dialog is open, before the button named by `button` closes it. The
        // dialog's result is what is returned to the dialog script.
        ui.dialogs().on(QStringLiteral("FrSeikyu"), [=](QDialog& dialog) {
            work(dialog);
            rova::test::screenshotIfAsked(dialog, QStringLiteral("invoice-details"));
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        });
        // BtSei lies on the cover page Tbs1, so that page is shown first. If the button is
        // disabled, the ASSERT ends this helper before any click.
        showPage(window, "Tbs1");
        auto* details = window.findChild<QPushButton*>(QStringLiteral("BtSei"));
        ASSERT_TRUE(details->isEnabled());
        details->click();
    }

    static QString shown(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    // The entry is an index into the radio buttons found under RbKubun. In the tests, entry 0
    // clears the typed payment and sets fNyuKu to 0, and entry 1 asks for a typed payment.
    static void choosePaymentMode(QDialog& dialog, int entry)
    {
        QWidget* group = dialog.findChild<QWidget*>(QStringLiteral("RbKubun"));
        group->findChildren<QRadioButton*>().at(entry)->click();
    }

    std::unique_ptr<shell::MainWindow> main;
};

// As an invoice, the summary has 21 rows. The carry-over (row 19) is 5,000 − 5,000 = 0, so the
// invoice amount (row 20) equals the tax-included 11,000.
TEST_F(InvoiceDetailsTest, TheSummaryListsEveryTotalAndAnInvoiceItsBalance)
{
    rova::test::UiScript ui;
    open(invoice());
    const auto rows = summary(ui);
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("見積金額"), QStringLiteral("10,000")));
    EXPECT_EQ(rows[11], qMakePair(QStringLiteral("消費税"), QStringLiteral("1,000")));
    EXPECT_EQ(rows[12], qMakePair(QStringLiteral("税込金額"), QStringLiteral("11,000")));
    EXPECT_EQ(rows[19], qMakePair(QStringLiteral("前月繰越額"), QStringLiteral("0")));
    EXPECT_EQ(rows[20], qMakePair(QStringLiteral("当月請求額"), QStringLiteral("11,000")));
}

// A file may hold a tax line in tax mode 1 (an older file, a copy of an estimate of another
// mode): the computed tax replaces it instead of taxing it again.
TEST_F(InvoiceDetailsTest, TaxComputedOverAnEstimateHoldingATaxLineLeavesTheTaxLineOut)
{
    // Two lines at quantity 2 (2 × 1,000 + 2 × 500 = 3,000) plus the tax line give a stored header
    // amount of 3,300. The summary must still show 3,000 before tax, with a tax of 300, so the tax
    // line is not taxed again.
    rova::test::UiScript ui;
    formats::EstimateContent content = invoice();
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    content.header.set(fld::fPHyo, QStringLiteral("1"));
    formats::Row tax = testLine(0, 3, 91002, "1", "0", 4);
    tax.set(fld::fGSu, QStringLiteral("2"));
    content.lines = {testLine(0, 1, 5001, "2", "1000"), testLine(0, 2, 5002, "2", "500"), tax};
    EstimateEditor& window = open(content);
    ASSERT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 3300);
    const auto rows = summary(ui, &window);
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("見積金額"), QStringLiteral("3,000")));
    EXPECT_EQ(rows[11], qMakePair(QStringLiteral("消費税"), QStringLiteral("300")));
    EXPECT_EQ(rows[12], qMakePair(QStringLiteral("税込金額"), QStringLiteral("3,300")));
}

// With fPHyo set to "1", the four invoice rows are absent, which leaves 17 rows.
TEST_F(InvoiceDetailsTest, AnEstimateThatIsNoInvoiceShowsSeventeenRows)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = invoice();
    content.header.set(fld::fPHyo, QStringLiteral("1"));
    EstimateEditor& window = open(content);
    const auto rows = summary(ui, &window);
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows[4], qMakePair(QStringLiteral("利益率"), QStringLiteral("100%")));
}

// Typing 8,000 as the previous invoice and pressing Return recomputes the dialog: 11,000 + 8,000 −
// 5,000 = 14,000 invoiced, with 8,000 − 5,000 = 3,000 carried over. Cancelling through Button1
// must then leave fZenSei at its stored 5,000.
TEST_F(InvoiceDetailsTest, TheDetailsShowTheInvoiceAmountAndCancelRestoresTheTypedAmounts)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(invoice());
    QString before;
    QString typed;
    invoiceDetails(
        ui, window,
        [&](QDialog& d) {
            before = shown(d, "EdSei") + "/" + shown(d, "EdKuri");
            auto* previous = d.findChild<QLineEdit*>(QStringLiteral("DbZenSei"));
            previous->setText(QStringLiteral("8000"));
            QTest::keyClick(previous, Qt::Key_Return);
            typed = shown(d, "EdSei") + "/" + shown(d, "EdKuri");
        },
        "Button1");
    EXPECT_EQ(before, QStringLiteral("11,000/0"));
    EXPECT_EQ(typed, QStringLiteral("14,000/3,000"));
    EXPECT_EQ(window.document().header().field(fld::fZenSei).asFloat(), 5000);

    // Confirming entry 0 with Button2 writes both the payment and fNyuKu as zero.
    invoiceDetails(
        ui, window, [&](QDialog& d) { choosePaymentMode(d, 0); }, "Button2");
    EXPECT_EQ(window.document().header().field(fld::fNyukin).asFloat(), 0);
    EXPECT_EQ(window.document().header().field(fld::fNyuKu).asInteger(), 0);
}

// The appended line with code 91004 and kind 11 is a payment line. ui.answer pre-answers the
// refusal message, and after it the typed-payment box stays hidden and fNyuKu stays 0.
TEST_F(InvoiceDetailsTest, TypingThePaymentIsRefusedWhileAPaymentLineExists)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = invoice();
    content.header.set(fld::fNyuKu, qint64(0));
    content.lines.push_back(testLine(0, 2, 91004, "0", "0", 11));
    EstimateEditor& window = open(content);
    ui.answer(ui::MsgResult::Ok);
    bool typedBoxShown = true;
    invoiceDetails(
        ui, window,
        [&](QDialog& d) {
            choosePaymentMode(d, 1);
            typedBoxShown = d.findChild<QLineEdit*>(QStringLiteral("DbNyukin"))->isVisibleTo(&d);
        },
        "Button2");
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral(
            "明細に入金行が存在します。入金行を削除した後、入金区分を変更してください。"));
    EXPECT_FALSE(typedBoxShown);
    EXPECT_EQ(window.document().header().field(fld::fNyuKu).asInteger(), 0);
}

// MnKuri is read only after the menu's aboutToShow has updated it. Rejecting FrKuri1 must open no
// window; accepting it with the second option opens a second editor whose caption starts with 繰越1.
TEST_F(InvoiceDetailsTest, CarryOverAsksItsOptionsAndMakesTheNextInvoice)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(invoice());
    QAction* carryOver = window.findChild<QAction*>(QStringLiteral("MnKuri"));
    emit window.findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
    ASSERT_TRUE(carryOver->isEnabled());

    ui.dialogs().reject(QStringLiteral("FrKuri1"));
    carryOver->trigger();
    EXPECT_EQ(main->editorWindows().size(), 1);

    ui.dialogs().on(QStringLiteral("FrKuri1"), [](QDialog& dialog) {
        rova::test::screenshotIfAsked(dialog, QStringLiteral("carry-over-options"));
        dialog.findChildren<QRadioButton*>().at(1)->click();
        dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        return dialog.result();
    });
    carryOver->trigger();
    ASSERT_EQ(main->editorWindows().size(), 2);
    EXPECT_TRUE(
        main->editorWindows().last()->document().caption().startsWith(QStringLiteral("繰越1")));
}

} // namespace
} // namespace rova::editor::test
