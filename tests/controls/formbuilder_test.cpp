/*
 * Checks FormBuilder, which creates named controls under a dialog and arranges them. row() turns
 * strings into captions that are buddied to the control after them, and fields() builds a form
 * layout. okCancel() either accepts and rejects or runs a guarded handler. The builder's EnterKey
 * mode decides which button Return presses.
 */
#include "controls/formbuilder.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace rova;
using namespace rova::controls;
using namespace Qt::StringLiterals;

namespace {

TEST(FormBuilder, NamesTheFormItsControlsAndTheCaptionsAfterTheirControls)
{
    QDialog dialog;
    const FormBuilder form(&dialog, "FrmTest", u"題名"_s);
    EXPECT_EQ(dialog.objectName(), u"FrmTest"_s);
    EXPECT_EQ(dialog.windowTitle(), u"題名"_s);

    auto* width = form.make<QLineEdit>("eHaba");
    auto* name = form.make<QLineEdit>("eMei");
    // The row holds five items: the caption for width, the width edit, the stretch, the caption
    // for the nested row, and the nested row itself. A caption is named after the control that
    // follows it, or after the first control of a following layout.
    QHBoxLayout* row = form.row({u"幅"_s, width, stretch, u"名称"_s, form.row({name})});
    EXPECT_EQ(width->parent(), &dialog);
    ASSERT_EQ(row->count(), 5);
    EXPECT_EQ(row->itemAt(0)->widget()->objectName(), u"eHabaCaption"_s);
    EXPECT_NE(row->itemAt(2)->spacerItem(), nullptr) << "the stretch stands where it is named";
    auto* caption = qobject_cast<QLabel*>(row->itemAt(3)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->objectName(), u"eMeiCaption"_s) << "a layout's caption: its first control";
    EXPECT_EQ(caption->buddy(), name);

    auto* price = form.make<QLineEdit>("eTan");
    auto* note = form.make<QLineEdit>("eBikou");
    // An empty caption gets no label, so the note line spans both columns of the form layout.
    QFormLayout* fields = form.fields({{u"単価"_s, price}, {QString(), note}});
    auto* priceCaption = qobject_cast<QLabel*>(fields->itemAt(0, QFormLayout::LabelRole)->widget());
    ASSERT_NE(priceCaption, nullptr);
    EXPECT_EQ(priceCaption->objectName(), u"eTanCaption"_s);
    EXPECT_EQ(priceCaption->buddy(), price);
    EXPECT_EQ(fields->itemAt(1, QFormLayout::SpanningRole)->widget(), note)
        << "a line without caption spans the list";
}

TEST(FormBuilder, OkAcceptsCancelRejectsAndAHandlerRunsGuarded)
{
    QDialog dialog;
    const FormBuilder form(&dialog);
    const auto plain = form.okCancel("BtOK", "BtCancel");
    EXPECT_TRUE(plain.ok->isDefault());
    EXPECT_EQ(plain.ok->text(), u"OK"_s);
    EXPECT_EQ(plain.cancel->text(), u"ｷｬﾝｾﾙ"_s);
    plain.ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    plain.cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    QDialog other;
    int clicks = 0;
    // With a handler, OK runs it instead of accepting the dialog. The second click makes it throw,
    // and the exception text is expected in a message box that the script answers, prefixed by CR
    // LF.
    const auto handled = FormBuilder(&other).okCancel("Button1", "Button2", [&] {
        if (++clicks == 2)
            throw std::runtime_error("書けません");
    });
    handled.ok->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other.result(), 0) << "the handler closes the dialog itself";
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    handled.ok->click();
    EXPECT_EQ(ui.onlyMessage(), u"\r\n書けません"_s) << "the error is shown, not thrown on";
}

TEST(FormBuilder, EnterPressesTheFocusedButtonOrOnlyTheDefaultOneAsTheFormSays)
{
    // Both modes run the same steps: focus the extra button and press Return. Only FocusedButton
    // clicks the focused button; under DefaultButton, Return accepts the dialog through OK.
    for (const auto enter :
        {FormBuilder::EnterKey::FocusedButton, FormBuilder::EnterKey::DefaultButton}) {
        QDialog dialog;
        const FormBuilder form(&dialog, enter);
        int other = 0;
        QPushButton* button = form.button("Button3", u"作成"_s, [&] { ++other; });
        const auto buttons = form.okCancel("Button1", "Button2");
        dialog.show();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        const bool focused = enter == FormBuilder::EnterKey::FocusedButton;
        EXPECT_EQ(other, focused ? 1 : 0);
        EXPECT_EQ(dialog.result(), focused ? 0 : int(QDialog::Accepted));
        EXPECT_TRUE(buttons.ok->isDefault());
    }
}

} // namespace
