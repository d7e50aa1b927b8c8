/*
 * The choice group's codes 0 and 1 match MailChoice, and OK runs confirm. With saveAndSend_ set
 * and the attachment chosen, a modal MailConfirmationDialog opens first. Its button runs
 * saveAndSend and closes only when that returns true, and only its acceptance accepts this dialog.
 */
#include "features/export/text/mailchoicedialog.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::exports {

namespace {

/// `TFrDummy` (ﾒｰﾙ送信確認): the estimate is saved before it goes as attachment.
class MailConfirmationDialog : public QDialog {
public:
    MailConfirmationDialog(std::function<bool()> saveAndSend, QWidget* parent)
        : QDialog(parent)
    {
        const controls::FormBuilder form(this, "FrDummy", QStringLiteral("ﾒｰﾙ送信確認"));
        QPushButton* send = form.defaultButton("Button1", QStringLiteral("保存してから送信"));
        // When saveAndSend returns false, the confirmation stays open and can still be cancelled.
        form.onClicked(send, [this, saveAndSend = std::move(saveAndSend)] {
            if (saveAndSend())
                accept();
        });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(
            form.label("Label1", QStringLiteral("見積書を添付して送信するため保存します。")));
        layout->addLayout(form.row({send, form.cancelButton("Button2")}));
    }
};

} // namespace

MailChoiceDialog::MailChoiceDialog(
    MailChoice start, std::function<bool()> saveAndSend, QWidget* parent)
    : QDialog(parent)
    , saveAndSend_(std::move(saveAndSend))
{
    const controls::FormBuilder form(this, "FrSelMail", QStringLiteral("ﾒｰﾙ送信"));
    choice_ = new controls::ChoiceGroup(QStringLiteral("RbMail"), QStringLiteral("送信方法"),
        {QStringLiteral("本文として送信"), QStringLiteral("添付ﾌｧｲﾙとして送信")},
        {QStringLiteral("0"), QStringLiteral("1")}, this);
    // The item index equals the MailChoice value.
    choice_->setItemIndex(int(start));
    QPushButton* ok = form.defaultButton("Button1", QStringLiteral("OK"));
    form.onClicked(ok, [this] { confirm(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(choice_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(form.cancelButton("Button2"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

MailChoice MailChoiceDialog::choice() const
{
    // Any index other than Attachment's reads as Body.
    return choice_->itemIndex() == int(MailChoice::Attachment) ? MailChoice::Attachment
                                                                : MailChoice::Body;
}

// Button1Click: the export dialog's choice and a body closes at once; the send command's
// attachment asks first whether the estimate may be saved.
void MailChoiceDialog::confirm()
{
    // Without saveAndSend_, OK accepts for either choice.
    if (!saveAndSend_ || choice() == MailChoice::Body || confirmAttachment())
        accept();
}

bool MailChoiceDialog::confirmAttachment()
{
    MailConfirmationDialog confirmation(saveAndSend_, this);
    // The size is fixed first so its frame can be placed. It is centred across this dialog with
    // its bottom 10 pixels below this dialog's top: a frame top of 300 and a height of 120 give a
    // top of 190.
    confirmation.adjustSize();
    const QRect mine = frameGeometry();
    confirmation.move(mine.left() + (mine.width() - confirmation.frameGeometry().width()) / 2,
        mine.top() - confirmation.frameGeometry().height() + 10);
    return ui::ModalRunner::run(confirmation) == QDialog::Accepted;
}

} // namespace rova::exports
