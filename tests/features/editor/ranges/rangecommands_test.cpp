// The editor's commands over line ranges and on the current cell, chosen through its menus as
// the user does: the row-range dialog and 範囲指定, 数量0の明細行を削除 with the ranges that
// follow the deleted lines, the special lines, 複合単価 with the code entry, 雑材率, 単価文字
// and 歩掛切換.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/os/registry.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"
#include "support/waitbound.h"

#include "platform/ui/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

formats::Row rangeLine(int kouNo, int gyoNo, int kind, int first, int last)
{
    formats::Row row = testLine(kouNo, gyoNo, kind == 5 ? 91001 : 91002, "0", "0", kind);
    row.set(fld::fMSu, QString::number(first));
    row.set(fld::fGSu, QString::number(last));
    return row;
}

formats::EstimateContent estimateOf(
    std::vector<formats::Row> lines, std::vector<formats::Row> workItems = {})
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.workItems = std::move(workItems);
    content.lines = std::move(lines);
    return content;
}

QAction& item(const EstimateEditor& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

class RangeCommandsTest : public MainWindowTest {
protected:
    EstimateEditor& open(const formats::EstimateContent& content)
    {
        if (!main)
            main = showMain();
        EstimateEditor& window = openSettled(
            *main, writeEstimate(QStringLiteral("範囲%1.qi6").arg(++opened), content));
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    /// The lines of work item `kouNo`: "number:code", ranges as "number:code(first-last)".
    QStringList linesOf(const EstimateEditor& window, int kouNo) const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window.key(), kouNo}, {window.key(), kouNo});
        QStringList lines;
        for (table.first(); !table.eof(); table.next()) {
            QString text = QStringLiteral("%1:%2")
                               .arg(table.field(fld::fGyoNo).asInteger())
                               .arg(table.field(fld::fHinCD).asString());
            const int kind = table.field(fld::fGyoKu).asInteger();
            if (kind == 4 || kind == 5)
                text += QStringLiteral("(%1-%2)").arg(
                    table.field(fld::fMSu).asString(), table.field(fld::fGSu).asString());
            lines << text;
        }
        return lines;
    }

    /// The grid's cursor on line `gyoNo`, in the column of `field`.
    static void goTo(EstimateEditor& window, int gyoNo, const char* field)
    {
        ASSERT_TRUE(
            window.document().lines().findKey({window.key(), window.shownWorkItem(), gyoNo}));
        selectColumn(window, field);
    }
    static void selectColumn(EstimateEditor& window, const char* field)
    {
        if (!selectDetailColumn(window, field))
            FAIL() << "no column " << field;
    }

    /// Six item lines at the top level, in line input (the range commands' own keys).
    EstimateEditor& openSixLines()
    {
        std::vector<formats::Row> lines;
        for (int n = 1; n <= 6; ++n)
            lines.push_back(testLine(0, n, 5000 + n, "1", "100"));
        EstimateEditor& window = open(estimateOf(lines));
        if (window.tableInput())
            main->command(QStringLiteral("SpDEdit"))->trigger();
        return window;
    }

    /// The numbers of the lines marked in the detail grid, in order.
    static QList<int> markedLines(EstimateEditor& window)
    {
        QList<int> marked;
        db::Table& table = window.document().lines();
        for (const db::Table::Bookmark& mark : detailGrid(window).selectedRows().rowsIn(table)) {
            table.gotoBookmark(mark);
            marked << table.field(fld::fGyoNo).asInteger();
        }
        std::sort(marked.begin(), marked.end());
        return marked;
    }

    std::unique_ptr<shell::MainWindow> main;
    int opened = 0;
};

// ---- the row-range dialog and 範囲指定 ----

TEST_F(RangeCommandsTest, RangeDialogRefusesWrongRangesAndMarksTheLinesOfARightOne)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openSixLines();

    struct Case {
        const char* first;
        const char* last;
        const char* message; ///< nullptr: accepted
    };
    const Case cases[] = {
        {"0", "3", "行に 0 は指定できません。"},
        {"2", "-1", "行に 0 は指定できません。"},
        {"a", "3", "'a' は整数ではありません"},
        {"2", "7", "指定範囲が明細の最大行を超えています。"},
        {"4", "3", "開始行が終了行より大きい。"},
        {"2", "4", nullptr},
    };
    QStringList titles;
    ui.dialogs().on("FrmHani1", [&](QDialog& dialog) {
        titles << dialog.findChild<QWidget*>(QStringLiteral("Label1"))->property("text").toString();
        auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* last = dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        EXPECT_EQ(first->text() + u'-' + last->text(), QStringLiteral("1-6"));
        for (const Case& c : cases) {
            const std::size_t shown = ui.messages().size();
            if (c.message)
                ui.answer(ui::MsgResult::Ok);
            first->setText(QString::fromLatin1(c.first));
            last->setText(QString::fromLatin1(c.last));
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            if (c.message) {
                EXPECT_EQ(ui.messages().size(), shown + 1) << c.first << "-" << c.last;
                EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.message));
                EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
            }
        }
        return dialog.result();
    });
    item(window, "MnHani2").trigger();
    EXPECT_EQ(titles, QStringList{QStringLiteral("選択範囲")});
    EXPECT_EQ(markedLines(window), (QList<int>{2, 3, 4}));
}

// The range dialog opens in its first box with the text selected: a range typed at once
// replaces the one it offers.
TEST_F(RangeCommandsTest, TheRangeDialogOpensWithItsFirstBoxSelected)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openSixLines();
    ui.dialogs().on("FrmHani1", [&](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, rova::test::kWaitBoundMs));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("2"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("4"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        return dialog.result();
    });
    item(window, "MnHani2").trigger();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(markedLines(window), (QList<int>{2, 3, 4}));
}

// ---- 数量0の明細行を削除 ----

struct ZeroLineCase {
    const char* name;
    std::vector<formats::Row> lines;
    bool zeroPrice;
    QStringList expected;
};

TEST_F(RangeCommandsTest, ZeroLinesGoAndTheRangesFollowThem)
{
    const ZeroLineCase cases[] = {
        {"a subtotal left covering nothing goes, and the tax after it follows",
            {testLine(0, 1, 5001, "0", "100"), rangeLine(0, 2, 5, 1, 1),
                testLine(0, 3, 5003, "1", "100"), rangeLine(0, 4, 4, 3, 3)},
            false, {"1:5003", "2:91002(1-1)"}},
        {"lines 3 and 7 go from under a subtotal over 5 to 9",
            {testLine(0, 1, 5001, "1", "1"), testLine(0, 2, 5002, "1", "1"),
                testLine(0, 3, 5003, "0", "1"), testLine(0, 4, 5004, "1", "1"),
                testLine(0, 5, 5005, "1", "1"), testLine(0, 6, 5006, "1", "1"),
                testLine(0, 7, 5007, "0", "1"), testLine(0, 8, 5008, "1", "1"),
                testLine(0, 9, 5009, "1", "1"), rangeLine(0, 10, 5, 5, 9)},
            false,
            {"1:5001", "2:5002", "3:5004", "4:5005", "5:5006", "6:5008", "7:5009", "8:91001(4-7)"}},
        {"with both conditions either one deletes; notes stay",
            {testLine(0, 1, 5001, "0", "100"), testLine(0, 2, 5002, "1", "0"),
                testLine(0, 3, 91003, "0", "0", 6), testLine(0, 4, 5004, "1", "100")},
            true, {"1:91003", "2:5004"}},
    };
    for (const ZeroLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        rova::test::UiScript ui;
        EstimateEditor& window = open(estimateOf(c.lines));
        ui.dialogs().on("FrDelMei", [&c](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("CbTan"))->setChecked(c.zeroPrice);
            dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
            return dialog.result();
        });
        EXPECT_TRUE(chooseMenuItem(window, "Edit1", "M1"));
        EXPECT_EQ(linesOf(window, 0), c.expected);
        EXPECT_TRUE(main->documents().undoAvailable());
        window.document().setModified(false);
    }
}

TEST_F(RangeCommandsTest, ZeroLinesGoInsideSubItemsWhoseReferenceStaysAndCancelKeepsAll)
{
    rova::test::UiScript ui;
    EstimateEditor& window
        = open(estimateOf({testLine(0, 1, 12, "0", "0"), testLine(0, 2, 5002, "2", "100"),
                              testLine(12, 1, 6001, "0", "50"), testLine(12, 2, 6002, "3", "50")},
            {testWorkItem(12)}));
    ui.dialogs().reject(QStringLiteral("FrDelMei"));
    EXPECT_TRUE(chooseMenuItem(window, "Edit1", "M1"));
    EXPECT_EQ(linesOf(window, 12).size(), 2);
    EXPECT_FALSE(main->documents().undoAvailable());

    ui.dialogs().on("FrDelMei", [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        return dialog.result();
    });
    EXPECT_TRUE(chooseMenuItem(window, "Edit1", "M1"));
    EXPECT_EQ(linesOf(window, 0), (QStringList{"1:12", "2:5002"}));
    EXPECT_EQ(linesOf(window, 12), (QStringList{"1:6002"}));
    EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 200);
    window.document().setModified(false);
}

// ---- 複合単価 and the code entry ----

TEST_F(RangeCommandsTest, CompoundPricesToggleMakesTypedCodesTakeTheCompoundPrice)
{
    addCompoundItem(QStringLiteral("B*2"), {{fld::fTanka, 100.0}, {fld::fGenka, 40.0}});
    rova::test::UiScript ui;
    EstimateEditor& window = open(estimateOf({testLine(0, 1, 5001, "1", "10")}));
    db::Table& lines = window.document().lines();
    const auto typeCode = [&] {
        ASSERT_TRUE(lines.findKey({window.key(), 0, 1}));
        lines.edit();
        window.editState().codeEntryMode = 1;
        lines.field(fld::fHinCD).setText(QStringLiteral("5060"));
    };

    EXPECT_TRUE(chooseMenuItem(window, "MnMitumori", "MnFuk"));
    EXPECT_TRUE(shownItem(window, "MnFuk").checked);
    EXPECT_TRUE(main->command(QStringLiteral("SpFuku"))->isChecked());
    typeCode();
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 1);
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("80"));
    lines.cancel();

    main->command(QStringLiteral("SpFuku"))->trigger();
    EXPECT_FALSE(shownItem(window, "MnFuk").checked);
    typeCode();
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 0);
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("100"));
    lines.cancel();
    window.document().setModified(false);
}

// ---- special lines ----

TEST_F(RangeCommandsTest, SpecialLinesComeWhereTheirCodeWouldBeTaken)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(estimateOf({testLine(0, 1, 5001, "1", "100"),
        testLine(0, 2, 5002, "2", "100"), testLine(0, 3, 5003, "1", "50")}));
    goTo(window, 3, fld::fMei);
    EXPECT_FALSE(chooseMenuItem(window, "MnMitumori", "MnSyou")) << "not in the code column";
    goTo(window, 3, fld::fHinCD);
    EXPECT_FALSE(chooseMenuItem(window, "MnMitumori", "MnZei"))
        << "tax computed, not entered as lines";
    EXPECT_FALSE(chooseMenuItem(window, "MnMitumori", "MnNyu")) << "not an invoice";
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnSyou"));
    db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 5);
    EXPECT_EQ(lines.field(fld::fMSu).asString() + u'-' + lines.field(fld::fGSu).asString(),
        QStringLiteral("1-2"));
    EXPECT_DOUBLE_EQ(lines.field(fld::fKin).asString().toDouble(), 300);
    EXPECT_EQ(detailGrid(window).selectedField()->fieldName(), QString::fromLatin1(fld::fMei));
    lines.cancel();
    window.document().setModified(false);
}

TEST_F(RangeCommandsTest, NoteLineStartsAnEmptyWorkItemAndSubtotalNeedsLines)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(estimateOf({}));
    selectColumn(window, fld::fHinCD);
    EXPECT_FALSE(chooseMenuItem(window, "MnMitumori", "MnSyou"));
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnRem"));
    db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 6);
    lines.post();
    EXPECT_EQ(linesOf(window, 0), QStringList{QStringLiteral("1:91003")});
    window.document().setModified(false);
}

// ---- the price and cost cell ----

TEST_F(RangeCommandsTest, MiscMaterialRatesSumTheOtherLinesAndPriceTextToggles)
{
    rova::test::UiScript ui;
    formats::Row first = testLine(0, 1, 5001, "1", "1000");
    first.set(fld::fRitsu1, qint64(10));
    formats::Row second = testLine(0, 2, 5002, "2", "500");
    second.set(fld::fRitsu1, qint64(20));
    formats::Row own = testLine(0, 3, 5003, "1", "0");
    own.set(fld::fRitsu1, qint64(50));
    for (formats::Row* material : {&first, &second, &own})
        material->set(fld::fHinsyu, qint64(100));
    own.set(fld::fMasTan, 80.0);
    EstimateEditor& window = open(estimateOf({first, second, own}));
    db::Table& lines = window.document().lines();
    goTo(window, 3, fld::fMTan);
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnZai1"));
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("300"))
        << "10% of 1000, 20% of 1000";
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnZai2"));
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("0")) << "no rate 2 anywhere";

    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 7);
    emit window.findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
    EXPECT_TRUE(item(window, "MnTMoji").isChecked());
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 0);
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("80")) << "the master price again";
    lines.cancel();

    goTo(window, 3, fld::fMei);
    EXPECT_FALSE(chooseMenuItem(window, "MnMitumori", "MnZai1"))
        << "only in the price or cost cell";
    window.document().setModified(false);
}

// Prices include the tax: a line of 1,000 (1,100 with tax) made a price text "別途" by 単価文字
// has no tax-included price or amount left, nor has a price-text line an earlier version saved
// with one; the header's tax-included total is the other line's, also after 再計算.
TEST_F(RangeCommandsTest, APriceTextLineHasNoTaxIncludedAmount)
{
    rova::test::UiScript ui;
    formats::Row saved = testLine(0, 3, 5003, "1", "0", 7);
    saved.set(fld::fTanStr, QStringLiteral("別途"));
    formats::EstimateContent content
        = estimateOf({testLine(0, 1, 5001, "1", "1000"), testLine(0, 2, 5002, "1", "1000"), saved});
    for (formats::Row& line : content.lines)
        line.set(fld::fSouTan, 1100.0);
    content.lines[2].set(fld::fSouKin, 1100.0);
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    EstimateEditor& window = open(content);
    goTo(window, 2, fld::fMTan);
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    db::Table& lines = window.document().lines();
    lines.field(fld::fMTan).setText(QStringLiteral("別途"));
    lines.post();

    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Accepted; });
    for (const bool recalculated : {false, true}) {
        SCOPED_TRACE(recalculated ? "再計算" : "posted");
        if (recalculated) {
            ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
        }
        for (const int gyoNo : {2, 3}) {
            ASSERT_TRUE(lines.findKey({window.key(), 0, gyoNo}));
            EXPECT_EQ(lines.field(fld::fTanStr).asString(), QStringLiteral("別途"));
            EXPECT_EQ(lines.field(fld::fSouTan).asFloat(), 0) << gyoNo;
            EXPECT_EQ(lines.field(fld::fSouKin).asFloat(), 0) << gyoNo;
        }
        EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 1000);
        EXPECT_EQ(headerValue(window.key(), fld::fSouKin).toDouble(), 1100);
    }
    rova::test::screenshotIfAsked(window, QStringLiteral("price-text-tax-included"));
    window.document().setModified(false);
}

TEST_F(RangeCommandsTest, LabourFactorSwitchTakesTheChosenSlotAndCanMakeItTheDefault)
{
    const MirrorsRestored mirrors;
    rova::test::UiScript ui;
    formats::Row line = testLine(0, 1, 5001, "1", "100");
    line.set(fld::fMKake2, 0.5);
    EstimateEditor& window = open(estimateOf({line}));
    goTo(window, 1, fld::fKake);
    ui.dialogs().on("FrSelKake", [](QDialog& dialog) {
        dialog.findChild<ui::StringGrid*>(QStringLiteral("StrSelGrd1"))->setCurrentCell(2, 1);
        dialog.findChild<QCheckBox*>(QStringLiteral("CkDef"))->setChecked(true);
        rova::test::screenshotIfAsked(dialog, QStringLiteral("labour-factor-switch"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKake"));
    db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.field(fld::fKake).asFloat(), 0.5);
    EXPECT_EQ(lines.field(fld::fKake1).asInteger(), 2);
    lines.post();
    EXPECT_EQ(shell::theSettingsMirrors.LabourFactorSlot, 2);
    EXPECT_EQ(os::Registry(os::Registry::programSection, options().registryFile)
                  .readString(QStringLiteral("KakeKu")),
        QStringLiteral("2"));
    window.document().setModified(false);
}

// ---- the range of a subtotal line ----

TEST_F(RangeCommandsTest, EnteringTheQuantityOfASubtotalAsksItsRange)
{
    rova::test::UiScript ui;
    EstimateEditor& window
        = open(estimateOf({testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 5002, "1", "200"),
            testLine(0, 3, 5003, "1", "300"), rangeLine(0, 4, 5, 1, 3)}));
    if (!window.tableInput())
        main->command(QStringLiteral("SpDEdit"))->trigger();
    QStringList asked;
    ui.dialogs().on("FrmHani1", [&](QDialog& dialog) {
        auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* last = dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        asked << first->text() + u'-' + last->text();
        rova::test::screenshotIfAsked(dialog, QStringLiteral("row-range"));
        first->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    goTo(window, 4, fld::fHinCD);
    window.editState().lastKey = 0;
    goTo(window, 4, fld::fMSu);
    EXPECT_EQ(asked, QStringList{QStringLiteral("1-3")});
    db::Table& lines = window.document().lines();
    EXPECT_EQ(lines.field(fld::fMSu).asString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(lines.field(fld::fKin).asString().toDouble(), 500);
    lines.cancel();
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
