/*
 * Exercises LinePosting against an estimate held in test work tables, with the window's lines
 * cursor wired the way the editor wires it. The fixture creates the header and top work item 0 and
 * builds the engine tables and scope over them. Field validation recomputes a line through
 * LineAmounts, and the cursor's before- and after-post events call the posting. The hooks only
 * record what the posting asks for: tree rebuilds, the sub-item entered, the line to show, backups
 * and status text. Each test seeds rows, calls settle() when totals matter, edits or inserts
 * through the window cursor and posts. It then reads results back through fresh cursors or the
 * engine tables.
 */
#include "features/editor/posting/lineposting.h"

#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "support/editortables.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;
using rova::editor::test::setField;

namespace {

// The estimate number that every seeded row, key and context.misNo uses, so all tables see one
// estimate.
const QString Key = QStringLiteral("FrmMis");

/// An estimate in the work tables with the window's cursors and the posting handlers
/// attached as the editor attaches them: quantities and prices recompute the line through
/// their validation, posts run the before- and after-post handlers.
class LinePostingTest : public ::testing::Test {
protected:
    LinePostingTest()
    {
        // Both aliases point at the same test folder, so work tables and masters are read from one
        // place.
        tables.session().setAlias(QLatin1String(schema::kWorkAlias), tables.folder());
        tables.session().setAlias(QLatin1String(schema::kMastersAlias), tables.folder());
        context.misNo = Key;
        lines.open();
        tables.append(schema::kHeaderTable, {{fld::fMisNo, Key}});
        tables.append(
            schema::kWorkItemsTable, {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fFLG, 1}});
        // The scope holds references to engineTables, services and context, so these members must
        // outlive it and the posting built on it.
        engineTables = std::make_unique<model::DbEstimateTables>(tables.session());
        scope = std::make_unique<model::EngineScope>(
            model::EngineScope{*engineTables, services, context});
        // Hooks are positional. In order they record a tree rebuild, record the entered sub-item,
        // move the window through show(), do nothing, count a backup and keep the status text.
        posting = std::make_unique<LinePosting>(lines, workItems, moduleLines, *scope, state,
            LinePosting::Hooks{
                [this] { ++treeRebuilds; },
                [this](int code) { enteredSubItem = code; },
                [this](int kouNo, int gyoNo) { show(kouNo, gyoNo); },
                [] {},
                [this] {
                    // When failBackup is set the backup throws, which lets a test check that the
                    // failure reaches the status text and the post still stands.
                    ++backups;
                    if (failBackup)
                        throw std::runtime_error("disk full");
                },
                [this](const QString& text) { status = text; },
                {},
            });
        posting->setTitleLineRule(QStringLiteral("0"), 1);
        // Quantity, estimate quantity, unit price and fMGen each recompute the line on validation,
        // so a setText followed by post already carries the new amount.
        for (const char* field : {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen})
            lines.field(QLatin1String(field)).events().onValidate
                = [this](db::Field&) { amounts.CalcLineAmounts(); };
        lines.events().beforePost = [this](db::Table&) { posting->BeforePost(); };
        lines.events().afterPost = [this](db::Table&) { posting->AfterPost(); };
    }

    // Detached items in these tests carry flag 0 and parent 1000, matching what the posting leaves
    // after a detach.
    void addWorkItem(int kouNo, int parent, int flag = 1)
    {
        tables.append(schema::kWorkItemsTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fOKouNo, parent}, {fld::fFLG, flag}});
    }

    // fSHin is the code as a number and fKin is quantity × price. For example, "1" and "1234.5"
    // store 1234.5, and a reference line with price "0" stores 0. Kind 8 marks a title line here
    // and 5 a subtotal.
    void addLine(int kouNo, int gyoNo, const char* code, const char* quantity, const char* price,
        int kind = 0)
    {
        tables.append(schema::kLinesTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo}, {fld::fHinCD, code},
                {fld::fSHin, QString::fromLatin1(code).toInt()}, {fld::fMSu, quantity},
                {fld::fGSu, quantity}, {fld::fMTan, price}, {fld::fMGen, "0"}, {fld::fGyoKu, kind},
                {fld::fKin,
                    QString::number(QString::fromLatin1(quantity).toDouble()
                        * QString::fromLatin1(price).toDouble())}});
    }

    /// Recomputes every total, as opening an estimate leaves it.
    void settle() { model::WholeEstimate(*scope).RecalcWholeEstimate(); }

    // shownWorkItem tells the posting which work item the window holds. The range keeps the cursor
    // inside that item's lines.
    void show(int kouNo, int gyoNo = 1)
    {
        state.shownWorkItem = kouNo;
        lines.setRange({Key, kouNo}, {Key, kouNo});
        lines.findKey({Key, kouNo, gyoNo});
    }

    // Refreshes first because the posting writes the header through other cursors. The currency
    // value is divided by 10000 to compare with plain amounts, such as 2769 for 300 + 2 × 1234.5.
    double headerTotal()
    {
        db::Table& header = tables.table(schema::kHeaderTable);
        header.refresh();
        header.findKey({Key});
        return header.field(fld::fKin).asCurrency() / 10000.0;
    }

    // Every call refreshes and repositions the same cursor, so read each returned row before
    // calling item() again.
    db::Table& item(int kouNo)
    {
        db::Table& t = tables.table(schema::kWorkItemsTable);
        t.refresh();
        EXPECT_TRUE(t.findKey({Key, kouNo})) << kouNo;
        return t;
    }

    // Lists "gyoNo:code" through the engine tables rather than the window cursor, giving what was
    // written rather than what the window shows.
    std::vector<QString> codesOf(int kouNo)
    {
        std::vector<QString> codes;
        for (const model::LineRow& line : engineTables->lines(Key, kouNo))
            codes.push_back(QString::number(line.gyoNo) + ":" + line.hinCD);
        return codes;
    }

    editor::test::EditorTables tables;
    model::EstimateContext context;
    model::EngineServices services;
    std::unique_ptr<model::DbEstimateTables> engineTables;
    std::unique_ptr<model::EngineScope> scope;
    // The window cursor and moduleLines are two cursors on the same lines table. The constructor
    // opens this one, and SetUp opens the other two.
    db::Table& lines = tables.closedTable(schema::kLinesTable, "window");
    db::Table& workItems = tables.closedTable(schema::kWorkItemsTable);
    db::Table& moduleLines = tables.closedTable(schema::kLinesTable);
    LineMasters masters{tables.closedTable(schema::kItemKindsTable),
        tables.closedTable(schema::kCompoundFormulasTable),
        tables.closedTable(schema::kClassificationsTable)};
    LineAmounts amounts{lines, workItems, masters, context, services};
    LinePostingState state;
    std::unique_ptr<LinePosting> posting;

    int treeRebuilds = 0;
    int enteredSubItem = 0;
    int backups = 0;
    bool failBackup = false;
    QString status;

    void SetUp() override
    {
        workItems.open();
        moduleLines.open();
    }
};

TEST_F(LinePostingTest, QuantityChangeRecomputesTheLineAndRollsUpToTheHeader)
{
    addLine(0, 1, "5001", "1", "300");
    addLine(0, 2, "12", "2", "0");
    addWorkItem(12, 0);
    addLine(12, 1, "91000", "0", "0", 8);
    addLine(12, 2, "5002", "1", "1234.5");
    settle();
    ASSERT_EQ(headerTotal(), 300 + 2 * 1234.5);

    // After the edit, 2.5 × 1234.5 = 3086.25 is stored as "3086", becoming sub-item 12's total.
    // The reference line's quantity of 2 then gives 300 + 6172 in the header. A single post makes
    // exactly one backup.
    show(12, 2);
    lines.edit();
    lines.field(fld::fMSu).setText(QStringLiteral("2.5"));
    lines.post();

    ASSERT_TRUE(lines.findKey({Key, 12, 2}));
    EXPECT_EQ(lines.field(fld::fKin).asString(), QStringLiteral("3086"));
    EXPECT_EQ(item(12).field(fld::fTKin).asFloat(), 3086);
    EXPECT_EQ(headerTotal(), 300 + 2 * 3086);
    EXPECT_EQ(backups, 1);
}

TEST_F(LinePostingTest, NewLineAtThreeOfFiveRenumbersAndMovesTheSubtotalRange)
{
    for (int n = 1; n <= 4; ++n)
        addLine(0, n, "5001", "1", "100");
    tables.append(schema::kLinesTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fGyoNo, 5}, {fld::fHinCD, "91001"},
            {fld::fGyoKu, 5}, {fld::fMSu, "1"}, {fld::fGSu, "4"}, {fld::fMTan, "0"},
            {fld::fMGen, "0"}, {fld::fKin, "400"}});
    settle();
    show(0, 3);
    state.insertLineNo = 3;

    lines.insert();
    lines.field(fld::fHinCD).setAsString(QStringLiteral("6001"));
    lines.field(fld::fMSu).setText(QStringLiteral("2"));
    lines.field(fld::fMTan).setText(QStringLiteral("50"));
    lines.post();

    EXPECT_EQ(codesOf(0),
        (std::vector<QString>{"1:5001", "2:5001", "3:6001", "4:5001", "5:5001", "6:91001"}));
    const auto subtotal = engineTables->line(Key, 0, 6);
    ASSERT_TRUE(subtotal);
    EXPECT_EQ(subtotal->rangeFirst(), 1);
    EXPECT_EQ(subtotal->rangeLast(), 5);
    EXPECT_EQ(subtotal->amounts[0], 500);
    EXPECT_EQ(headerTotal(), 500);
}

TEST_F(LinePostingTest, NewLineWithoutCodeIsDroppedAndRefusedEntryKeepsTheLineInEdit)
{
    addLine(0, 1, "5001", "1", "100");
    show(0, 1);

    // A new line without a code is refused and discarded, so the cursor returns to browse. A set
    // errorColumn is also refused, but the cursor stays in edit for correction.
    lines.insert();
    EXPECT_THROW(lines.post(), db::Abort);
    EXPECT_EQ(lines.state(), db::DataSet::State::Browse);
    EXPECT_EQ(codesOf(0).size(), 1u);

    lines.edit();
    state.errorColumn = 4;
    EXPECT_THROW(lines.post(), db::Abort);
    EXPECT_EQ(lines.state(), db::DataSet::State::Edit);
}

TEST_F(LinePostingTest, CodeFromSubItemToItemDetachesTheWholeSubtree)
{
    addLine(0, 1, "12", "1", "0");
    addWorkItem(12, 0);
    addWorkItem(20, 12);
    addLine(12, 1, "20", "1", "0");
    addWorkItem(21, 20);
    addLine(20, 1, "21", "1", "0");
    settle();
    show(0, 1);

    // Replacing sub-item 12 with item 1001 detaches 12 and its descendants 20 and 21, moves 12
    // under 1000 and rebuilds the tree once.
    lines.edit();
    lines.field(fld::fHinCD).setAsString(QStringLiteral("1001"));
    lines.post();

    EXPECT_EQ(item(12).field(fld::fFLG).asInteger(), 0);
    EXPECT_EQ(item(12).field(fld::fOKouNo).asInteger(), 1000);
    EXPECT_EQ(item(20).field(fld::fFLG).asInteger(), 0);
    EXPECT_EQ(item(21).field(fld::fFLG).asInteger(), 0);
    EXPECT_EQ(treeRebuilds, 1);
    EXPECT_FALSE(state.subItemDetached);
}

TEST_F(LinePostingTest, CodeFromOneSubItemToAnotherFlagsBothSubtrees)
{
    addLine(0, 1, "12", "1", "0");
    addWorkItem(12, 0);
    addWorkItem(20, 12);
    addWorkItem(13, 1000, 0);
    addWorkItem(30, 13, 0);
    settle();
    show(0, 1);

    // Switching to detached sub-item 13 detaches 12's subtree and reattaches 13 and its child 30
    // under item 0, then enters 13.
    lines.edit();
    lines.field(fld::fHinCD).setAsString(QStringLiteral("13"));
    lines.post();

    EXPECT_EQ(item(12).field(fld::fOKouNo).asInteger(), 1000);
    EXPECT_EQ(item(20).field(fld::fFLG).asInteger(), 0);
    EXPECT_EQ(item(13).field(fld::fFLG).asInteger(), 1);
    EXPECT_EQ(item(13).field(fld::fOKouNo).asInteger(), 0);
    EXPECT_EQ(item(30).field(fld::fFLG).asInteger(), 1);
    EXPECT_EQ(enteredSubItem, 13);
}

TEST_F(LinePostingTest, NewSubItemGetsItsTitleLineUnlessSettingsSayNone)
{
    for (const auto& [rule, titled] : {std::pair{"0", true}, std::pair{"2", false}}) {
        // Each pass uses a different code so the second one creates a new sub-item. Rule "0" adds
        // a 91000 title line named after the entered line and moves insertLineNo past it; rule "2"
        // adds none.
        const int code = titled ? 20 : 21;
        posting->setTitleLineRule(QString::fromLatin1(rule), 3);
        state.insertLineNo = 1;
        show(0, 1);
        lines.insert();
        lines.field(fld::fHinCD).setAsString(QString::number(code));
        lines.field(fld::fMei).setAsString(QStringLiteral("電気設備"));
        lines.post();

        EXPECT_EQ(item(code).field(fld::fOKouNo).asInteger(), 0);
        EXPECT_EQ(enteredSubItem, code);
        const auto title = engineTables->line(Key, code, 1);
        ASSERT_EQ(title.has_value(), titled) << rule;
        if (titled) {
            EXPECT_EQ(title->hinCD, QStringLiteral("91000"));
            EXPECT_EQ(title->mei, QStringLiteral("電気設備"));
            EXPECT_EQ(title->gyoKu, 8);
            EXPECT_EQ(state.insertLineNo, 2);
        }
    }
}

TEST_F(LinePostingTest, FailedBackupIsReportedAndThePostStays)
{
    addLine(0, 1, "5001", "1", "100");
    settle();
    // The post completes despite the failing backup: 3 × 100 reaches the header, and the error
    // text lands in status.
    failBackup = true;
    show(0, 1);

    lines.edit();
    lines.field(fld::fMSu).setText(QStringLiteral("3"));
    EXPECT_NO_THROW(lines.post());

    EXPECT_EQ(headerTotal(), 300);
    EXPECT_EQ(status, documents::EstimateDocument::backupFailedText(QStringLiteral("disk full")));
}

TEST_F(LinePostingTest, DownOnTheLastLineLeavesTheNextNumberForAppending)
{
    addLine(0, 1, "5001", "1", "100");
    addLine(0, 2, "5001", "1", "100");
    show(0, 2);
    posting->setLastKey(LinePosting::LastKey::Down);

    lines.edit();
    lines.field(fld::fMSu).setText(QStringLiteral("2"));
    lines.post();

    EXPECT_EQ(state.insertLineNo, 3);
}

} // namespace
