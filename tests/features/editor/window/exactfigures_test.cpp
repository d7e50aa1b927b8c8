// The editor's commands that compute a price from other figures, driven as the user does, at
// ten to fifteen digits just beside a half: 単価×％ and 範囲×％ show, and 単価×％, 単価一括変換,
// 雑材率 and 単価文字 write, the exact figure of their rule (support/rationalmoney.h), where a
// double would move the last kept digit.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "platform/db/table.h"
#include "support/cutfigures.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/rationalmoney.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;
using rova::test::namedChild;
using rova::test::RationalMoney;
using rova::test::UiScript;

/// A material line (item kind 100) of work item 0.
formats::Row material(int gyoNo, int code, const char* quantity, const char* price, int rate = 0)
{
    formats::Row line = testLine(0, gyoNo, code, quantity, price);
    line.set(fld::fHinsyu, qint64(100));
    line.set(fld::fRitsu1, qint64(rate));
    return line;
}

/// The shown text of a figure without its thousands separators.
QString plain(QString shown)
{
    return shown.remove(u',');
}

class ExactFiguresTest : public MainWindowTest {
protected:
    EstimateEditor& open(std::vector<formats::Row> lines, int priceRate = 100)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
        content.workItems = {};
        content.lines = std::move(lines);
        content.header.set(fld::fTRitsu, qint64(priceRate));
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("精密%1.qi6").arg(priceRate), content));
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    /// The grid's cursor on line `gyoNo` of the top level, in the price column.
    static void goToPrice(EstimateEditor& window, int gyoNo)
    {
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
        ASSERT_TRUE(selectDetailColumn(window, fld::fMTan));
    }

    static QString price(EstimateEditor& window)
    {
        return window.document().lines().field(fld::fMTan).asString();
    }

    std::unique_ptr<shell::MainWindow> main;
    UiScript ui;
};

// 788,904,159.8 × 87,750 % is 692,263,400,224.5 exactly: whole unit prices take …225.
TEST_F(ExactFiguresTest, PriceTimesPercentShowsAndWritesTheExactFigure)
{
    setSetting(fld::fTanSyo, QStringLiteral("0"));
    EstimateEditor& window = open({material(1, 5001, "1", "788904159.8")});
    goToPrice(window, 1);
    const QString exact
        = (RationalMoney::of("788904159.8") * RationalMoney::whole(87750)).percent().ruled(1, 0);
    QString shown;
    ui.dialogs().on("FrmKei3", [&](QDialog& dialog) {
        dialog.show();
        QTest::keyClicks(&namedChild<QLineEdit>(dialog, "Edit2"), QStringLiteral("87750"));
        shown = namedChild<QLineEdit>(dialog, "Edit3").text();
        rova::test::screenshotIfAsked(dialog, QStringLiteral("exact-value-calculator"));
        QTest::mouseClick(&namedChild<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanP"));
    EXPECT_EQ(plain(shown), exact);
    EXPECT_EQ(price(window), exact);
    window.document().lines().cancel();
    window.document().setModified(false);
}

// A range of ¥333,578,788,920,400 × 99.99 % is …507.96 exactly: one decimal shows …508.
TEST_F(ExactFiguresTest, RangeTimesPercentShowsTheExactFigure)
{
    EstimateEditor& window
        = open({material(1, 5001, "51850", "6433534984"), material(2, 5002, "1", "0")});
    goToPrice(window, 2);
    QString shown;
    ui.dialogs().on("FrmHani1", [&](QDialog& dialog) {
        namedChild<QLineEdit>(dialog, "Edit1").setText(QStringLiteral("1"));
        namedChild<QLineEdit>(dialog, "Edit2").setText(QStringLiteral("1"));
        QTest::mouseClick(&namedChild<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return dialog.result();
    });
    ui.dialogs().on("FrmKei1", [&](QDialog& dialog) {
        dialog.show();
        QTest::keyClicks(&namedChild<QLineEdit>(dialog, "Edit3"), QStringLiteral("99.99"));
        shown = namedChild<QLabel>(dialog, "LKin").text();
        rova::test::screenshotIfAsked(dialog, QStringLiteral("exact-range-calculator"));
        EXPECT_EQ(rova::test::figuresNotWhole(dialog), QStringList()) << "the sum and result whole";
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnHaniP"));
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmHani1", "FrmKei1"}));
    EXPECT_EQ(plain(shown),
        (RationalMoney::of("333578788920400") * RationalMoney::of("99.99")).percent().ruled(1, 1));
    window.document().setModified(false);
}

// 単価一括変換 of 788,904,159.8 by 87,750 %, to whole unit prices.
TEST_F(ExactFiguresTest, BatchPriceConversionWritesTheExactFigure)
{
    setSetting(fld::fTanSyo, QStringLiteral("0"));
    EstimateEditor& window = open({material(1, 5001, "1", "788904159.8")});
    goToPrice(window, 1);
    ui.dialogs().on("FrmTan1", [](QDialog& dialog) {
        for (const auto& [box, text] : {std::pair{"Edit1", "1"}, {"Edit2", "1"}, {"Edit3", "87750"}})
            namedChild<QLineEdit>(dialog, box).setText(QString::fromLatin1(text));
        QTest::mouseClick(&namedChild<QPushButton>(dialog, "Button2"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanHen"));
    goToPrice(window, 1);
    EXPECT_EQ(price(window),
        (RationalMoney::of("788904159.8") * RationalMoney::whole(87750)).percent().ruled(1, 0));
    window.document().setModified(false);
}

// 単価文字 taken back gives the master price of 99,839,938,170 at a price rate of 435 % (…039.5);
// 雑材率 sums three material amounts of thirteen digits at 14, 29 and 7 % exactly.
TEST_F(ExactFiguresTest, MiscMaterialRateAndPriceTextWriteTheExactFigures)
{
    setSetting(fld::fTanSyo, QStringLiteral("0"));
    formats::Row own = material(4, 5004, "1", "0");
    own.set(fld::fMasTan, 99839938170.0);
    EstimateEditor& window = open({material(1, 5001, "1", "7938252884276", 14),
                                      material(2, 5002, "1", "2452976291386", 29),
                                      material(3, 5003, "1", "3820562392456", 7), own},
        435);
    goToPrice(window, 4);
    const auto atRate = [](const char* amount, int rate) {
        return (RationalMoney::of(amount) * RationalMoney::whole(rate)).percent();
    };
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    EXPECT_EQ(price(window), atRate("99839938170", 435).ruled(1, 0));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnZai1"));
    EXPECT_EQ(price(window),
        (atRate("7938252884276", 14) + atRate("2452976291386", 29) + atRate("3820562392456", 7))
            .ruled(1, 0));
    window.document().lines().cancel();
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
