// The editor's own paths keep the totals the engine keeps: the settings dialog's OK reaches the
// open estimate, a reference line carries by the engine's one rule whichever path the user took
// (typed quantity, a post below it, 再計算), amounts beyond the money range are refused with
// the old values kept, and any sequence of such edits keeps the header equal to a whole
// recalculation with the consistency check passing.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"
#include "../freshengine.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/worktablestore.h"
#include "model/engine/decimaltext.h"
#include "model/engine/engineservices.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"
#include "model/engine/treeediting.h"
#include "model/engine/wholeestimate.h"
#include "model/moneyoutofrange.h"
#include "model/schema/tablenames.h"
#include "platform/ui/guarded.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

using P = model::TotalsVector;

/// Work item 0: an item line of 300 (line 1), a reference of quantity 1.5 to sub-item 12
/// (line 2) and an item line of 100 (line 3). Sub-item 12: its title line, an item line of
/// 2 x 1665 = 3330 (cost quantity 1) with labour factor 0.12345, a tax line over it (10 %: 333) and
/// a payment of 333. The header's tax rounding rounds half away from zero.
formats::EstimateContent carryEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    content.header.set(fld::fZRitsu, qint64(10));
    content.lines = {testLine(0, 1, 5001, "1", "300"), testLine(0, 2, 12, "1.5", "0"),
        testLine(0, 3, 5002, "1", "100"), testLine(12, 1, 91000, "0", "0", 8),
        testLine(12, 2, 6001, "2", "1665"), testLine(12, 3, 91002, "2", "2", 4),
        testLine(12, 4, 91004, "0", "0", 11)};
    content.lines[0].set(fld::fHinsyu, qint64(9900));
    content.lines[4].set(fld::fKake, 0.12345);
    content.lines[4].set(fld::fGSu, QStringLiteral("1"));
    content.lines[6].set(fld::fKin, QStringLiteral("333"));
    content.view = {false, 1};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

/// Work item 0: an item line of 300 (line 1) and two lines referring to sub-item 12, of
/// quantities 1 and 2 (lines 2 and 3). Sub-item 12: one item line of 2 x 1665.
formats::EstimateContent sharedSubItemEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines = {testLine(0, 1, 5001, "1", "300"), testLine(0, 2, 12, "1", "0"),
        testLine(0, 3, 12, "2", "0"), testLine(12, 1, 6001, "2", "1665")};
    content.view = {false, 1};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

class EditorTotalsTest : public MainWindowTest {
protected:
    ~EditorTotalsTest() override
    {
        if (main)
            for (EstimateEditor* window : main->editorWindows())
                window->document().setModified(false);
    }


    EstimateEditor& open(const formats::EstimateContent& content)
    {
        main = showMain();
        return openSettled(*main, writeEstimate(QStringLiteral("totals.qi6"), content));
    }

    /// A second estimate opened beside the first (the first is then no longer active).
    EstimateEditor& openAnother(const formats::EstimateContent& content)
    {
        return openSettled(*main, writeEstimate(QStringLiteral("other.qi6"), content));
    }

    /// Changes a stored field of the work tables behind the editor's back, as a file written
    /// by an earlier version brings it: `key` is the row's key in table `table`.
    void storeField(const char* table, const db::KeyValues& key, const char* field,
        const std::function<QString(const QString&)>& change)
    {
        db::Table rows(dbm->workSession());
        documents::OpenWorkTable(rows, table);
        ASSERT_TRUE(rows.findKey(key)) << table;
        rows.edit();
        db::Field& f = rows.field(QString::fromLatin1(field));
        f.setAsString(change(f.asString()));
        rows.post();
    }

    /// 初期設定 through the main window's command: `choose` sets the dialog's controls, then OK.
    void changeSettings(rova::test::UiScript& ui, const std::function<void(QDialog&)>& choose)
    {
        ui.dialogs().on(QStringLiteral("TFrmDrv"), [choose](QDialog& dialog) {
            choose(dialog);
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return dialog.result();
        });
        main->command(QStringLiteral("Minit1"))->trigger();
    }

    int inconsistentWorkItem(EstimateEditor& window)
    {
        return test::inconsistentWorkItem(*dbm, window.key());
    }

    double header(EstimateEditor& window, const char* field)
    {
        return headerValue(window.key(), field).toDouble();
    }

    QString lineValue(EstimateEditor& window, int kouNo, int gyoNo, const char* field)
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        EXPECT_TRUE(lines.findKey({window.key(), kouNo, gyoNo})) << kouNo << ":" << gyoNo;
        return lines.field(QString::fromLatin1(field)).asString();
    }

    /// Line `gyoNo` of work item `kouNo` becomes the window's current line, as a click on it
    /// after choosing the work item in the tree does.
    static void goToLine(EstimateEditor& window, int kouNo, int gyoNo)
    {
        window.ShowWorkItem(kouNo);
        showPage(window, "Tbs2");
        ASSERT_TRUE(window.document().lines().findKey({window.key(), kouNo, gyoNo}));
    }

    MirrorsRestored mirrors;
    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(EditorTotalsTest, TheSettingsDialogsOkReachesTheOpenEstimate)
{
    struct Case {
        const char* name;
        std::function<void(QDialog&)> choose;
        std::function<void(EstimateEditor&)> edit;
        int kouNo, gyoNo;
        const char* field;
        const char* expected;
    };
    auto click = [](const char* button) {
        return [button](QDialog& d) {
            d.findChild<QRadioButton*>(QString::fromLatin1(button))->click();
        };
    };
    const Case cases[] = {
        {"金額端数処理 切り上げ: 2.5 x 1234.5", click("rKinHa2"),
            [](EstimateEditor& w) {
                w.ShowWorkItem(12);
                enterLine(w, 2, fld::fMTan, QStringLiteral("1234.5"));
                enterLine(w, 2, fld::fMSu, QStringLiteral("2.5"));
            },
            12, 2, fld::fKin, "3087"},
        {"原価計算設定 見積数量×原価", click("rGSyori1"),
            [](EstimateEditor& w) {
                w.ShowWorkItem(12);
                enterLine(w, 2, fld::fMGen, QStringLiteral("100"));
            },
            12, 2, fld::fGen, "200"},
        {"経費の分類: code 5001 is labour",
            [](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("DbBunS1"))->setText(QStringLiteral("5001"));
                d.findChild<QLineEdit*>(QStringLiteral("DbBunE1"))->setText(QStringLiteral("5001"));
            },
            [](EstimateEditor& w) {
                w.ShowWorkItem(0);
                enterLine(w, 1, fld::fMSu, QStringLiteral("2"));
            },
            0, 1, fld::fRoumu, "600"},
        {"単価 小数点以下桁数 0: 1665 typed gives 1665 x 1.1 = 1831.5 as 1832",
            [](QDialog& d) {
                d.findChild<QComboBox*>(QStringLiteral("cTanSyo"))->setCurrentIndex(0);
            },
            [](EstimateEditor& w) {
                w.ShowWorkItem(12);
                enterLine(w, 2, fld::fMTan, QStringLiteral("1665"));
            },
            12, 2, fld::fSouTan, "1832"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rova::test::UiScript ui;
        EstimateEditor& first = open(carryEstimate());
        EstimateEditor& second = openAnother(carryEstimate());
        changeSettings(ui, c.choose);
        EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("TFrmDrv")});
        // Every open estimate follows, the one behind as well as the active one.
        for (EstimateEditor* window : {&first, &second}) {
            c.edit(*window);
            EXPECT_EQ(lineValue(*window, c.kouNo, c.gyoNo, c.field).toDouble(),
                QString::fromLatin1(c.expected).toDouble());
            EXPECT_EQ(inconsistentWorkItem(*window), -1);
            window->document().setModified(false);
        }
        EXPECT_TRUE(ui.messages().empty());
        main.reset();
    }
}

// A setting the figures are computed with settles every open estimate at OK, as 再計算 does:
// no line keeps what the old settings made of it until it is edited, the estimate is marked
// changed, and the active estimate, settled last, offers the settling as one undo step. A
// setting no figure depends on changes no estimate.
TEST_F(EditorTotalsTest, TheSettingsDialogsOkSettlesEveryOpenEstimate)
{
    formats::EstimateContent content = carryEstimate();
    content.lines[4].set(fld::fMSu, QStringLiteral("2.5"));
    content.lines[4].set(fld::fMTan, QStringLiteral("1234.5"));
    const struct {
        const char* button;
        const char* amount; ///< line 12:2 after OK
    } cases[] = {{"rYusen1", "3086"}, {"rKinHa2", "3087"}}; // 品名優先; 切り上げ
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        rova::test::UiScript ui;
        EstimateEditor& behind = open(content);
        EstimateEditor& active = openAnother(content);
        for (EstimateEditor* window : {&behind, &active}) {
            ASSERT_EQ(lineValue(*window, 12, 2, fld::fKin), QStringLiteral("3086")); // 3086.25
            window->document().setModified(false);
        }
        active.document().forgetUndoSnapshot();
        const EstimateFields before = estimateFields(*dbm, active.key());
        changeSettings(ui, [&](QDialog& dialog) {
            QTest::mouseClick(
                dialog.findChild<QRadioButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        });
        const bool settled = QLatin1String(c.amount) != QLatin1String("3086");
        for (EstimateEditor* window : {&behind, &active}) {
            EXPECT_EQ(lineValue(*window, 12, 2, fld::fKin), QString::fromLatin1(c.amount));
            EXPECT_EQ(window->document().isModified(), settled);
        }
        EXPECT_EQ(active.document().undoAvailable(), settled);
        if (settled)
            expectUndoAndRecalculationExact(active, *dbm, before, ui, QStringLiteral("初期設定"));
        EXPECT_TRUE(ui.messages().empty());
        main.reset();
    }
}

// The settling at OK marks only an estimate whose figures it changed: a new estimate nothing
// was typed into (無題1) and one of lines, a sub-item and a tax line in whole yen close without
// asking to save, beside one the new rounding changed.
TEST_F(EditorTotalsTest, TheSettingsDialogsOkLeavesAnEstimateItDidNotChangeUnchanged)
{
    formats::EstimateContent content = carryEstimate();
    content.lines[4].set(fld::fMSu, QStringLiteral("2.5"));
    content.lines[4].set(fld::fMTan, QStringLiteral("1234.5"));
    formats::EstimateContent whole = carryEstimate();
    whole.lines[1].set(fld::fMSu, QStringLiteral("2"));
    whole.lines[4].set(fld::fMTan, QStringLiteral("1500"));
    rova::test::UiScript ui;
    EstimateEditor& changed = open(content);
    changed.document().setModified(false);
    EstimateEditor& unchanged = openAnother(whole);
    unchanged.document().setModified(false);
    const EstimateFields wholeBefore = estimateFields(*dbm, unchanged.key());
    main->NewEstimate();
    EstimateEditor& untitled = *main->editorWindows().last();
    ASSERT_EQ(untitled.document().caption(), QStringLiteral("無題1"));
    ASSERT_FALSE(untitled.document().isModified());
    const EstimateFields before = estimateFields(*dbm, untitled.key());
    changeSettings(ui, [](QDialog& dialog) {
        QTest::mouseClick(
            dialog.findChild<QRadioButton*>(QStringLiteral("rKinHa2")), Qt::LeftButton);
    });
    EXPECT_EQ(lineValue(changed, 12, 2, fld::fKin), QStringLiteral("3087"));
    EXPECT_TRUE(changed.document().isModified());
    const EstimateFields after = estimateFields(*dbm, untitled.key());
    EXPECT_TRUE(after == before) << fieldDifferences(before, after);
    EXPECT_FALSE(untitled.document().isModified());
    const EstimateFields wholeAfter = estimateFields(*dbm, unchanged.key());
    EXPECT_TRUE(wholeAfter == wholeBefore) << fieldDifferences(wholeBefore, wholeAfter);
    EXPECT_FALSE(unchanged.document().isModified());
    EXPECT_TRUE(ui.messages().empty());
}

// Reference quantity 1.5 on a sub-item with tax 333 and payments 333, amount rounding 2
// (truncate), tax rounding 1: the header keeps tax 500 (499.5 by the tax rounding) and payments
// 499 (by the amount rounding) whichever path computed the reference line last.
TEST_F(EditorTotalsTest, TheHeaderDoesNotDependOnThePathTheUserTook)
{
    setSetting(fld::fKinHa, QStringLiteral("2"));
    rova::test::UiScript ui;
    EstimateEditor& window = open(carryEstimate());
    const double labourFactors = header(window, fld::fBuKin);
    EXPECT_NEAR(labourFactors, 2 * 0.12345 * 1.5, 0.0001);
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"再計算 on opening", [] {}},
        {"a post in the sub-item",
            [&] {
                window.ShowWorkItem(12);
                enterLine(window, 2, fld::fMSu, QStringLiteral("1"));
                enterLine(window, 2, fld::fMSu, QStringLiteral("2"));
            }},
        {"a typed reference quantity",
            [&] {
                window.ShowWorkItem(0);
                enterLine(window, 2, fld::fMSu, QStringLiteral("1"));
                window.ShowWorkItem(0);
                enterLine(window, 2, fld::fMSu, QStringLiteral("1.5"));
            }},
        {"再計算", [&] { window.RecalcWorkItem(0, model::TaxMode::Computed, 0); }},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(header(window, fld::fZei), 500) << step.name;
        EXPECT_EQ(header(window, fld::fNyukin), 499) << step.name;
        EXPECT_EQ(header(window, fld::fBuKin), labourFactors) << step.name;
        EXPECT_EQ(header(window, fld::fKin), 300 + 5494 + 100) << step.name; // 1.5 x 3663
        EXPECT_EQ(lineValue(window, 0, 2, fld::fTanStr), QStringLiteral("499")) << step.name;
        EXPECT_EQ(inconsistentWorkItem(window), -1) << step.name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Whichever command changes a sub-item that two lines refer to, both lines carry its new
// total and the header follows: the check that saving and printing make finds nothing.
TEST_F(EditorTotalsTest, EveryLineReferringToAChangedSubItemCarriesIt)
{
    using Change = std::function<void(EstimateEditor&, rova::test::UiScript&)>;
    struct Case {
        const char* name;
        Change change;
        double subItem; ///< the sub-item's total afterwards
    };
    const Case cases[] = {
        {"unit price 1000 typed",
            [](EstimateEditor& w, rova::test::UiScript&) {
                w.ShowWorkItem(12);
                EXPECT_TRUE(enterLine(w, 1, fld::fMTan, QStringLiteral("1000")));
            },
            2000},
        {"削除",
            [](EstimateEditor& w, rova::test::UiScript& ui) {
                goToLine(w, 12, 1);
                ui.answer(ui::MsgResult::Yes);
                ASSERT_TRUE(chooseMenuItem(w, "Edit1", "Delete1"));
            },
            0},
        {"ｺﾋﾟｰ and 貼り付け after the last line",
            [](EstimateEditor& w, rova::test::UiScript& ui) {
                goToLine(w, 12, 1);
                ASSERT_TRUE(chooseMenuItem(w, "Edit1", "Copy1"));
                ui.dialogs().on(
                    QStringLiteral("FrmPst"), [](QDialog&) { return QDialog::Accepted; });
                ASSERT_TRUE(chooseMenuItem(w, "Edit1", "Paste1"));
            },
            6660},
        {"単価変換 to hundreds",
            [](EstimateEditor& w, rova::test::UiScript& ui) {
                goToLine(w, 12, 1);
                ui.dialogs().on(QStringLiteral("FrmTan1"), [](QDialog& dialog) {
                    dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))
                        ->setText(QStringLiteral("100"));
                    dialog.findChild<QLineEdit*>(QStringLiteral("Edit4"))
                        ->setText(QStringLiteral("2"));
                    dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                    return dialog.result();
                });
                ASSERT_TRUE(chooseMenuItem(w, "MnMitumori", "MnTanHen"));
            },
            3400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rova::test::UiScript ui;
        EstimateEditor& window = open(sharedSubItemEstimate());
        ASSERT_EQ(header(window, fld::fKin), 300 + 3 * 3330);
        c.change(window, ui);
        window.ShowWorkItem(0);
        showPage(window, "Tbs2");
        rova::test::screenshotIfAsked(window, QStringLiteral("shared-sub-item-%1").arg(c.subItem));
        EXPECT_EQ(lineValue(window, 0, 2, fld::fKin).toDouble(), c.subItem);
        EXPECT_EQ(lineValue(window, 0, 3, fld::fKin).toDouble(), 2 * c.subItem);
        EXPECT_EQ(header(window, fld::fKin), 300 + 3 * c.subItem);
        const std::size_t shown = ui.messages().size();
        EXPECT_FALSE(window.CheckTotalsConsistency());
        EXPECT_EQ(ui.messages().size(), shown);
        main.reset();
    }
}

// Sub-item 2 hangs under work item 1 (its first line) and work item 5 refers to it as well: 5's
// line, copied and pasted at the top, brings a copy of 2 of its own, carried at its quantity.
TEST_F(EditorTotalsTest, ALineCopiedFromTheSecondParentOfASharedSubItemPastesWithIt)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines
        = {testLine(0, 1, 1, "1", "0"), testLine(0, 2, 5, "1", "0"), testLine(1, 1, 2, "1", "0"),
            testLine(5, 1, 2, "3", "0"), testLine(2, 1, 6001, "2", "1665")};
    content.view = {false, 1};
    content.workItems = {testWorkItem(0), testWorkItem(1), testWorkItem(2), testWorkItem(5)};
    content.workItems[2].set(fld::fOKouNo, qint64(1));
    rova::test::UiScript ui;
    EstimateEditor& window = open(content);
    ASSERT_EQ(header(window, fld::fKin), 3330 + 9990);
    goToLine(window, 5, 1);
    ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Copy1"));
    goToLine(window, 0, 2);
    ui.dialogs().on(QStringLiteral("FrmPst"), [](QDialog&) { return QDialog::Accepted; });
    ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Paste1"));

    EXPECT_EQ(lineValue(window, 0, 3, fld::fHinCD), QStringLiteral("3"))
        << "the lowest free number";
    EXPECT_EQ(lineValue(window, 3, 1, fld::fHinCD), QStringLiteral("6001"));
    EXPECT_EQ(lineValue(window, 0, 3, fld::fKin).toDouble(), 9990);
    EXPECT_EQ(header(window, fld::fKin), 3330 + 9990 + 9990);
    EXPECT_FALSE(window.CheckTotalsConsistency());
    EXPECT_TRUE(ui.messages().empty());
}

// A formula line priced at 5 % of the line above it, 再計算 from the frame's button, with the
// band 0-99 rounding to tens: 99 lies in that band and becomes 100, while 99.5 lies between
// two bands and keeps the unit-price decimals, as estimates have always been computed.
TEST_F(EditorTotalsTest, APriceBetweenTwoRoundingBandsKeepsTheUnitPriceDecimals)
{
    setSetting(fld::fTHasu1, QStringLiteral("2")); // "10"
    setSetting(fld::fTHasu2, QStringLiteral("2"));
    db::Table& formulas = dbm->TblKis();
    formulas.open();
    formulas.append();
    formulas.field(fld::fCD1).setAsInteger(500);
    formulas.field(fld::fCD2).setAsInteger(8001);
    formulas.field(fld::fSiki1).setAsString(QStringLiteral("K*0.05"));
    formulas.field(fld::fSyuTai).setAsInteger(2);
    formulas.field(fld::fKeiKu).setAsInteger(2);
    formulas.post();
    formulas.close();
    struct Case {
        const char* itemPrice;
        const char* price;
        double amount;
    };
    const Case cases[] = {{"1980", "100", 1000}, {"1990", "99.5", 995}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemPrice);
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fHasu, qint64(1));
        content.lines
            = {testLine(0, 1, 5001, "1", c.itemPrice), testLine(0, 2, 8001, "10", "0", 2)};
        content.lines[0].set(fld::fHinsyu, qint64(350));
        content.lines[1].set(fld::fHinsyu, qint64(500));
        content.view = {false, 1};
        content.workItems = {testWorkItem(0)};
        rova::test::UiScript ui;
        main = showMain();
        main->OpenEstimateFile(writeEstimate(QStringLiteral("bands.qi6"), content));
        EstimateEditor& window = *main->editorWindows().last();
        showPage(window, "Tbs2");
        ASSERT_TRUE(main->command(QStringLiteral("SpSai"))->isEnabled());
        ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Accepted; });
        main->triggerCommand(QStringLiteral("SpSai"));
        EXPECT_EQ(lineValue(window, 0, 2, fld::fMTan), QString::fromLatin1(c.price));
        EXPECT_EQ(lineValue(window, 0, 2, fld::fKin).toDouble(), c.amount);
        EXPECT_EQ(header(window, fld::fKin), QByteArray(c.itemPrice).toDouble() + c.amount);
        EXPECT_TRUE(ui.messages().empty());
        main.reset();
    }
}

// Totals stored by another carry rule (as an earlier version wrote them), the header summed
// from them: saving under a new name stops at the check, which names the work item.
TEST_F(EditorTotalsTest, TheCheckBeforeSavingSeesEveryCarriedTotal)
{
    leavesDamagedEstimate(); // each carried total is changed to fail the check
    setSetting(fld::fKinHa, QStringLiteral("2"));
    using Change = std::function<void(const QString&)>;
    // The reference line (0, 2) and the header changed alike, so the header agrees with the
    // lines of work item 0 and only the carry through the reference disagrees.
    auto carried = [this](const char* lineField, const char* headerField, double by) -> Change {
        return [=, this](const QString& key) {
            auto add = [by](const QString& v) { return QString::number(v.toDouble() + by); };
            storeField(model::schema::kLinesTable, {key, 0, 2}, lineField, add);
            storeField(model::schema::kHeaderTable, {key}, headerField, add);
        };
    };
    struct Case {
        const char* name;
        Change change;
        int reported;
    };
    const Case cases[] = {
        {"carried tax by the amount rounding (499.5 as 499)", carried(fld::fMKake1, fld::fZei, -1),
            12},
        {"carried payments at four decimals (499.5)", carried(fld::fTanStr, fld::fNyukin, 0.5), 12},
        {"carried labour factors", carried(fld::fMasTan, fld::fBuKin, 0.001), 12},
        // Counts in no total, so the save goes on to its file dialog.
        {"an attached work item no reference reaches", [](const QString&) {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formats::EstimateContent content = carryEstimate();
        if (c.reported < 0) {
            // Work item 40 hangs under the top but no line refers to it.
            content.workItems.push_back(testWorkItem(40));
            content.lines.push_back(testLine(40, 1, 5003, "1", "100"));
            content.lines.back().set(fld::fKin, QStringLiteral("100"));
            content.workItems.back().set(fld::fTKin, 100.0);
        }
        rova::test::UiScript ui;
        EstimateEditor& window = open(content);
        c.change(window.key());

        if (c.reported < 0) {
            ui.dialogs().reject(QStringLiteral("SaveDialog"));
            window.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("SaveDialog")});
            main.reset();
            continue;
        }
        ui.answer(ui::MsgResult::Ok);
        window.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
        EXPECT_EQ(ui.onlyMessage(),
            QStringLiteral("工事項目計（コード= %1）と明細の合計が違います。"
                           "\r\n明細を修正するか再計算を行ってください。")
                .arg(c.reported));
        EXPECT_TRUE(ui.dialogs().shown().empty()) << "no file dialog";
        main.reset();
    }
}

// 原価計算設定 見積数量×原価 makes the cost of a line of 100,000,000 x 10,000,000 leave the
// money range: the recalculation is refused with a message naming the value, and the
// estimate keeps every value it had.
TEST_F(EditorTotalsTest, ARecalculationBeyondTheMoneyRangeChangesNothing)
{
    formats::EstimateContent content = carryEstimate();
    content.lines[2].set(fld::fMSu, QStringLiteral("100000000"));
    content.lines[2].set(fld::fGSu, QStringLiteral("1"));
    content.lines[2].set(fld::fMTan, QStringLiteral("1"));
    content.lines[2].set(fld::fMGen, QStringLiteral("10000000"));
    rova::test::UiScript ui;
    leavesDamagedEstimate(); // its costs by the new cost mode are beyond the money range
    EstimateEditor& window = open(content);
    EXPECT_EQ(lineValue(window, 0, 3, fld::fGen), QStringLiteral("10000000"));
    formats::WorkTableStore tables(dbm->workSession().aliasPath(model::schema::kWorkAlias));
    const formats::EstimateContent before = tables.load(window.key());

    // The recalculation that settles the open estimate at the new cost mode is refused, and
    // so is a 再計算 after it.
    ui.answer(ui::MsgResult::Ok);
    changeSettings(
        ui, [](QDialog& d) { d.findChild<QRadioButton*>(QStringLiteral("rGSyori1"))->click(); });
    const QString refusal = QStringLiteral("\r\n") + model::MoneyOutOfRange::messageFor(1e15);
    EXPECT_EQ(ui.onlyMessage(), refusal);
    ui.answer(ui::MsgResult::Ok);
    EXPECT_EQ(ui::guarded([&] { window.RecalcWorkItem(0, model::TaxMode::Computed, 0); }),
        ui::Outcome::Failed);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().text, refusal);
    const formats::EstimateContent after = tables.load(window.key());
    EXPECT_TRUE(after.header == before.header);
    ASSERT_EQ(after.lines.size(), before.lines.size());
    for (std::size_t i = 0; i < before.lines.size(); ++i)
        EXPECT_TRUE(after.lines[i] == before.lines[i]) << "line " << i;
    ASSERT_EQ(after.workItems.size(), before.workItems.size());
    for (std::size_t i = 0; i < before.workItems.size(); ++i)
        EXPECT_TRUE(after.workItems[i] == before.workItems[i]) << "work item " << i;
    EXPECT_EQ(inconsistentWorkItem(window), -1);
}

TEST_F(EditorTotalsTest, AnAmountBeyondTheMoneyRangeIsRefusedAndTheOldValuesStay)
{
    // 100,000 x 9,999,999,999 leaves the money range in the line itself; 80,000 x the same
    // fits a line (its tax-included amount too), but two such lines leave it in the header.
    // −10,001 x the same fits the range but not the fifteen characters of the amount's text
    // (a leading "-" subtracts from the quantity 1 the line holds).
    const double twoLines = 2 * 799999999920000.0 + 5495; // 1.5 x 3663 rounded
    struct Case {
        const char* name;
        const char* quantity;
        QString message;
    };
    const Case cases[] = {
        {"line amount", "100000", model::MoneyOutOfRange::messageFor(999999999900000.0)},
        {"header total", "80000", model::MoneyOutOfRange::messageFor(twoLines)},
        {"negative line amount", "-10002", model::MoneyOutOfRange::messageFor(-100009999989999.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rova::test::UiScript ui;
        EstimateEditor& window = open(carryEstimate());
        ASSERT_TRUE(enterLine(window, 1, fld::fMTan, QStringLiteral("9999999999")));
        ASSERT_TRUE(enterLine(window, 1, fld::fMSu, QStringLiteral("80000")));
        ASSERT_TRUE(enterLine(window, 3, fld::fMTan, QStringLiteral("9999999999")));
        const QString before = headerValue(window.key(), fld::fKin);

        ui.answer(ui::MsgResult::Ok);
        EXPECT_FALSE(enterLine(window, 3, fld::fMSu, QString::fromLatin1(c.quantity)));
        EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n") + c.message);
        if (window.document().lines().isEditing())
            window.document().lines().cancel();
        EXPECT_EQ(lineValue(window, 0, 3, fld::fMSu), QStringLiteral("1"));
        EXPECT_EQ(headerValue(window.key(), fld::fKin), before);
        EXPECT_EQ(inconsistentWorkItem(window), -1);
        main.reset();
    }
}

// A reference line holds its sub-item's amount as its unit price, a text of thirteen
// characters: a sub-item total of fourteen digits, within the money range, cannot be carried
// whole, so the change that makes it is refused as one beyond the range, named as the unit
// price it is (the price was cut to 1,100,000,000,000 and the totals check failed from then
// on).
TEST_F(EditorTotalsTest, ASubItemTotalItsReferenceLineCannotHoldIsRefused)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(carryEstimate());
    window.ShowWorkItem(12);
    ASSERT_TRUE(enterLine(window, 2, fld::fMTan, QStringLiteral("1000000000")));
    const QString before = lineValue(window, 0, 2, fld::fMTan);

    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(enterLine(window, 2, fld::fMSu, QStringLiteral("10000")));
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n単価 11,000,000,000,000 は大きすぎます"));
    if (window.document().lines().isEditing())
        window.document().lines().cancel();
    EXPECT_EQ(lineValue(window, 12, 2, fld::fMSu), QStringLiteral("2"));
    EXPECT_EQ(lineValue(window, 0, 2, fld::fMTan), before);
    EXPECT_EQ(inconsistentWorkItem(window), -1);
}

/// Random estimates, some of whose sub-items two or three lines refer to, edited at random
/// through the editor's posting path (typed estimate and
/// cost quantities on item and reference lines, typed prices and costs, item codes typed from
/// the master, 再計算, 初期設定 OK
/// with every amount rounding, both cost modes, unit-price decimals and cost-class ranges, the
/// cover page's tax rounding in every mode) and through the engine (delete, copy and paste of
/// lines, the editor having no line commands yet): after every step the header and the work
/// items equal a whole recalculation and the consistency check passes.
class EditorTotalsProperty : public EditorTotalsTest {
protected:
    /// The reference lines of a generated estimate: which sub-items each work item refers to.
    struct SubItemLinks {
        std::map<int, std::vector<int>> referred;
        std::map<int, int> lines; ///< lines referring to each sub-item

        void add(int kouNo, int sub)
        {
            referred[kouNo].push_back(sub);
            ++lines[sub];
        }
        bool reaches(int from, int target) const
        {
            if (from == target)
                return true;
            const auto below = referred.find(from);
            return below != referred.end()
                && std::any_of(below->second.begin(), below->second.end(),
                    [&](int sub) { return reaches(sub, target); });
        }
        /// Sub-items fewer than three lines refer to that a line in `kouNo` may refer to
        /// without making a cycle.
        std::vector<int> shareableIn(int kouNo) const
        {
            std::vector<int> subs;
            for (const auto& [sub, count] : lines)
                if (count < 3 && !reaches(sub, kouNo))
                    subs.push_back(sub);
            return subs;
        }
    };

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    /// Halves, or quantities of three decimals.
    QString quantity()
    {
        return pick(2) ? QString::number(pick(20) / 2.0 + 0.5)
                       : QString::number((1 + pick(3000)) / 1000.0);
    }

    formats::EstimateContent randomEstimate()
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZHasu, QString::number(1 + pick(3)));
        content.header.set(fld::fZRitsu, qint64(10));
        content.header.set(fld::fNyuKu, qint64(pick(4) == 0 ? 1 : 0));
        content.view = {false, 1};
        content.lines.clear();
        content.workItems = {testWorkItem(0)};
        int nextItem = 1;
        SubItemLinks links;
        std::function<void(int, int)> fill = [&](int kouNo, int depth) {
            int gyoNo = 0;
            if (kouNo > 0)
                content.lines.push_back(testLine(kouNo, ++gyoNo, 91000, "0", "0", 8));
            const int count = 2 + pick(4);
            for (int i = 0; i < count; ++i) {
                const int kind = pick(9);
                if (kind < 2 && depth < 2 && nextItem < 30) {
                    const int sub = nextItem++;
                    content.lines.push_back(
                        testLine(kouNo, ++gyoNo, sub, quantity().toLatin1().constData(), "0"));
                    links.add(kouNo, sub);
                    formats::Row item = testWorkItem(sub);
                    item.set(fld::fOKouNo, qint64(kouNo));
                    content.workItems.push_back(item);
                    fill(sub, depth + 1);
                } else if (kind == 8) { // one more line to a sub-item made before
                    const std::vector<int> shareable = links.shareableIn(kouNo);
                    if (shareable.empty())
                        continue;
                    const int sub = shareable[std::size_t(pick(int(shareable.size())))];
                    content.lines.push_back(
                        testLine(kouNo, ++gyoNo, sub, quantity().toLatin1().constData(), "0"));
                    links.add(kouNo, sub);
                    ++sharedLines;
                } else if (kind == 2) {
                    formats::Row payment = testLine(kouNo, ++gyoNo, 91004, "0", "0", 11);
                    payment.set(fld::fKin, QString::number(100 * pick(10) + 0.5));
                    content.lines.push_back(payment);
                } else {
                    formats::Row line = testLine(kouNo, ++gyoNo, 5001 + pick(50),
                        quantity().toLatin1().constData(),
                        QString::number(10 + pick(5000)).toLatin1().constData());
                    line.set(fld::fMGen, QString::number(pick(3000)));
                    line.set(fld::fKake, pick(4) * 0.12345);
                    // No kind, a material, or an expense classed by the cost ranges.
                    line.set(fld::fHinsyu, qint64(std::array{0, 350, 9900}[pick(3)]));
                    content.lines.push_back(line);
                }
            }
            for (const auto& [code, kind] : {std::pair{91002, 4}, std::pair{91001, 5}})
                if (pick(2) == 0) { // a tax or subtotal line over the lines above it
                    formats::Row range = testLine(kouNo, ++gyoNo, code, "1", "0", kind);
                    range.set(fld::fGSu, QString::number(gyoNo - 1));
                    content.lines.push_back(range);
                }
        };
        fill(0, 0);
        return content;
    }

    /// The work items the top reaches, and their lines.
    std::vector<model::LineRow> reachableLines(FreshEngine& engine)
    {
        std::vector<model::LineRow> all;
        std::vector<int> items{0};
        for (std::size_t i = 0; i < items.size(); ++i)
            for (model::LineRow& line : engine.tables.lines(engine.context.misNo, items[i])) {
                if (line.isReference())
                    items.push_back(line.code());
                all.push_back(std::move(line));
            }
        return all;
    }

    /// A random line of kind 0 (an item or a reference line).
    std::optional<model::LineRow> someLine(bool itemsOnly)
    {
        FreshEngine engine(*dbm, window->key());
        std::vector<model::LineRow> lines;
        for (model::LineRow& line : reachableLines(engine))
            if (line.gyoKu == model::LineNormal && (line.isItemLine() || !itemsOnly))
                lines.push_back(std::move(line));
        if (lines.empty())
            return std::nullopt;
        return lines[std::size_t(pick(int(lines.size())))];
    }

    void typeInto(bool itemsOnly, const char* field, const QString& text)
    {
        if (const auto line = someLine(itemsOnly)) {
            window->ShowWorkItem(line->kouNo);
            EXPECT_TRUE(enterLine(*window, line->gyoNo, field, text));
        }
    }

    void recalculate() { EXPECT_TRUE(window->RecalcWorkItem(0, model::TaxMode::Computed, 0)); }

    /// 初期設定 OK with a random amount rounding, cost mode, unit-price decimals and ranges of
    /// the labour and expense classes among the item codes 5001 to 5050; then 再計算.
    void chooseSettings(rova::test::UiScript& ui)
    {
        const QString rounding = QStringLiteral("rKinHa%1").arg(pick(3));
        const QString costMode = QStringLiteral("rGSyori%1").arg(pick(2));
        const int decimals = pick(2);
        const int labour = 5001 + pick(12);
        const int expenses = 5026 + pick(12);
        const QString ranges[] = {QString::number(labour), QString::number(labour + pick(12)),
            QString::number(expenses), QString::number(expenses + pick(12))};
        changeSettings(ui, [&](QDialog& d) {
            d.findChild<QRadioButton*>(rounding)->click();
            d.findChild<QRadioButton*>(costMode)->click();
            d.findChild<QComboBox*>(QStringLiteral("cTanSyo"))->setCurrentIndex(decimals);
            const char* edits[] = {"DbBunS1", "DbBunE1", "DbBunS3", "DbBunE3"};
            for (int i = 0; i < 4; ++i)
                d.findChild<QLineEdit*>(QString::fromLatin1(edits[i]))->setText(ranges[i]);
        });
        recalculate();
    }

    /// Deletes a line or pastes a copy of some lines through the engine, then shows the top.
    void editTree(bool paste)
    {
        FreshEngine engine(*dbm, window->key());
        model::TreeEditing editing(engine.scope());
        const auto lines = reachableLines(engine);
        const model::LineRow& line = lines[std::size_t(pick(int(lines.size())))];
        if (paste) {
            engine.tables.clearClipboard();
            editing.CopyLinesToWork(line.kouNo, line.gyoNo);
            editing.RebaseClipboardRanges(line.kouNo);
            const model::LineRow& into = lines[std::size_t(pick(int(lines.size())))];
            editing.PasteLinesFromWork(into.kouNo, into.gyoNo);
        } else if (lines.size() > 3) {
            editing.DeleteEstimateLine(line.kouNo, line.gyoNo);
            editing.RenumberLines(line.kouNo);
            editing.ApplyPendingRangeShifts(line.kouNo);
            model::TotalsRollup(engine.scope()).RecalcSubtotalAndTaxLines(line.kouNo);
            model::TotalsRollup(engine.scope()).RecalcWorkItemTotals(line.kouNo);
        }
        window->FillTreeAndShowTop();
    }

    void expectSettled(const char* step) { test::expectSettled(*dbm, window->key(), step); }

    /// Items 6001 to 6004 of classification 6, prices with decimals (kept or rounded by the
    /// unit-price decimals) and costs.
    void addMasterItems()
    {
        addClassification(6);
        db::Table& items = dbm->TblHin();
        if (!items.active())
            items.open();
        const double prices[] = {123.45, 250, 1999.96, 0.5};
        for (int i = 0; i < 4; ++i) {
            items.append();
            items.field(fld::fCD).setAsInteger(6001 + i);
            items.field(fld::fMei).setAsString(QStringLiteral("部材%1").arg(i + 1));
            items.field(fld::fTanka).setAsFloat(prices[i]);
            items.field(fld::fGenka).setAsFloat(prices[i] * 0.7);
            items.post();
        }
    }

    /// Types an item code of the master into the code cell of a random item line.
    void typeItemCode()
    {
        if (const auto line = someLine(true)) {
            window->ShowWorkItem(line->kouNo);
            window->editState().codeEntryMode = 1;
            const QString code = QString::number(6001 + pick(4));
            EXPECT_TRUE(enterLine(*window, line->gyoNo, fld::fHinCD, code));
            EXPECT_EQ(lineValue(*window, line->kouNo, line->gyoNo, fld::fHinCD), code);
            ++typedCodes;
        }
    }

    std::mt19937 random;
    EstimateEditor* window = nullptr;
    int typedCodes = 0;
    int sharedLines = 0; ///< lines made to refer to a sub-item another line refers to
};

TEST_F(EditorTotalsProperty, AnyEditingKeepsTheTotalsEqualToAWholeRecalculation)
{
    addMasterItems();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        rova::test::UiScript ui;
        window = &open(randomEstimate());
        expectSettled("opened");
        for (int step = 1; step <= 25 && !HasFatalFailure(); ++step) {
            const int action = pick(13);
            const char* names[] = {"item quantity", "item quantity", "reference quantity",
                "cost quantity", "price", "cost", "再計算", "初期設定", "tax rounding", "delete",
                "paste", "paste", "item code"};
            switch (action) {
            case 0:
            case 1:
                typeInto(true, fld::fMSu, quantity());
                break;
            case 2:
                typeInto(false, fld::fMSu, quantity());
                break;
            case 3:
                typeInto(false, fld::fGSu, quantity());
                break;
            case 4:
                typeInto(true, fld::fMTan, QString::number(pick(20000) / 10.0));
                break;
            case 5:
                typeInto(true, fld::fMGen, QString::number(pick(20000) / 10.0));
                break;
            case 6:
                recalculate();
                break;
            case 7:
                chooseSettings(ui);
                break;
            case 8:
                editHeader(*window, fld::fZHasu, QString::number(1 + pick(3)));
                recalculate();
                break;
            case 12:
                typeItemCode();
                break;
            default:
                editTree(action != 9);
                break;
            }
            expectSettled(names[action]);
        }
        EXPECT_TRUE(ui.messages().empty());
        window->document().setModified(false);
        main.reset();
    }
    EXPECT_GT(typedCodes, 0);
    EXPECT_GT(sharedLines, 0);
}

} // namespace
} // namespace rova::editor::test
