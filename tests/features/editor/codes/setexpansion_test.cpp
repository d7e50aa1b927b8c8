/*
 * Exercises what happens when a set item's code is typed into a line: its members replace or join
 * the lines, or the set is refused and nothing changes. The CodeEntryTest fixture supplies the
 * tables, the `lines` data set, the scripted `ui`, the count answer and the code-entry calls.
 * Here, the constructor adds four plain items, `addSet` writes a set and its member rows, and
 * `sixLines` lays out lines and a subtotal. A typed set code ends in db::Abort whether it expands
 * or is refused, so each test tells the two apart by the lines, totals and messages left
 * afterwards. The doubling-set case runs in a child process under a bound, and SetMembers::of and
 * the count dialog are also checked on their own.
 */
#include "codeentryfixture.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/codeentrymessages.h"
#include "features/editor/codes/setcountdialog.h"
#include "features/editor/codes/setmembers.h"
#include "model/moneyoutofrange.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/ui/messages.h"
#include "support/childtest.h"
#include "support/screenshot.h"
#include "support/typetext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rova;
using namespace rova::editor;
using rova::editor::test::CodeEntryTest;
namespace schema = rova::model::schema;

namespace {

// Every test starts from items 6001 to 6004. Each test adds its own sets, then lays out lines and
// shows the line whose code it enters.
class SetExpansionTest : public CodeEntryTest {
protected:
    SetExpansionTest()
    {
        addItem(6001, QStringLiteral("ボックス"), QStringLiteral("個"), 100);
        addItem(6002, QStringLiteral("配管"), QStringLiteral("m"), 200);
        addItem(6003, QStringLiteral("支持金具"), QStringLiteral("本"), 300);
        // The fifth argument is 6004's cost of 600. The lump-sum test expects it multiplied into
        // the line's mGen as 600 × 3 × 2 = 3600.
        addItem(6004, QStringLiteral("据付工事"), QStringLiteral("式"), 1000, 600);
    }

    // Writes the set's item row with fSetFlg "1" and price 1. It then writes one member row per
    // pair, numbered from 1 in the order given. An empty list gives a set with no rows, as 7201
    // needs.
    void addSet(int code, const std::vector<std::pair<int, int>>& members)
    {
        tables.append(schema::kItemsTable,
            {{fld::fCD, code}, {fld::fMei, "セット"}, {fld::fTani, "組"}, {fld::fTanka, 1.0},
                {fld::fSetFlg, "1"}});
        int row = 0;
        // The row counter is pre-incremented, so the first member is row 1.
        for (const auto& [member, multiplier] : members)
            addSetRow(code, ++row, member, multiplier);
    }

    /// Lines 1 to 5 of work item 0 at 100 each and a subtotal of lines 1 to 5 as line 6.
    void sixLines()
    {
        for (int n = 1; n <= 5; ++n)
            addLine(n, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("100"));
        addSubtotal(6, 1, 5);
        settle();
    }

    // Returns the mSu of lines from..to inclusive, read through the fixture's line(n).
    std::vector<QString> quantities(int from, int to)
    {
        std::vector<QString> result;
        for (int n = from; n <= to; ++n)
            result.push_back(line(n)->mSu);
        return result;
    }

    /// What the line in edit holds of the item a code fills in.
    QStringList itemFieldsOfLine()
    {
        // Reads every field from the line in edit, so a refused set can be shown to have left none
        // of its item data behind.
        QStringList values;
        for (const char* field : {fld::fHinCD, fld::fMei, fld::fTani, fld::fMTan, fld::fSouTan,
                 fld::fMGen, fld::fTeiTan, fld::fHinsyu, fld::fHinban, fld::fGyoKu})
            values << text(field);
        return values;
    }

    // These are the "line:code" pairs that codesOf(0) reports for sixLines, and the refusal tests
    // compare against them.
    const std::vector<QString> untouched
        = {QStringLiteral("1:5001"), QStringLiteral("2:5001"), QStringLiteral("3:5001"),
            QStringLiteral("4:5001"), QStringLiteral("5:5001"), QStringLiteral("6:91001")};
};

TEST_F(SetExpansionTest, ThreeMembersReplaceLineFourAndMoveTheLinesBehind)
{
    addSet(7000, {{6001, 1}, {6002, 2}, {6003, 3}});
    sixLines();
    show(0, 4);
    answerSetCount(QStringLiteral("2"));

    // db::Abort is expected even though the set expands; the results below show that it went in.
    EXPECT_THROW(enterCode(QStringLiteral("7000")), db::Abort);

    EXPECT_EQ(codesOf(0),
        (std::vector<QString>{
            "1:5001", "2:5001", "3:5001", "4:6001", "5:6002", "6:6003", "7:5001", "8:91001"}));
    EXPECT_EQ(quantities(4, 6), (std::vector<QString>{"2", "4", "6"}));
    EXPECT_EQ(line(5)->gSu, QStringLiteral("4"));
    EXPECT_EQ(line(5)->mei, QStringLiteral("配管"));
    EXPECT_EQ(line(6)->amounts[0], 1800);
    EXPECT_EQ(line(8)->rangeFirst(), 1);
    EXPECT_EQ(line(8)->rangeLast(), 7);
    EXPECT_EQ(line(8)->amounts[0], 400 + 200 + 800 + 1800);
    EXPECT_EQ(headerTotal(), 3200);
    EXPECT_EQ(lines.state(), db::DataSet::State::Browse);
    EXPECT_EQ(shownAfterExpansion, 6);
    EXPECT_EQ(state.insertLineNo, 0);
    EXPECT_EQ(postDuringDialog, false); // posting was held while the count was asked
    // Only the count dialog was shown during the expansion.
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("FrmSetSu")});
}

// Member 6004 has the unit 式, so its quantity stays 1 and its price and cost take the factor
// instead: 1000 × 3 × 2 = 6000 and 600 × 3 × 2 = 3600. Member 6001 takes quantity 1 × 2 = 2, so
// the header is 100 + 6000 + 200 + 100.
TEST_F(SetExpansionTest, SetOnANewLineInsertsAllMembersAndMultipliesLumpSumPrices)
{
    addSet(7100, {{6004, 3}, {6001, 1}});
    addLine(1, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("100"));
    addLine(2, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("100"));
    settle();
    show(0, 2);
    answerSetCount(QStringLiteral("2"));

    EXPECT_THROW(insertCode(2, QStringLiteral("7100")), db::Abort);

    EXPECT_EQ(codesOf(0), (std::vector<QString>{"1:5001", "2:6004", "3:6001", "4:5001"}));
    EXPECT_EQ(line(2)->mSu, QStringLiteral("1"));
    EXPECT_EQ(line(2)->mTan, QStringLiteral("6000"));
    EXPECT_EQ(line(2)->mGen, QStringLiteral("3600"));
    EXPECT_EQ(line(3)->mSu, QStringLiteral("2"));
    EXPECT_EQ(headerTotal(), 100 + 6000 + 200 + 100);
}

// A member whose amount leaves the money range (1,000,000,000 × 999,999) refuses the whole
// set, on a line being edited and on a new one: every line and total stays, and the line keeps
// its edit with what was typed into it, a new one its place, the window's state as it was.
TEST_F(SetExpansionTest, AMemberBeyondTheMoneyRangeRefusesTheWholeSet)
{
    // At 1e9 and a count of 999999, 6005's amount exceeds the money range.
    addItem(6005, QStringLiteral("受変電設備"), QStringLiteral("台"), 1e9);
    addSet(7600, {{6001, 1}, {6005, 1}});
    for (const bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "new line" : "line 4");
        sixLines();
        show(0, 4);
        codeEntryMode = 1;
        answerSetCount(QStringLiteral("999999"));
        if (inserting)
            state.insertLineNo = 4;
        inserting ? lines.insert() : lines.edit();
        lines.field(fld::fMei).setAsString(QStringLiteral("入力中"));

        // Setting the field directly runs the code handling inside the field change, so the range
        // error surfaces as MoneyOutOfRange rather than db::Abort.
        EXPECT_THROW(
            lines.field(fld::fHinCD).setAsString(QStringLiteral("7600")), model::MoneyOutOfRange);

        EXPECT_EQ(codesOf(0), untouched);
        EXPECT_EQ(headerTotal(), 500);
        EXPECT_EQ(lines.state(), inserting ? db::DataSet::State::Insert : db::DataSet::State::Edit);
        EXPECT_EQ(text(fld::fMei), QStringLiteral("入力中"));
        // A new row keeps an empty code; an edited line keeps its old 5001.
        EXPECT_EQ(text(fld::fHinCD), inserting ? QString() : QStringLiteral("5001"));
        // The new row keeps its insertion position 3. An edited line has none, so -1 is expected.
        EXPECT_EQ(lines.insertionRow(), inserting ? 3 : -1);
        EXPECT_EQ(state.insertLineNo, inserting ? 4 : 1);
        EXPECT_EQ(codeEntryMode, 1);
        lines.cancel();
        EXPECT_EQ(codesOf(0), untouched);
        // Emptying the lines table lets the next pass build sixLines from nothing rather than on
        // top of these lines.
        tables.table(schema::kLinesTable).emptyTable();
    }
}

TEST_F(SetExpansionTest, SetWithoutExistingMembersWarnsAndChangesNothing)
{
    addSet(7200, {{9001, 1}, {9002, 2}});
    addSet(7201, {});
    for (int set : {7200, 7201}) {
        sixLines();
        show(0, 4);
        ui.answer(ui::MsgResult::Ok);
        const QStringList before = itemFieldsOfLine();

        EXPECT_THROW(enterCode(QString::number(set)), db::Abort);

        EXPECT_EQ(ui.messages().back().text, NoSetMembersMessage.toString());
        EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Warning);
        EXPECT_EQ(itemFieldsOfLine(), before) << "nothing of the set stays on the line";
        lines.cancel();
        EXPECT_EQ(codesOf(0), untouched);
        EXPECT_TRUE(ui.dialogs().shown().isEmpty());
        tables.table(schema::kLinesTable).emptyTable();
    }
}

TEST_F(SetExpansionTest, SetContainingItselfIsRefusedWithAMessage)
{
    // Set 7300 contains itself directly, while 7400 does so through 7401, which contains 7400.
    // Both must be refused.
    addSet(7300, {{6001, 1}, {7300, 1}});
    addSet(7400, {{6001, 1}, {7401, 1}});
    addSet(7401, {{6002, 1}, {7400, 2}});
    sixLines();
    for (int set : {7300, 7400}) {
        show(0, 4);
        ui.answer(ui::MsgResult::Ok);
        const QStringList before = itemFieldsOfLine();

        EXPECT_THROW(enterCode(QString::number(set)), db::Abort);

        EXPECT_EQ(ui.messages().back().text, SetContainsItselfMessage.toString()) << set;
        EXPECT_EQ(itemFieldsOfLine(), before) << "nothing of the set stays on the line";
        lines.cancel();
        EXPECT_EQ(codesOf(0), untouched);
    }
    // The self-containing check runs before the count dialog, so no dialog appears for either set.
    EXPECT_TRUE(ui.dialogs().shown().isEmpty());
}

/// The environment variable that names the last member of the doubling sets a child expands.
constexpr const char* kDoublingSetsVariable = "ROVA_DOUBLING_SETS_LAST_MEMBER";

// A damaged master whose sets each name the next twice, 40 deep, ending in an item (2^39
// members) or in a missing one (none, found by walking 2^40 rows): refused at the rows a work
// item has lines for.
TEST_F(SetExpansionTest, DoublingSetsInAChild)
{
    // This test runs only inside the child started by SetExpansionBound, which sets the variable
    // to the last member's code.
    const QString lastMember = qEnvironmentVariable(kDoublingSetsVariable);
    if (lastMember.isEmpty())
        GTEST_SKIP() << "run by SetExpansionBound.DoublingSetsAreRefusedWithinABound";
    // Sets 8000 to 8038 each hold the next set twice, with multipliers 1 and 2. Set 8039 holds the
    // last member, so full expansion would double 39 times.
    for (int set = 8000; set < 8039; ++set)
        addSet(set, {{set + 1, 1}, {set + 1, 2}});
    addSet(8039, {{lastMember.toInt(), 1}});
    sixLines();
    show(0, 4);
    ui.answer(ui::MsgResult::Ok);
    const QStringList before = itemFieldsOfLine();

    EXPECT_THROW(enterCode(QStringLiteral("8000")), db::Abort);

    // The set must be refused with SetTooLargeMessage alone, before any count is asked and with
    // the line untouched.
    EXPECT_EQ(ui.onlyMessage(), SetTooLargeMessage.toString());
    EXPECT_EQ(itemFieldsOfLine(), before) << "nothing of the set stays on the line";
    lines.cancel();
    EXPECT_EQ(codesOf(0), untouched);
    EXPECT_TRUE(ui.dialogs().shown().isEmpty());
}

// Runs the doubling test once with a member that exists and once with one that does not, each in a
// child process limited by kChildWorkBound and the last argument.
TEST(SetExpansionBound, DoublingSetsAreRefusedWithinABound)
{
    for (const char* lastMember : {"6001", "9001"}) {
        SCOPED_TRACE(lastMember);
        const rova::test::BoundedChildRun run = rova::test::runChildTestWithin(
            QStringLiteral("SetExpansionTest.DoublingSetsInAChild"), kDoublingSetsVariable,
            QString::fromLatin1(lastMember), rova::test::kChildWorkBound, qint64(2) << 30);
        // If the run did not end, the child was still working when the bound was reached.
        EXPECT_TRUE(run.ended) << "still expanding at the bound";
        EXPECT_TRUE(run.passed()) << run.output.toStdString();
    }
}

TEST_F(SetExpansionTest, CancelledCountLeavesTheLinesAsTheyWere)
{
    addSet(7000, {{6001, 1}, {6002, 2}});
    sixLines();
    show(0, 4);
    // `nullopt` makes the scripted count dialog end without a count, which must leave the line as
    // it was.
    answerSetCount(std::nullopt);
    const QStringList before = itemFieldsOfLine();

    EXPECT_THROW(enterCode(QStringLiteral("7000")), db::Abort);

    EXPECT_EQ(itemFieldsOfLine(), before) << "nothing of the set stays on the line";
    lines.cancel();
    EXPECT_EQ(codesOf(0), untouched);
}

// Set 7500 flattens in order. Member 6001 keeps ×2, and 9009 is dropped because it is not an item.
// 7501 ×3 becomes 6002 at 2 × 3 = 6 and 6003 at 1 × 3 = 3.
TEST_F(SetExpansionTest, NestedSetStandsForItsMembersTimesItsMultiplier)
{
    addSet(7500, {{6001, 2}, {9009, 1}, {7501, 3}});
    addSet(7501, {{6002, 2}, {6003, 1}});
    const auto members = SetMembers::of(7500, masters);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].code, 6001);
    EXPECT_EQ(members[0].multiplier, 2);
    EXPECT_EQ(members[1].code, 6002);
    EXPECT_EQ(members[1].multiplier, 6);
    EXPECT_EQ(members[2].code, 6003);
    EXPECT_EQ(members[2].multiplier, 3);
}

TEST(FrmSetSuTest, CountTakesDigitsAndOnePointAndMustReadAsANumber)
{
    rova::test::UiScript ui;
    SetCountDialog dialog;
    rova::test::screenshotIfAsked(dialog, QStringLiteral("FrmSetSu"));
    QLineEdit& count = *dialog.findChild<QLineEdit*>(QStringLiteral("eSu"));
    QPushButton& ok = *dialog.findChild<QPushButton*>(QStringLiteral("BtOK"));
    // The second point and the 'a' are refused, and so is the full-width digit typed next, so the
    // field reads "1.23" after three beeps.
    QTest::keyClicks(&count, QStringLiteral("1.2.3a"));
    rova::test::typeText(count, QStringLiteral("２"));
    EXPECT_EQ(count.text(), QStringLiteral("1.23")) << "full-width digits are refused too";
    EXPECT_EQ(ui.beeps().size(), 3u);

    // A lone point passes the key filter but does not parse. OK then shows the message, leaves the
    // dialog un-accepted and selects the text.
    count.setText(QStringLiteral("."));
    ui.answer(ui::MsgResult::Ok);
    ok.click();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n'.' は浮動小数点数値として正しくありません"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(count.selectedText(), QStringLiteral(".")) << "to be typed again";

    // Once the count parses, OK accepts it, and setCount returns it as a number.
    count.setText(QStringLiteral("2.5"));
    ok.click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.setCount(), 2.5);
}

} // namespace
