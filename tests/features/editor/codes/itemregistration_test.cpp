// The item registration 品登録 driven as the user does: the line number and item code typed,
// OK clicked, the refusals and the overwrite question answered.

#include "../itemsmasterfixture.h"

#include "documents/estimatedocument.h"
#include "features/editor/codes/itemregistrationdialog.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::namedChild;

// Each test scripts FrmHen1 through `ui` before calling ItemRegistrationDialog::registerLine. The
// handler has to be in place first, because the test only gets control inside the dialog once the
// call shows it.
class ItemRegistrationTest : public ItemsMasterTest {
protected:
    /// Line 1 item 5012 (factor 1.5 in slot 2), line 2 item 90012, line 3 the reference to
    /// sub-item 12; line 1 current. Classification 1 is the installation's own.
    EstimateEditor& openLines()
    {
        // Slot 2 in fKake1 sends the factor 1.5 to the item's fKake2. fMKake1's 0.5 becomes its
        // fKake1, as the registration test checks.
        formats::Row first = testLine(0, 1, 5012, "10", "100");
        first.set(fld::fKake1, qint64(2));
        first.set(fld::fKake, 1.5);
        first.set(fld::fMKake1, 0.5);
        first.set(fld::fTani, u"個"_s);
        EstimateEditor& window
            = open({first, testLine(0, 2, 90012, "2", "300"), testLine(0, 3, 12, "1", "0")},
                {testWorkItem(0), testWorkItem(12)});
        goToLine(window, 1);
        return window;
    }

    /// Opens 品登録, types the line number and code and clicks OK; true when it closed with OK.
    bool registerLine(EstimateEditor& window, const QString& lineNo, const QString& code)
    {
        // The handler returns the dialog's result after OK, so registerLine reports true only when
        // OK's checks let the dialog accept.
        ui.dialogs().on(u"FrmHen1"_s, [&](QDialog& dialog) {
            namedChild<QLineEdit>(dialog, "eGyoNo").setText(lineNo);
            namedChild<QLineEdit>(dialog, "eHinCD").setText(code);
            rova::test::screenshotIfAsked(dialog, u"item-registration"_s);
            namedChild<QPushButton>(dialog, "Button1").click();
            return dialog.result();
        });
        // The callback counts guide refreshes, and a successful registration is expected to make
        // one.
        return ItemRegistrationDialog::registerLine(
            window.document(), [this] { ++guideRefreshes; }, &window);
    }

    rova::test::UiScript ui;
    int guideRefreshes = 0;
};

// Each case is refused with its message after OK. The dialog stays un-accepted, so the handler
// must reject it itself to end the call.
TEST_F(ItemRegistrationTest, RefusalsKeepTheDialogOpen)
{
    struct Case {
        const char* lineNo;
        const char* code;
        QString message;
    };
    const Case cases[] = {
        {"1", "1000", u"\r\n品ｺｰﾄﾞは 1001 から 90999 までの値が許されます"_s},
        {"1", "91000", u"\r\n品ｺｰﾄﾞは 1001 から 90999 までの値が許されます"_s},
        {"1", "5000", u"品ｺｰﾄﾞの下3桁は 1 ～ 999 の値が許されます。"_s},
        {"4", "1001", u"\r\n行番号は 1 から 3 までの値が許されます"_s},
        {"1", "3001",
            u"このコードが属する分類 '3' がありません。分類 '3' を先に登録してください"_s},
        {"3", "1002", u"\r\n工事項目及び特殊行の明細は品名ﾏｽﾀに登録できません"_s},
    };
    addClassification(5); // 5000 is refused for its last three digits, not its classification
    EstimateEditor& window = openLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh script per case makes onlyMessage see just this case's message. Its queued Ok
        // dismisses that message.
        rova::test::UiScript script;
        script.answer(ui::MsgResult::Ok);
        script.dialogs().on(u"FrmHen1"_s, [&](QDialog& dialog) {
            namedChild<QLineEdit>(dialog, "eGyoNo").setText(QString::fromLatin1(c.lineNo));
            namedChild<QLineEdit>(dialog, "eHinCD").setText(QString::fromLatin1(c.code));
            namedChild<QPushButton>(dialog, "Button1").click();
            // The message is checked inside the handler, right after the click, while the dialog
            // is still open.
            EXPECT_EQ(script.onlyMessage(), c.message);
            EXPECT_FALSE(dialog.result() == QDialog::Accepted);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(ItemRegistrationDialog::registerLine(window.document(), {}, &window));
    }
    // No case wrote an item, whichever check refused it.
    EXPECT_FALSE(itemExists(1001));
    EXPECT_FALSE(itemExists(1002));
    EXPECT_FALSE(itemExists(5000));
}

TEST_F(ItemRegistrationTest, LineIsRegisteredUnderACodeOfAnExistingClassification)
{
    EstimateEditor& window = openLines();
    ui.dialogs().on(u"FrmHen1"_s, [&](QDialog& dialog) {
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "eGyoNo").text(), u"1"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "eHinCD").text(), u"5012"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdMei").text(), u"品名5012"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKake1").text(), u"0.5"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKake2").text(), u"1.5"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdGen").text(), QString()) << "0 is not shown";
        namedChild<QLineEdit>(dialog, "eHinCD").setText(u"1001"_s);
        rova::test::screenshotIfAsked(dialog, u"item-registration"_s);
        namedChild<QPushButton>(dialog, "Button1").click();
        return dialog.result();
    });
    ASSERT_TRUE(ItemRegistrationDialog::registerLine(
        window.document(), [this] { ++guideRefreshes; }, &window));
    EXPECT_EQ(itemValue(1001, fld::fMei).toString(), u"品名5012"_s);
    EXPECT_EQ(itemValue(1001, fld::fTani).toString(), u"個"_s);
    EXPECT_DOUBLE_EQ(itemValue(1001, fld::fTanka).toDouble(), 100);
    EXPECT_DOUBLE_EQ(itemValue(1001, fld::fKake1).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(itemValue(1001, fld::fKake2).toDouble(), 1.5) << "the factor of the slot";
    EXPECT_DOUBLE_EQ(itemValue(1001, fld::fGenka).toDouble(), 0);
    EXPECT_FALSE(itemValue(1001, fld::fColor).isValid());
    EXPECT_EQ(guideRefreshes, 1);
}

TEST_F(ItemRegistrationTest, ExistingItemIsOverwrittenOnlyWhenTheUserAgrees)
{
    EstimateEditor& window = openLines();
    // Item 1001 already exists, so OK asks whether to overwrite it.
    addItem(1001, u"既存"_s, 7);
    // Cancel declines, so registerLine returns false, the name stays, and TblHin is not left in
    // edit.
    ui.answer(ui::MsgResult::Cancel);
    EXPECT_FALSE(registerLine(window, u"1"_s, u"1001"_s));
    EXPECT_EQ(ui.onlyMessage(), u"品ｺｰﾄﾞ 1001 の品名ﾏｽﾀがすでに存在します。上書きしますか？"_s);
    EXPECT_EQ(itemValue(1001, fld::fMei).toString(), u"既存"_s);
    EXPECT_FALSE(dbm->TblHin().isEditing());

    ui.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(registerLine(window, u"1"_s, u"1001"_s));
    EXPECT_EQ(itemValue(1001, fld::fMei).toString(), u"品名5012"_s);
}

// Leaving the line number for another line moves the editor there; a sub-item's reference
// line is refused at once.
TEST_F(ItemRegistrationTest, LeavingTheLineNumberMovesTheEditorsLine)
{
    EstimateEditor& window = openLines();
    ui.dialogs().on(u"FrmHen1"_s, [&](QDialog& dialog) {
        auto& lineNo = namedChild<QLineEdit>(dialog, "eGyoNo");
        // setText alone fires no focus change, so a FocusOut is sent to run the dialog's leave
        // handling without real focus.
        const auto leave = [&lineNo](const QString& text) {
            lineNo.setText(text);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&lineNo, &out);
        };
        ui.answer(ui::MsgResult::Ok);
        ui.answer(ui::MsgResult::Ok);
        leave(u"2"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "eHinCD").text(), u"90012"_s);
        EXPECT_TRUE(ui.messages().empty());
        leave(u"3"_s);
        EXPECT_EQ(ui.onlyMessage(), u"\r\n工事項目及び特殊行の明細は品名ﾏｽﾀに登録できません"_s);
        leave(u"7"_s);
        EXPECT_EQ(ui.messages().back().text, u"\r\n行番号は 1 から 3 までの値が許されます"_s);
        EXPECT_EQ(lineNo.text(), u"3"_s) << "the current line's number comes back";
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ItemRegistrationDialog::registerLine(window.document(), {}, &window));
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 3);
}

} // namespace
} // namespace rova::editor::test
