// The command table over a state the test sets: enabling by works and rule, the checks a rule
// keeps, places, scopes and the refusals.

#include "controls/commandtable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace rova::controls::test {
namespace {

/// A state the rules read, set by the test.
class FakeState final : public CommandState {
public:
    // Each field feeds one override below; the defaults make every rule false and show no work
    // item.
    bool open = false;
    bool browsing = false;
    int workItem = -1;
    QStringList checked;

    bool estimateOpen() const override { return open; }
    bool activeEditorBrowsing() const override { return browsing; }
    int shownWorkItem() const override { return workItem; }
    // A command counts as checked when its id is in the list.
    bool commandChecked(const QString& id) const override { return checked.contains(id); }
};

/// A table over a FakeState the test changes.
struct Table {
    // afterEach is handed to the table; the first test counts it to see that it runs once per
    // triggered action.
    explicit Table(std::function<void()> afterEach = {})
        : table(
            owner, QStringLiteral("test"), [this]() -> const CommandState& { return state; },
            std::move(afterEach))
    {
    }

    // Lists the full ids of enabled entries in listing order, so a test sees what the rules allow
    // without a refresh.
    QStringList enabled() const
    {
        QStringList ids;
        for (const CommandEntry& entry : table.listing()) {
            if (entry.enabled)
                ids << entry.id;
        }
        return ids;
    }

    // Members are built in this order: owner and state exist before table, whose constructor takes
    // the owner and a getter for state.
    QWidget owner;
    FakeState state;
    CommandTable table;
};

TEST(CommandTable, EnablesWhatWorksAndWhatItsRuleAllows)
{
    int runs = 0;
    int refreshes = 0;
    Table t([&refreshes] { ++refreshes; });
    CommandTable& table = t.table;
    // No enabledWhen, so this command is enabled whenever it has an action.
    table.add({.id = "Always", .caption = "常に(&A)", .action = [&runs] { ++runs; }});
    table.add({.id = "Open",
        .caption = "開いて",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [] {}});
    table.add({.id = "Browse",
        .caption = "参照中",
        .enabledWhen = &CommandState::activeEditorBrowsing,
        .action = [] {}});
    // No action: it is listed but never works or enables.
    table.add({.id = "Later", .caption = "まだ"});
    // Added but never placed, so it shows only in unplaced().
    table.add({.id = "Unplaced", .caption = "どこにも"});
    // Place order, not add order, sets the listing order, as checked below.
    for (const char* id : {"Later", "Browse", "Open", "Always"})
        table.place(QString::fromLatin1(id));

    table.refresh();
    // Ids in the listing carry the table's prefix; only Always is enabled while every rule is
    // false.
    EXPECT_EQ(t.enabled(), QStringList{QStringLiteral("test.Always")});
    t.state.open = true;
    t.state.browsing = true;
    EXPECT_EQ(t.enabled(), (QStringList{"test.Browse", "test.Open", "test.Always"}))
        << "the listing asks the rules now";
    // The QAction keeps the state of the last refresh.
    EXPECT_FALSE(table.action(QStringLiteral("Open"))->isEnabled()) << "until a refresh";
    table.refresh();
    EXPECT_TRUE(table.action(QStringLiteral("Open"))->isEnabled());

    // The listing follows the places; a command without an action never enables.
    const QList<CommandEntry> entries = table.listing();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].id, QStringLiteral("test.Later"));
    EXPECT_EQ(entries[0].caption, QStringLiteral("まだ"));
    EXPECT_FALSE(entries[0].works);
    EXPECT_EQ(table.unplaced(), QStringList{QStringLiteral("Unplaced")});

    QAction* always = table.action(QStringLiteral("Always"));
    ASSERT_TRUE(always);
    EXPECT_EQ(always->objectName(), QStringLiteral("Always")) << "the bare id";
    EXPECT_EQ(always->text(), QStringLiteral("常に(&A)"));
    always->trigger();
    EXPECT_EQ(runs, 1);
    // The refresh() calls do not count; only the trigger ran afterEach.
    EXPECT_EQ(refreshes, 1);
    // Unplaced commands have no action object.
    EXPECT_EQ(table.action(QStringLiteral("Unplaced")), nullptr);
}

// Between menus a window may keep every working command enabled for its shortcut: the rule
// then decides when it is triggered.
TEST(CommandTable, ATriggeredCommandRunsOnlyWhenItsRuleHoldsThen)
{
    Table t;
    int runs = 0;
    t.table.add({.id = "Open",
        .caption = "開いて",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [&runs] { ++runs; }});
    // Mode is checkable; a refused trigger must not toggle it either.
    t.table.add({.id = "Mode",
        .caption = "切換",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [&runs] { ++runs; },
        .checkable = true});
    t.table.add({.id = "Later", .caption = "まだ"});
    QAction& open = t.table.place(QStringLiteral("Open"));
    QAction& mode = t.table.place(QStringLiteral("Mode"));
    QAction& later = t.table.place(QStringLiteral("Later"));
    // Enables every placed command that has an action, whatever its rule, so Later stays disabled.
    t.table.enableWorkingCommands();
    EXPECT_TRUE(open.isEnabled());
    EXPECT_FALSE(later.isEnabled());

    open.trigger();
    mode.trigger();
    // Both triggers are dropped because estimateOpen is false at trigger time.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(mode.isChecked()) << "a refused switch keeps its check";
    EXPECT_FALSE(t.table.allows(QStringLiteral("Open")));
    t.state.open = true;
    open.trigger();
    // run goes through the same rule check as a trigger; with the state open, both actions now
    // run.
    t.table.run(QStringLiteral("Mode"));
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(t.table.allows(QStringLiteral("Later")));
    // allows is false for a command without an action and for an id never added.
    EXPECT_FALSE(t.table.allows(QStringLiteral("Unknown")));
}

TEST(CommandTable, RefusesIdsTwiceUnknownOrEmpty)
{
    Table t;
    CommandTable& table = t.table;
    table.add({.id = "One", .caption = "一"});
    // Duplicate and empty ids throw at add; unknown or already placed ids throw at place, and
    // placeMenu on a placed id throws too.
    EXPECT_THROW(table.add({.id = "One", .caption = "二"}), std::logic_error);
    EXPECT_THROW(table.add({.caption = "名無し"}), std::logic_error);
    EXPECT_THROW(table.place(QStringLiteral("Two")), std::logic_error);
    table.place(QStringLiteral("One"));
    EXPECT_THROW(table.place(QStringLiteral("One")), std::logic_error);
    EXPECT_THROW(table.placeMenu(QStringLiteral("One"), t.owner), std::logic_error);
}

TEST(CommandTable, TakesShortcutHintAndCheckedState)
{
    Table t;
    CommandTable& table = t.table;
    table.add({.id = "Bar",
        .caption = "表示",
        .shortcut = Qt::CTRL | Qt::Key_F1,
        .checkable = true,
        .checked = true});
    table.add({.id = "Button", .caption = "入力切換", .hint = "表形式入力", .hidden = true});
    table.add({.id = "Dots", .caption = "開く(&O)..."});
    const QAction& bar = table.place(QStringLiteral("Bar"));
    const QAction& button = table.place(QStringLiteral("Button"));
    EXPECT_EQ(bar.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_TRUE(bar.isChecked());
    // Without a hint the tooltip is the caption.
    EXPECT_EQ(bar.toolTip(), QStringLiteral("表示"));
    // The tooltip drops the ampersand and the trailing dots of the caption.
    EXPECT_EQ(table.place(QStringLiteral("Dots")).toolTip(), QStringLiteral("開く(O)"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("表形式入力"));
    EXPECT_FALSE(button.isVisible());
    // checkable defaults to false.
    EXPECT_FALSE(button.isCheckable());
}

TEST(CommandTable, CheckedStateFollowsItsRuleAndRadioGroupsExclude)
{
    Table t;
    CommandTable& table = t.table;
    table.add({.id = "Table",
        .caption = "表形式で入力",
        .action = [] {},
        .checkable = true,
        .checkedWhen = &CommandState::activeEditorBrowsing});
    table.add({.id = "Pat0",
        .caption = "標準(&0)",
        .action = [] {},
        .checkable = true,
        .checked = true,
        .radioGroup = "MeiPat"});
    table.add({.id = "Pat1",
        .caption = "ユーザーパターン1(&1)",
        .action = [] {},
        .checkable = true,
        .radioGroup = "MeiPat"});
    QAction& input = table.place(QStringLiteral("Table"));
    QAction& normal = table.place(QStringLiteral("Pat0"));
    QAction& user = table.place(QStringLiteral("Pat1"));

    t.state.browsing = true;
    table.refresh();
    EXPECT_TRUE(input.isChecked());
    // A checkedWhen rule sets the check on each refresh, overriding the toggle that a trigger
    // makes.
    input.trigger(); // the rule, not the click, decides
    table.refresh();
    EXPECT_TRUE(input.isChecked());
    t.state.browsing = false;
    table.refresh();
    EXPECT_FALSE(input.isChecked());

    // Pat1 and Pat0 share radioGroup MeiPat, so checking one unchecks the other.
    user.trigger();
    EXPECT_TRUE(user.isChecked());
    EXPECT_FALSE(normal.isChecked());
}

TEST(CommandTable, ASecondMenuRepeatsAPlacedCommandWithItsOneAction)
{
    Table t;
    CommandTable& table = t.table;
    table.add({.id = "New1", .caption = "新規作成(&N)", .action = [] {}});
    // placeAgain needs an earlier place of the same id.
    EXPECT_THROW(table.placeAgain(QStringLiteral("New1")), std::logic_error);
    QAction& first = table.place(QStringLiteral("New1"));
    EXPECT_EQ(&table.placeAgain(QStringLiteral("New1")), &first);
    // A repeated placement adds no second entry.
    EXPECT_EQ(table.listing().size(), 1);
}

// A submenu is a command without action that its rule enables.
TEST(CommandTable, ASubmenuEnablesByItsRule)
{
    Table t;
    t.table.add(
        {.id = "MnHani", .caption = "範囲処理(&C)", .enabledWhen = &CommandState::estimateOpen});
    // placeMenu makes a QMenu named by the bare id and titled with the caption.
    QMenu& menu = t.table.placeMenu(QStringLiteral("MnHani"), t.owner);
    EXPECT_EQ(menu.objectName(), QStringLiteral("MnHani"));
    EXPECT_EQ(menu.title(), QStringLiteral("範囲処理(&C)"));
    t.table.refresh();
    // The menu's own action follows the rule on refresh.
    EXPECT_FALSE(menu.menuAction()->isEnabled());
    t.state.open = true;
    t.table.refresh();
    EXPECT_TRUE(menu.menuAction()->isEnabled());
    // works holds for a submenu even though it has no action.
    EXPECT_TRUE(t.table.listing().at(0).works);
}

} // namespace
} // namespace rova::controls::test
