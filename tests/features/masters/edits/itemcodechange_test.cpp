// The code change of the items manager (TFrmHani3) and its undo.

#include "../itemsmasterfixture.h"

#include "features/masters/edits/codechangedialog.h"
#include "features/masters/edits/itemundo.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Classifications 5 and 6 exist, so codes can be moved from one to the other.
class ItemCodeChangeTest : public ItemsMasterTest {
protected:
    ItemCodeChangeTest()
    {
        addClassification(5);
        addClassification(6);
    }

    /// OK in the dialog (all classifications) with the codes typed; the change is made.
    void change(
        const QString& first, const QString& last, const QString& newCode, bool renumber = false)
    {
        // Classification 0 lets the dialog take codes from any classification.
        CodeChangeDialog dialog(session, files, 0);
        rova::test::UiScript ui;
        clickOk(dialog, first, last, newCode, renumber);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }

    /// The same, refused: the message shown.
    QString refusal(const QString& first, const QString& last, const QString& newCode)
    {
        CodeChangeDialog dialog(session, files, 0);
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        clickOk(dialog, first, last, newCode, false);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        return ui.onlyMessage();
    }

    // Fills all four controls before clicking, so a value left from an earlier call cannot leak
    // in.
    static void clickOk(CodeChangeDialog& dialog, const QString& first, const QString& last,
        const QString& newCode, bool renumber)
    {
        dialog.findChild<QLineEdit*>(u"eStrHin"_s)->setText(first);
        dialog.findChild<QLineEdit*>(u"eEndHin"_s)->setText(last);
        dialog.findChild<QLineEdit*>(u"eNewHin"_s)->setText(newCode);
        dialog.findChild<QCheckBox*>(u"cReNum"_s)->setChecked(renumber);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
    }

    std::vector<int> codes()
    {
        std::vector<int> result;
        for (const auto& [code, item] : items())
            result.push_back(code);
        return result;
    }

    // Three items with gaps between their codes. 5003 has a picture, so the tests can check that a
    // moved item takes its picture along.
    void addSpreadItems()
    {
        addItem(5001, u"一"_s);
        addItem(5003, u"三"_s, {}, QByteArray("JPEG"));
        addItem(5010, u"十"_s);
    }
};

// Without renumbering each code moves by the same offset, 5101 − 5001 = 100, keeping the gaps.
// With renumbering the items get consecutive codes from the new one, in their old order.
TEST_F(ItemCodeChangeTest, KeepsTheGapsOrNumbersConsecutively)
{
    addSpreadItems();
    change(u"5001"_s, u"5010"_s, u"5101"_s);
    EXPECT_EQ(codes(), (std::vector<int>{5101, 5103, 5110}));
    EXPECT_EQ(items().at(5103).picture, QByteArray("JPEG"));
    EXPECT_EQ(items().at(5103).name, u"三"_s);

    change(u"5101"_s, u"5110"_s, u"6001"_s, true);
    EXPECT_EQ(codes(), (std::vector<int>{6001, 6002, 6003}));
    EXPECT_EQ(items().at(6003).name, u"十"_s);
}

// The offset is +4, giving 5005, 5007 and 5014. The new codes may fall inside the old range,
// because none of them is a code still held by an item left in place.
TEST_F(ItemCodeChangeTest, NewCodesMayOverlapTheRange)
{
    addSpreadItems();
    change(u"5001"_s, u"5010"_s, u"5005"_s);
    EXPECT_EQ(codes(), (std::vector<int>{5005, 5007, 5014}));
    EXPECT_EQ(items().at(5005).name, u"一"_s);
}

TEST_F(ItemCodeChangeTest, RefusesWithNothingChanged)
{
    addItem(5001, u"一"_s);
    addItem(5010, u"十"_s);
    addItem(5998, u"甲"_s);
    addItem(5999, u"乙"_s);
    addItem(6005, u"先"_s);
    const auto before = items();
    // 5998–5999 moved to 5999 would push 5999 to 6000, out of classification 5. Moved to 5000,
    // they would start below it. 6005 is already taken. 5001–6010 spans two classifications. 91000
    // is out of the allowed range. 5002 does not exist. Classification 7 was never added.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"5998", "5999", "5999", "\r\n変更後の品ｺｰﾄﾞが同じ分類内に収まりません"},
        {"5001", "5010", "6005", "\r\n変更後の品ｺｰﾄﾞと同じ品名ﾏｽﾀが存在します"},
        {"5001", "6010", "6001", "\r\n開始と終了の品名ﾏｽﾀは同じ分類でなければなりません"},
        {"5001", "5010", "91000", "\r\n新ｺｰﾄﾞは 1001 から 90999 の範囲で入力して下さい"},
        {"5002", "5010", "6001", "\r\n開始品ｺｰﾄﾞが存在しません"},
        {"5001", "5010", "7001", "\r\n新ｺｰﾄﾞの分類が存在しません"},
        {"5001", "5010", "x", "\r\n'x' は整数ではありません"},
        {"5998", "5999", "5000", "\r\n変更後の品ｺｰﾄﾞが同じ分類内に収まりません"},
    };
    for (const auto& [first, last, newCode, message] : cases)
        EXPECT_EQ(refusal(QString::fromLatin1(first), QString::fromLatin1(last),
                      QString::fromLatin1(newCode)),
            QString::fromUtf8(message))
            << first << "-" << last << " to " << newCode;
    // No refusal may leave any item changed.
    EXPECT_EQ(items(), before);
}

// Only 5001 lies in the range up to 5009, so only it moves, to 5101. 5010 is outside the range and
// stays where it is, so 5102 causes no clash.
TEST_F(ItemCodeChangeTest, TheLastCodeIsCutBackToTheLastItemAtOrBelowIt)
{
    addItem(5001, u"一"_s);
    addItem(5010, u"十"_s);
    addItem(5102, u"先"_s); // 5010 + 100 would be taken, but 5010 is not moved
    change(u"5001"_s, u"5009"_s, u"5101"_s);
    EXPECT_EQ(codes(), (std::vector<int>{5010, 5101, 5102}));
}

// Both the set code and the member code of every set row follow their item. Rows of set 6001 that
// name 5002 now name 5502, while rows naming 6002 are left alone. Undo restores both the items and
// the rows.
TEST_F(ItemCodeChangeTest, SetRowsFollowTheirItemsAndUndoTurnsEverythingBack)
{
    addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
    addItem(5002, u"部材"_s, u"2"_s);
    addItem(6001, u"他のｾｯﾄ"_s, u"1"_s);
    addItem(6002, u"他の部材"_s, u"2"_s);
    addSetRow(5001, 1, 5002);
    addSetRow(5001, 2, 6002);
    addSetRow(6001, 1, 5002);
    addSetRow(6001, 2, 6002);
    const auto before = items();
    const auto rowsBefore = setRows();

    change(u"5001"_s, u"5002"_s, u"5501"_s);
    EXPECT_EQ(setRows(),
        (std::vector<SetRowState>{
            {5501, 1, 5502}, {5501, 2, 6002}, {6001, 1, 5502}, {6001, 2, 6002}}));
    EXPECT_EQ(items().at(5502).setFlag, u"2"_s);
    ItemUndo(session, files).run();
    EXPECT_EQ(items(), before);
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemCodeChangeTest, TheDialogAddsTheNewCodeToTheRange)
{
    CodeChangeDialog dialog(session, files, 5);
    EXPECT_EQ(dialog.windowTitle(), u"品名ｺｰﾄﾞ変更"_s);
    // The new code field takes five characters, enough for codes up to 90999.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(u"eNewHin"_s)->maxLength(), 5);
    rova::test::screenshotIfAsked(dialog, u"FrmHani3"_s);
}

} // namespace
} // namespace rova::masters::test
