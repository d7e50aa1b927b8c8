// Pasting the item clipboard with the paste dialog TFrmHpt, and its undo.

#include "../itemsmasterfixture.h"

#include "features/masters/edits/itemclipboard.h"
#include "features/masters/edits/itempaste.h"
#include "features/masters/edits/itempastedialog.h"
#include "features/masters/edits/itemundo.h"
#include "model/schema/fieldnames.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

class ItemPasteTest : public ItemsMasterTest {
protected:
    ItemPasteTest()
    {
        addClassification(5);
        addClassification(6);
    }

    void copy(const QList<int>& codes) { ItemClipboard(session, files).copy(codes); }
    void undo() { ItemUndo(session, files).run(); }
    int paste(int destination, PasteChoice choice = {})
    {
        // paste returns an item code. In the field test it is expected to equal the destination,
        // 6001.
        return ItemPaste(session, files).run(destination, choice);
    }

    /// OK in the dialog with the destination typed, the one message box it shows answered;
    /// the box's text.
    QString pasteThroughDialog(const QString& destination, ui::MsgResult answer = ui::MsgResult::Ok)
    {
        ItemPasteDialog dialog(session, files);
        dialog.findChild<QLineEdit*>(u"eStrHin"_s)->setText(destination);
        // The answer is queued before the click because the message box opens inside the click.
        // onlyMessage then takes the text of the one box that was shown.
        rova::test::UiScript ui;
        ui.answer(answer);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        return ui.onlyMessage();
    }

    void setAttributes(int code, int color, const QString& symbol)
    {
        ASSERT_TRUE(itemTable->findKey({code}));
        itemTable->edit();
        itemTable->field(fld::fColor).setAsInteger(color);
        itemTable->field(fld::fSymbol).setAsString(symbol);
        // fLMode is derived from the colour, so each item gets its own value: 0x0000FF is 255, and
        // 255 % 7 = 3; 0x00FF00 is 65280, and 65280 % 7 = 5.
        itemTable->field(fld::fLMode).setAsInteger(color % 7);
        itemTable->post();
    }
    QString fieldOf(int code, const char* field)
    {
        // This uses EXPECT_TRUE, not ASSERT_TRUE, because gtest's ASSERT macros only work in
        // functions returning void, and this one returns the field's text.
        EXPECT_TRUE(itemTable->findKey({code}));
        return itemTable->field(field).asString();
    }
};

TEST_F(ItemPasteTest, RefusesDestinationsThatAreNoItemCodesOfAClassification)
{
    addItem(5001, u"配管"_s);
    copy({5001});
    // Each pair is a typed destination and its one message. 1000 and 5000 end in 000, so their
    // last three digits fall outside 1 to 999. 91000 and 999 lie outside 1001 to 90999. 7001 lies
    // in classification 7, which the fixture never adds.
    const std::pair<const char*, QString> cases[] = {
        {"1000", u"品ｺｰﾄﾞの下3桁は 1 ～ 999 の値が許されます。"_s},
        {"5000", u"品ｺｰﾄﾞの下3桁は 1 ～ 999 の値が許されます。"_s},
        {"91000", u"品ｺｰﾄﾞは 1001 ～ 90999 の値が許されます。"_s},
        {"999", u"品ｺｰﾄﾞは 1001 ～ 90999 の値が許されます。"_s},
        {"7001", u"分類ｺｰﾄﾞ 7 がありません。分類を登録してからこの処理を行って下さい。"_s},
    };
    for (const auto& [destination, message] : cases)
        EXPECT_EQ(pasteThroughDialog(QString::fromLatin1(destination)), message) << destination;
    // No refused destination may create an item, so only 5001 remains.
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(ItemPasteTest, AsksBeforeAPasteBeyondTheClassificationAndPastesWhatFits)
{
    addItem(5001, u"一"_s);
    addItem(5002, u"二"_s);
    addItem(5003, u"三"_s);
    copy({5001, 5002, 5003});
    // Pasting three items from 5998 needs 5998, 5999 and 6000, one past 5999, so the dialog asks
    // first; Cancel must paste nothing.
    EXPECT_EQ(pasteThroughDialog(u"5998"_s, ui::MsgResult::Cancel),
        u"複写先の品ｺｰﾄﾞが 5999 を越えます。全てのﾚｺｰﾄﾞを複写できません。続行しますか？"_s);
    EXPECT_EQ(items().size(), 3u);
    // With OK, the two items that fit land at 5998 and 5999 in copy order. The third is dropped
    // rather than spilling into 6000.
    pasteThroughDialog(u"5998"_s, ui::MsgResult::Ok);
    EXPECT_EQ(items().at(5998).name, u"一"_s);
    EXPECT_EQ(items().at(5999).name, u"二"_s);
    EXPECT_FALSE(items().contains(6000));
}

TEST_F(ItemPasteTest, OnlyTheTickedFieldsComeButTheMarksAndTheSetFlagAlways)
{
    addItem(5001, u"元"_s);
    setAttributes(5001, 0x0000FF, u"SYM"_s);
    addItem(6001, u"上書き先"_s);
    setAttributes(6001, 0x00FF00, u"OLD"_s);
    copy({5001});
    // Only UnitPrice is ticked and the picture is off. The name stays the destination's own and
    // the unit price comes from 5001, while the colour and symbol are copied even though they are
    // not ticked.
    EXPECT_EQ(paste(6001, {formats::ItemRecordField::UnitPrice, false}), 6001);
    EXPECT_EQ(items().at(6001).name, u"上書き先"_s);
    EXPECT_EQ(items().at(6001).unitPrice, 500.1);
    EXPECT_EQ(items().at(6001).color, 0x0000FF);
    EXPECT_EQ(fieldOf(6001, fld::fSymbol), u"SYM"_s);

    // Pasting into the free code 6005 with every field but Name creates the item with an empty
    // name.
    paste(6005,
        {formats::kAllItemRecordFields & ~formats::ItemRecordFields(formats::ItemRecordField::Name),
            true});
    EXPECT_EQ(items().at(6005).name, QString());
    EXPECT_EQ(fieldOf(6005, fld::fHinsyu), u"0"_s);
}

TEST_F(ItemPasteTest, APastedSetItemGetsACopyOfItsSetAndUndoTakesItAway)
{
    addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
    addItem(5002, u"部材"_s, u"2"_s);
    addSetRow(5001, 1, 5002);
    copy({5001, 5002});
    const auto before = items();
    const auto rowsBefore = setRows();

    paste(6001);
    // The pasted set 6001 gets its own row 1, which still points at the member 5002 and not at the
    // pasted 6002.
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{5001, 1, 5002}, {6001, 1, 5002}}));
    EXPECT_EQ(items().at(6001).setFlag, u"1"_s);
    EXPECT_EQ(items().at(6002).setFlag, QString()); // a member's flag is not carried
    undo();
    EXPECT_EQ(items(), before);
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemPasteTest, PastingOverASetItemRemovesItsSetAndUndoBringsItBack)
{
    addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
    addItem(5002, u"部材"_s, u"2"_s);
    addSetRow(5001, 1, 5002);
    addItem(6001, u"普通"_s);
    copy({6001});
    const auto before = items();
    const auto rowsBefore = setRows();

    // Pasting a plain item over the set item 5001 drops the set's rows and clears the set flag of
    // the member 5002.
    paste(5001);
    EXPECT_TRUE(setRows().empty());
    EXPECT_EQ(items().at(5002).setFlag, QString());
    undo();
    EXPECT_EQ(items(), before); // the member's flag too
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemPasteTest, ASetPastedOverItsOwnItemKeepsItsRows)
{
    addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
    addItem(5002, u"部材"_s, u"2"_s);
    addSetRow(5001, 1, 5002);
    copy({5001});
    paste(5001);
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{5001, 1, 5002}}));
    EXPECT_EQ(items().at(5002).setFlag, QString()); // released with the old set, not re-flagged
}

TEST_F(ItemPasteTest, ItemsCutComeBackWithAPasteWithTheirPictures)
{
    addItem(5001, u"画像"_s, {}, QByteArray("JPEG"));
    const auto before = items();
    // The cut removes the item from the table. The paste at its old code must restore all of it,
    // the picture bytes included.
    ItemClipboard(session, files).cut({5001});
    EXPECT_TRUE(items().empty());
    paste(5001);
    EXPECT_EQ(items(), before);
}

TEST_F(ItemPasteTest, TheDialogOffersTwentyTickedFields)
{
    ItemPasteDialog dialog(session, files);
    EXPECT_EQ(dialog.windowTitle(), u"複写設定"_s);
    // The dialog has twenty check boxes, and a fresh dialog ticks every field and the picture.
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 20);
    EXPECT_EQ(dialog.choice().fields, formats::kAllItemRecordFields);
    EXPECT_TRUE(dialog.choice().picture);
    // CImage drives the picture choice and CTani the Unit field. choice() reflects the boxes at
    // once, with no OK needed.
    dialog.findChild<QCheckBox*>(u"CImage"_s)->setChecked(false);
    dialog.findChild<QCheckBox*>(u"CTani"_s)->setChecked(false);
    EXPECT_FALSE(dialog.choice().picture);
    EXPECT_FALSE(dialog.choice().fields.testFlag(formats::ItemRecordField::Unit));
    rova::test::screenshotIfAsked(dialog, u"FrmHpt"_s);
}

} // namespace
} // namespace rova::masters::test
