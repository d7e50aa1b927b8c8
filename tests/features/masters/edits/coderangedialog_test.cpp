// The code-range dialog TFrmHani2 and the presets of the range dialogs.

#include "features/masters/edits/coderangedialog.h"

#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// A classification of 0 allows any code from 1001 to 90999. A nonzero one limits both codes to
// that classification; 12 allows 12001 to 12999.
struct RangeCase {
    int classification;
    const char* first;
    const char* last;
    const char* message; ///< empty: accepted
};

TEST(CodeRangeDialog, RefusesCodesOutsideTheClassificationAndARangeTheWrongWayRound)
{
    const RangeCase cases[] = {
        {12, "11999", "12005", "\r\n開始品ｺｰﾄﾞは 12001 から 12999 までの値が許されます"},
        {12, "12001", "13000", "\r\n終了品ｺｰﾄﾞは 12001 から 12999 までの値が許されます"},
        {0, "5010", "5001", "\r\n開始品ｺｰﾄﾞが終了品ｺｰﾄﾞより大きい"},
        {0, "", "5001", "\r\n'' は整数ではありません"},
        {0, "1001", "90999", ""},
        {12, "12001", "12999", ""},
    };
    for (const RangeCase& c : cases) {
        // A fresh dialog per case, so no text or result carries over from the case before.
        CodeRangeDialog dialog(c.classification);
        dialog.findChild<QLineEdit*>(u"eStrHin"_s)->setText(QString::fromUtf8(c.first));
        dialog.findChild<QLineEdit*>(u"eEndHin"_s)->setText(QString::fromUtf8(c.last));
        rova::test::UiScript ui;
        // A non-empty message means a refusal is expected; the script then answers its message box
        // with OK.
        if (*c.message)
            ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        if (*c.message) {
            EXPECT_EQ(ui.onlyMessage(), QString::fromUtf8(c.message)) << c.first;
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.first;
            // On acceptance the range's first code is the typed start code as an integer.
            EXPECT_EQ(dialog.range().first, QString::fromUtf8(c.first).toInt());
        }
    }
}

TEST(CodeRangeDialog, TheCodeEditsTakeDigitsOnly)
{
    CodeRangeDialog dialog(0);
    auto* first = dialog.findChild<QLineEdit*>(u"eStrHin"_s);
    rova::test::UiScript ui;
    // The letter and the minus are refused, each with a beep. That leaves "5001" and exactly two
    // beeps.
    QTest::keyClicks(first, u"5a0-01"_s);
    EXPECT_EQ(first->text(), u"5001"_s);
    EXPECT_EQ(ui.beeps().size(), 2u);
    rova::test::screenshotIfAsked(dialog, u"FrmHani2"_s);
}

TEST(CodeRangeDialog, ASelectionAcrossClassificationsPresetsTheEndOfTheFirst)
{
    // The lowest and highest selected codes become the preset range, whatever their order in the
    // selection.
    EXPECT_EQ(CodeRangeDialog::presetFromSelection({5003, 5001, 5010}).first, 5001);
    EXPECT_EQ(CodeRangeDialog::presetFromSelection({5003, 5001, 5010}).last, 5010);
    // When the selection spans two classifications, the end is cut to the last code of the lowest
    // code's classification, 5999 here, not 6002.
    EXPECT_EQ(CodeRangeDialog::presetFromSelection({6002, 5003}).last, 5999);
}

} // namespace
} // namespace rova::masters::test
