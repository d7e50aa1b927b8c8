/*
 * Drives data controls with real keystrokes and signals to check how they read and write fields of
 * the lines table. It covers display versus editing text, when typed text is committed, how
 * refused text is undone, and how lookup, check box, combo and memo values map to fields. Every
 * test starts in Browse on line L1 with code 10, with one control of each kind shown. UiScript
 * supplies answers to message boxes and records their texts.
 */
#include "dataformfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/abort.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/fielddatalink.h"
#include "support/uiscript.h"

#include <QTest>

namespace rova::ui {
namespace {

using db::DataSet;
using rova::test::UiScript;

// One control of each kind on the lines, the lookup on the list master.
class DataControlsTest : public test::DataFormTest {
protected:
    // CheckMSu and ComboMSu share fMSu, so a value written through one appears in the other.
    DataControlsTest()
    {
        add<DbEdit>("EditMei", fld::fMei);
        add<DbLabel>("LabelMei", fld::fMei);
        add<DbMemo>("DBMemo1", fld::fMemo);
        add<DbCheckBox>("CheckFlag", "fFlag");
        add<DbCheckBox>("CheckMSu", fld::fMSu);
        add<DbComboBox>("ComboMSu", fld::fMSu);
        auto* lookup = add<DbLookupComboBox>("LookupHinCD", fld::fHinCD);
        lookup->setKeyField(fld::fCD);
        lookup->setListField(fld::fMei);
        lookup->setListSource(&listSource);
        showForm();
    }
};

// onGetText returns brackets only for display, so the box shows "[L1]" without the focus and plain
// "L1" while editing.
TEST_F(DataControlsTest, EditShowsTheFieldTypingEditsAndEnterCommitsThroughOnSetText)
{
    QStringList entered;
    t->field(fld::fMei).events().onSetText = [&](db::Field& f, const QString& text) {
        entered << text;
        f.setAsString(text.toUpper());
    };
    t->field(fld::fMei).events().onGetText = [](const db::Field& f, bool display) {
        return display ? "[" + f.asString() + "]" : f.asString();
    };
    t->refresh(); // the controls show the new texts
    auto& edit = find<DbEdit>("EditMei");
    // The focus starts elsewhere so that the edit first shows display text.
    focus("ComboMSu");
    EXPECT_EQ(edit.text(), "[L1]") << "display text while the box has no focus";
    EXPECT_EQ(find<DbLabel>("LabelMei").text(), "[L1]");
    focus("EditMei");
    EXPECT_EQ(edit.text(), "L1") << "editing text while it has the focus";

    // Selecting all first makes the typed text replace the field text.
    edit.selectAll();
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(t->state(), DataSet::State::Edit) << "the first keystroke starts the edit";
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(t->field(fld::fMei).asString(), "L1") << "nothing written before the commit";

    // Return passes the typed text to onSetText, which stores it upper-cased, and the box then
    // shows the field's own value.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(entered, QStringList{"ab"});
    EXPECT_EQ(t->field(fld::fMei).asString(), "AB");
    EXPECT_EQ(edit.text(), "AB");
    EXPECT_EQ(find<DbLabel>("LabelMei").text(), "[AB]") << "other controls follow the field";
    EXPECT_EQ(t->state(), DataSet::State::Edit) << "Enter commits, it does not post";

    t->next(); // posts, and the controls follow the cursor
    EXPECT_EQ(edit.text(), "L2");
    t->first();
    EXPECT_EQ(t->field(fld::fMei).asString(), "AB");
}

// A DatabaseError from onSetText is shown as a message, while an Abort is silent. Both restore the
// field text, keep the focus in the box and clear the modified flag.
TEST_F(DataControlsTest, RefusedTextBringsBackTheFieldAndKeepsTheFocus)
{
    UiScript ui;
    // The answer is queued before the message box appears, so the box closes without blocking the
    // test.
    ui.answer(MsgResult::Ok);
    t->field(fld::fMei).events().onSetText = [](db::Field& f, const QString& text) {
        if (text == "bad")
            throw db::DatabaseError(QStringLiteral("名称が不正です"));
        if (text == "quiet")
            throw db::Abort();
        f.setAsString(text);
    };
    auto& edit = find<DbEdit>("EditMei");
    focus("EditMei");
    for (const char* refused : {"bad", "quiet"}) {
        edit.selectAll();
        QTest::keyClicks(&edit, refused);
        focus("ComboMSu"); // leaving the box commits
        EXPECT_EQ(edit.text(), "L1") << refused;
        EXPECT_TRUE(edit.hasFocus()) << refused;
        EXPECT_FALSE(edit.link().isModified());
    }
    // There is only one message because the Abort shows none. Its text starts with a line break.
    EXPECT_EQ(ui.onlyMessage(), "\r\n名称が不正です");
    EXPECT_EQ(t->field(fld::fMei).asString(), "L1");

    // A post from code first commits the pending text; a refusal stops the post.
    ui.answer(MsgResult::Ok);
    edit.selectAll();
    QTest::keyClicks(&edit, "bad");
    // The post first commits "bad", which shows the second message and then stops the post with
    // Abort, leaving the table in Edit.
    EXPECT_THROW(t->post(), db::Abort);
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(ui.messages().size(), 2u);

    // Esc throws typed text away.
    QTest::keyClicks(&edit, "x");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "L1");
    edit.selectAll();
    QTest::keyClicks(&edit, "good");
    // Posting commits the pending "good" first.
    t->post();
    EXPECT_EQ(t->field(fld::fMei).asString(), "good");
}

// Text placed by setText counts as pending and is written when the focus leaves the box.
TEST_F(DataControlsTest, TextSetByCodeIsCommittedWhenTheBoxIsLeft)
{
    auto& edit = find<DbEdit>("EditMei");
    focus("EditMei");
    t->edit();
    edit.setText(QStringLiteral("picked")); // as a code guide writes a pick into the box
    focus("ComboMSu");
    EXPECT_EQ(t->field(fld::fMei).asString(), "picked");
}

TEST_F(DataControlsTest, ReadOnlyFieldTakesNoKeys)
{
    t->field(fld::fMei).setReadOnly(true);
    auto& edit = find<DbEdit>("EditMei");
    focus("EditMei");
    // A read-only field ignores keystrokes, so no edit starts and the text stays.
    QTest::keyClicks(&edit, "z");
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(edit.text(), "L1");
}

TEST_F(DataControlsTest, LookupComboPicksAKeyFromTheListTable)
{
    auto& lookup = find<DbLookupComboBox>("LookupHinCD");
    // Three rows, one for each list master entry.
    ASSERT_EQ(lookup.count(), 3);
    EXPECT_EQ(lookup.currentText(), "ten") << "line 1 has code 10";

    QStringList validated;
    t->field(fld::fHinCD).events().onValidate = [&](db::Field& f) { validated << f.asString(); };
    lookup.setCurrentIndex(2);
    emit lookup.activated(2); // as a pick from the list does
    // The pick starts the edit, writes the key "30" and runs onValidate once.
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "30");
    EXPECT_EQ(validated, QStringList{"30"});

    t->post();
    t->next();
    EXPECT_EQ(lookup.currentText(), "twenty");
    t->edit();
    t->field(fld::fHinCD).setAsString("99"); // no such code in the list
    // A code missing from the list leaves no current item. The cancel restores the line.
    EXPECT_EQ(lookup.currentIndex(), -1);
    t->cancel();

    // The list follows its table.
    list->append();
    list->field(fld::fCD).setAsInteger(40);
    list->field(fld::fMei).setAsString("forty");
    list->post();
    // Appending to the list table grows the combo without a refresh, and the current pick stays.
    EXPECT_EQ(lookup.count(), 4);
    EXPECT_EQ(lookup.currentText(), "twenty");
}

TEST_F(DataControlsTest, CheckBoxWritesItsCheckedAndUncheckedValues)
{
    auto& flag = find<DbCheckBox>("CheckFlag");
    auto& msu = find<DbCheckBox>("CheckMSu");
    // Checked values form a semicolon list. A click writes the first one, and any of them reads as
    // checked, as "Y" does below.
    msu.setValueChecked(QStringLiteral("1;Y"));
    msu.setValueUnchecked(QStringLiteral("0"));
    EXPECT_FALSE(flag.isChecked());

    flag.click();
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_TRUE(t->field("fFlag").asBoolean());
    EXPECT_TRUE(flag.isChecked());

    msu.click();
    EXPECT_EQ(t->field(fld::fMSu).asString(), "1") << "the first of the checked values";
    msu.click();
    EXPECT_EQ(t->field(fld::fMSu).asString(), "0");
    t->field(fld::fMSu).setAsString("Y");
    EXPECT_TRUE(msu.isChecked());
    EXPECT_EQ(find<DbComboBox>("ComboMSu").currentText(), "Y");

    // A refused value leaves the box as the field is.
    t->field(fld::fMSu).events().onValidate = [](db::Field&) { throw db::Abort(); };
    // onValidate throws Abort, so the box stays checked and the field keeps "Y".
    msu.click();
    EXPECT_TRUE(msu.isChecked());
    EXPECT_EQ(t->field(fld::fMSu).asString(), "Y");
}

TEST_F(DataControlsTest, ComboPickAndMemoLinesGoIntoTheirFields)
{
    auto& combo = find<DbComboBox>("ComboMSu");
    combo.setEditable(false);
    // setCurrentIndex alone writes nothing. The field is written when activated is emitted.
    combo.addItems({QStringLiteral("1"), QStringLiteral("2")});
    combo.setCurrentIndex(1);
    emit combo.activated(1);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "2");

    auto& memo = find<DbMemo>("DBMemo1");
    focus("DBMemo1");
    QTest::keyClicks(&memo, "a");
    // In a memo, Return inserts a line break and does not commit.
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "b");
    EXPECT_TRUE(memo.link().isModified()) << "Enter is a line break in a memo";
    focus("EditMei");
    // Leaving the memo commits its lines with CRLF breaks, and the memo shows them with LF.
    EXPECT_EQ(t->field(fld::fMemo).asString(), "a\r\nb");
    t->post();
    EXPECT_EQ(memo.toPlainText(), "a\nb");
}

} // namespace
} // namespace rova::ui
