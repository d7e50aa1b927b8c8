/*
 * Checks a navigator bar bound to the fixture's three-row dataset, together with an edit on fMei.
 * The helpers reach its tool buttons by object name, and name() reads fMei on the current row.
 * Each click can then be checked by the row it lands on and by which buttons it enables.
 */
#include "dataformfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/abort.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbnavigator.h"
#include "support/uiscript.h"

#include <QTest>
#include <QToolButton>

namespace rova::ui {
namespace {

using db::DataSet;
using rova::test::UiScript;

class NavigatorTest : public test::DataFormTest {
protected:
    NavigatorTest()
    {
        add<DbEdit>("EditMei", fld::fMei);
        nav = new DbNavigator;
        nav->setObjectName(QStringLiteral("DBNavigator1"));
        nav->setDataSource(&source);
        layout->addWidget(nav);
        showForm();
    }
    void click(const char* name) { find<QToolButton>(name).click(); }
    bool enabled(const char* name) { return find<QToolButton>(name).isEnabled(); }
    QString name() const { return t->field(fld::fMei).asString(); }

    DbNavigator* nav;
};

TEST_F(NavigatorTest, MovesAndEditsTheRowsAndEnablesItsButtonsByState)
{
    // On row 0 in browse state there is no earlier row to go to and nothing to post.
    EXPECT_FALSE(enabled("nbFirst"));
    EXPECT_TRUE(enabled("nbNext"));
    EXPECT_FALSE(enabled("nbPost"));
    click("nbNext");
    EXPECT_EQ(name(), "L2");
    click("nbLast");
    EXPECT_EQ(name(), "L3");
    EXPECT_FALSE(enabled("nbNext"));
    click("nbFirst");
    EXPECT_EQ(name(), "L1");

    // A text typed in an edit goes in before the navigator posts.
    auto& edit = find<DbEdit>("EditMei");
    focus("EditMei");
    edit.selectAll();
    // Typing puts the dataset in edit, which enables Post and disables Edit; Post has to take the
    // edit's pending text first for name() to read "new".
    QTest::keyClicks(&edit, "new");
    EXPECT_TRUE(enabled("nbPost"));
    EXPECT_FALSE(enabled("nbEdit"));
    click("nbPost");
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(name(), "new");

    click("nbEdit");
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    click("nbCancel");
    EXPECT_EQ(t->state(), DataSet::State::Browse);

    nav->setVisibleButtons(NavButton::First | NavButton::Last);
    EXPECT_TRUE(nav->button(NavButton::Last)->isVisibleTo(nav));
    EXPECT_FALSE(nav->button(NavButton::Next)->isVisibleTo(nav));
}

TEST_F(NavigatorTest, DeleteAsksFirstUnlessTheQuestionIsOff)
{
    UiScript ui;
    // The scripted answer replies to the delete question; Cancel leaves all three rows.
    ui.answer(MsgResult::Cancel);
    click("nbDelete");
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(ui.onlyMessage(), "レコードを削除してもよいですか？");

    ui.answer(MsgResult::Ok);
    click("nbDelete");
    EXPECT_EQ(t->recordCount(), 2);
    // Deleting row 0 leaves the cursor on the next row, L2.
    EXPECT_EQ(name(), "L2");

    nav->setConfirmDelete(false);
    click("nbDelete");
    EXPECT_EQ(t->recordCount(), 1);
    // The count stays at 2 because only the two earlier deletes asked.
    EXPECT_EQ(ui.messages().size(), 2u) << "no question when it is off";

    // A before-action handler can stop the action.
    nav->events().beforeAction = [](DbNavigator&, NavButton b) {
        // Abort from beforeAction stops the delete, so the count stays at 1.
        if (b == NavButton::Delete)
            throw db::Abort();
    };
    click("nbDelete");
    EXPECT_EQ(t->recordCount(), 1);
}

} // namespace
} // namespace rova::ui
