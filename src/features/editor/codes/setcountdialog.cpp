#include "features/editor/codes/setcountdialog.h"

#include "controls/formbuilder.h"
#include "features/editor/posting/typedquantityrange.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/beep.h"
#include "platform/ui/imemode.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/numberboxkeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace rova::editor {

namespace {

/// The count's box, as its caption and its range message name it.
QString countCaption()
{
    return QStringLiteral("ｾｯﾄ数");
}

} // namespace

SetCountDialog::SetCountDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrmSetSu", QStringLiteral("ｾｯﾄ数入力"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form.label("Label1", QStringLiteral("この品番はｾｯﾄ品番です。")));
    layout->addWidget(form.label("Label2", QStringLiteral("ｾｯﾄ数を入力してください。")));
    QLabel* caption = form.label("Label3", countCaption());
    countEdit_ = form.make<QLineEdit>("eSu");
    countEdit_->installEventFilter(this);
    // A count is typed in half-width digits: no input method composes full-width ones.
    ui::setImeMode(*countEdit_, ui::ImeMode::Closed);
    layout->addLayout(form.row({caption, countEdit_}));
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    layout->addLayout(form.row({buttons.ok, buttons.cancel}));
}

std::optional<double> SetCountDialog::askSetCount(QWidget* owner)
{
    SetCountDialog dialog(owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.setCount();
}

void SetCountDialog::confirm()
{
    try {
        setCount_ = text::StrToFloat(countEdit_->text());
    } catch (const text::ConvertError& error) {
        refuse(QStringLiteral("\r\n") + error.message());
        return;
    }
    if (std::abs(setCount_) > TypedQuantityLimit) {
        refuse(quantityRangeText(countCaption()));
        return;
    }
    accept();
}

// The count is typed again: the edit takes the keys with the refused text selected.
void SetCountDialog::refuse(const QString& message)
{
    ui::Messages::error(message);
    countEdit_->setFocus();
    countEdit_->selectAll();
}

bool SetCountDialog::acceptsKey(const QString& typed) const
{
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    const bool digit = c >= u'0' && c <= u'9'; // half-width only: ０ to ９ are refused
    if (digit || c == u'\b' || c == u'\r' || c == u'\x1b')
        return true;
    return c == u'.' && !countEdit_->text().contains(u'.');
}

// The edit's key filter: digits, one decimal point, Backspace, Enter and Esc pass, and Tab,
// Shift+Tab and Ctrl+A as in every number box; any other character beeps and is dropped.
bool SetCountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != countEdit_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (ui::isFocusMoveOrSelectAll(*key) || acceptsKey(key->text()))
        return false;
    ui::Beep::sound();
    return true;
}

} // namespace rova::editor
