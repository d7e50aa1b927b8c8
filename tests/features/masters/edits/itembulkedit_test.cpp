// The bulk edits of the items manager: field clearing (TFrmHani4), batch price and
// labour-factor change (TFrmTan5, TFrmKake1) and replace (TFrmRpl), with their undo.

#include "../itemsmasterfixture.h"

#include "features/masters/edits/batchchangedialog.h"
#include "features/masters/edits/fieldclearingdialog.h"
#include "features/masters/edits/itemundo.h"
#include "features/masters/edits/replacedialog.h"
#include "formats/itemrecordfile.h"
#include "model/schema/fieldnames.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Every test here works on items of classification 5, which the constructor adds.
class ItemBulkEditTest : public ItemsMasterTest {
protected:
    ItemBulkEditTest() { addClassification(5); }

    // Writes a double field as a float and anything else as a string, then posts. A failed ASSERT
    // only leaves this helper, so the test goes on after it.
    void set(int code, const char* field, const QVariant& value)
    {
        ASSERT_TRUE(itemTable->findKey({code}));
        itemTable->edit();
        if (value.typeId() == QMetaType::Double)
            itemTable->field(field).setAsFloat(value.toDouble());
        else
            itemTable->field(field).setAsString(value.toString());
        itemTable->post();
    }
    QString text(int code, const char* field)
    {
        // Refreshed first, so values written by a dialog through its own table are seen here.
        itemTable->refresh();
        EXPECT_TRUE(itemTable->findKey({code}));
        return itemTable->field(field).asString();
    }
    double number(int code, const char* field) { return text(code, field).toDouble(); }

    template <class D> static void tick(D& dialog, const char* name, bool on = true)
    {
        // The template keyword is needed because findChild is called on a dependent type.
        dialog.template findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(on);
    }
    template <class D> static void type(D& dialog, const char* name, const QString& value)
    {
        dialog.template findChild<QLineEdit*>(QString::fromLatin1(name))->setText(value);
    }
    /// OK, which changes the items and closes the dialog.
    static void accept(QDialog& dialog)
    {
        rova::test::UiScript ui;
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    /// OK, refused: the message shown.
    static QString refusal(QDialog& dialog)
    {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        return ui.onlyMessage();
    }

    // Replays the undo file that the last edit recorded, turning its items back.
    void undo() { ItemUndo(session, files).run(); }
};

// The range 5001–5005 takes in 5001 and 5003 but not 5010, whose price stays. Only the ticked
// price and picture are cleared. The name and the part number of 5003 are kept.
TEST_F(ItemBulkEditTest, ClearingEmptiesTheTickedFieldsOfTheRangeOnly)
{
    addItem(5001, u"一"_s, {}, QByteArray("JPEG1"));
    addItem(5003, u"三"_s, {}, QByteArray("JPEG3"));
    addItem(5010, u"十"_s);
    set(5003, fld::fHinban, u"P-3"_s);
    const auto before = items();
    FieldClearingDialog dialog(session, files, 5);
    type(dialog, "eStrHin", u"5001"_s);
    type(dialog, "eEndHin", u"5005"_s);
    tick(dialog, "CTan");
    tick(dialog, "CImage");
    accept(dialog);
    EXPECT_EQ(number(5001, fld::fTanka), 0);
    EXPECT_EQ(number(5003, fld::fTanka), 0);
    EXPECT_EQ(number(5010, fld::fTanka), 501);
    EXPECT_EQ(items().at(5003).picture, QByteArray());
    EXPECT_EQ(items().at(5003).name, u"三"_s);
    EXPECT_EQ(text(5003, fld::fHinban), u"P-3"_s);
    undo();
    EXPECT_EQ(items(), before);
}

// 5001 is missing even though the range holds 5003, so the dialog refuses. With a start that
// exists but no box ticked, it refuses for the empty choice. Neither refusal writes an undo file.
TEST_F(ItemBulkEditTest, ClearingRefusesAMissingFirstItemAndAnEmptyChoice)
{
    addItem(5003, u"三"_s);
    FieldClearingDialog dialog(session, files, 5);
    // The dialog is expected to offer 21 field boxes.
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 21);
    type(dialog, "eStrHin", u"5001"_s);
    type(dialog, "eEndHin", u"5005"_s);
    tick(dialog, "CMei");
    EXPECT_EQ(refusal(dialog), u"\r\n開始品ｺｰﾄﾞが存在しません"_s);
    type(dialog, "eStrHin", u"5003"_s);
    tick(dialog, "CMei", false);
    EXPECT_EQ(refusal(dialog), u"\r\n削除項目を選択してください"_s);
    EXPECT_EQ(items().at(5003).name, u"三"_s);
    EXPECT_FALSE(QFileInfo::exists(files.itemUndo()));
    rova::test::screenshotIfAsked(dialog, u"FrmHani4"_s);
}

// 1000 at 85% is 850, which is above the unit 100 and rounds to 900. 6 at 85% is 5.1, below the
// unit, so it keeps one decimal.
TEST_F(ItemBulkEditTest, BatchPriceSetsAPercentageOfTheSourceRounded)
{
    addItem(5001, u"一"_s);
    addItem(5002, u"二"_s);
    addItem(5003, u"三"_s);
    set(5001, fld::fGenka, 1000.0);
    set(5002, fld::fGenka, 6.0);
    const auto before = items();
    BatchPriceDialog dialog(session, files, {5001, 5002}, PriceField::UnitPrice);
    dialog.findChild<QComboBox*>(u"cTan"_s)->setCurrentIndex(1); // 原価
    dialog.findChild<QComboBox*>(u"cKeta"_s)->setCurrentIndex(3); // 100
    type(dialog, "Edit1", u"85"_s);
    rova::test::screenshotIfAsked(dialog, u"FrmTan5"_s);
    accept(dialog);
    EXPECT_EQ(number(5001, fld::fTanka), 900);
    EXPECT_EQ(number(5002, fld::fTanka), 5.1); // not above the unit: one decimal
    // 5003 keeps its price even though its cost was never set, because only 5001 and 5002 are
    // passed to the dialog.
    EXPECT_EQ(number(5003, fld::fTanka), 500.3); // not selected
    undo();
    EXPECT_EQ(items(), before);
}

// The field takes a minus and digits only. A lone minus is refused as not an integer and leaves
// the list price at 300. An empty field counts as 0%, setting the price to 0.
TEST_F(ItemBulkEditTest, AnEmptyPercentageSetsZeroAndABadOneChangesNothing)
{
    addItem(5001, u"一"_s);
    set(5001, fld::fTeika, 300.0);
    BatchPriceDialog dialog(session, files, {5001}, PriceField::ListPrice);
    EXPECT_EQ(dialog.windowTitle(), u"定価一括変更"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"Label2"_s)->text(), u"定価＝"_s);
    {
        rova::test::UiScript keys;
        // Only the letter is dropped, with one beep; the leading minus is kept.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(u"Edit1"_s), u"-a12"_s);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"Edit1"_s)->text(), u"-12"_s);
        EXPECT_EQ(keys.beeps().size(), 1u);
    }
    type(dialog, "Edit1", u"-"_s);
    EXPECT_EQ(refusal(dialog), u"\r\n'-' は整数ではありません"_s);
    EXPECT_EQ(number(5001, fld::fTeika), 300);
    type(dialog, "Edit1", QString());
    accept(dialog);
    EXPECT_EQ(number(5001, fld::fTeika), 0);
}

// The first dialog writes to 歩掛１ by default: 0.25 at 50% is 0.125, rounded half up to 0.13. The
// second dialog targets 歩掛３ with rGrp1Item2 checked, and the same 0.125 lands as 0.12.
TEST_F(ItemBulkEditTest, LabourFactorsTakeTheirTargetAndDecimals)
{
    addItem(5001, u"一"_s);
    set(5001, fld::fKake2, 0.25);
    BatchLabourFactorDialog dialog(session, files, {5001});
    dialog.findChild<QComboBox*>(u"cTan"_s)->setCurrentIndex(1); // 歩掛２
    dialog.findChild<QComboBox*>(u"cKeta"_s)->setCurrentIndex(2); // 0.01
    type(dialog, "Edit1", u"50"_s);
    accept(dialog);
    EXPECT_DOUBLE_EQ(number(5001, fld::fKake1), 0.13);

    BatchLabourFactorDialog down(session, files, {5001});
    down.findChild<QComboBox*>(u"CKake0"_s)->setCurrentIndex(2); // 歩掛３
    down.findChild<QComboBox*>(u"cTan"_s)->setCurrentIndex(1);
    down.findChild<QComboBox*>(u"cKeta"_s)->setCurrentIndex(2);
    down.findChild<QRadioButton*>(u"rGrp1Item2"_s)->setChecked(true);
    type(down, "Edit1", u"50"_s);
    accept(down);
    EXPECT_DOUBLE_EQ(number(5001, fld::fKake3), 0.12);
    rova::test::screenshotIfAsked(down, u"FrmKake1"_s);
}

// Both the name and the unit of 5001 are changed. 5002 has no match, so the undo file holds a
// single record, the one of 5001.
TEST_F(ItemBulkEditTest, ReplaceChangesAndRecordsOnlyMatchingItemsOnce)
{
    addItem(5001, u"鉄筋ｺﾝｸﾘｰﾄ 基礎ｺﾝｸﾘｰﾄ"_s);
    addItem(5002, u"型枠"_s);
    set(5001, fld::fTani, u"ｺﾝ"_s);
    const auto before = items();
    ReplaceDialog dialog(session, files, {5001, 5002});
    type(dialog, "eOldMoji", u"ｺﾝ"_s);
    type(dialog, "eNewMoji", u"生ｺﾝ"_s);
    accept(dialog);
    EXPECT_EQ(text(5001, fld::fMei), u"鉄筋生ｺﾝｸﾘｰﾄ 基礎生ｺﾝｸﾘｰﾄ"_s);
    EXPECT_EQ(text(5001, fld::fTani), u"生ｺﾝ"_s);
    EXPECT_EQ(formats::ItemRecordReader(files.itemUndo()).countRemaining(), 1);
    undo();
    EXPECT_EQ(items(), before);
    EXPECT_EQ(text(5001, fld::fTani), u"ｺﾝ"_s);
}

// The search D matches the lowercase d, making "abc生生". That is too long for the field, so it is
// cut back to the whole characters that fit; a character is never split.
TEST_F(ItemBulkEditTest, AReplacedValueKeepsTheWholeCharactersThatFitItsField)
{
    addItem(5001, u"一"_s);
    set(5001, fld::fTani, u"abcd"_s);
    ReplaceDialog dialog(session, files, {5001});
    type(dialog, "eOldMoji", u"D"_s);
    type(dialog, "eNewMoji", u"生生"_s);
    accept(dialog);
    EXPECT_EQ(text(5001, fld::fTani), u"abc"_s); // the unit holds four bytes
}

// The checks run in order: search text, then replacement, then at least one field. The three field
// boxes must all be unticked to reach the last message.
TEST_F(ItemBulkEditTest, ReplaceRefusesMissingChoices)
{
    ReplaceDialog dialog(session, files, {});
    EXPECT_EQ(refusal(dialog), u"\r\n置換前の文字を入力してください"_s);
    type(dialog, "eOldMoji", u"a"_s);
    EXPECT_EQ(refusal(dialog), u"\r\n置換後の文字を入力してください"_s);
    for (const char* box : {"cHinmei", "cHinban", "cTani"})
        tick(dialog, box, false);
    EXPECT_EQ(refusal(dialog), u"\r\n置換する項目を選択してください"_s);
    rova::test::screenshotIfAsked(dialog, u"FrmRpl"_s);
}

} // namespace
} // namespace rova::masters::test
