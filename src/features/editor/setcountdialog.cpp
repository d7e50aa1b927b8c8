/*
 * Modal dialog asking for a set count. askSetCount runs it and returns the count only after OK.
 * BtOKClick parses the text with StrToFloat; on a conversion error it shows the message and keeps
 * the dialog open. The event filter on eSu drops keys that cannot belong to a decimal number.
 */
#include "features/editor/setcountdialog.h"

#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/beep.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Creates the label as a child of the dialog and gives it the Latin-1 object name.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

SetCountDialog::SetCountDialog(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmSetSu"));
    setWindowTitle(QStringLiteral("ｾｯﾄ数入力"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addLabel(this, "Label1", QStringLiteral("この品番はｾｯﾄ品番です。")));
    layout->addWidget(addLabel(this, "Label2", QStringLiteral("ｾｯﾄ数を入力してください。")));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(addLabel(this, "Label3", QStringLiteral("ｾｯﾄ数")));
    eSu = new QLineEdit(this);
    eSu->setObjectName(QStringLiteral("eSu"));
    eSu->installEventFilter(this);
    countRow->addWidget(eSu);
    layout->addLayout(countRow);
    auto* buttons = new QHBoxLayout;
    BtOK = addButton(this, "BtOK", QStringLiteral("OK"));
    // As the default button, OK is pressed by Enter in the count box.
    BtOK->setDefault(true);
    BtCancel = addButton(this, "BtCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    buttons->addWidget(BtOK);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    // OK runs through ui::guarded; Cancel below rejects without any check.
    connect(BtOK, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtOKClick(); }); });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> SetCountDialog::askSetCount(QWidget* owner)
{
    SetCountDialog dialog(owner);
    // Anything other than Accepted gives nullopt, and no count is read.
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.setCount();
}

void SetCountDialog::BtOKClick()
{
    try {
        // count_ is assigned only when StrToFloat does not throw; after a ConvertError the dialog
        // stays open with the old count.
        count_ = text::StrToFloat(eSu->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(QStringLiteral("\r\n") + error.message());
        return;
    }
    accept();
}

bool SetCountDialog::acceptsKey(const QString& typed) const
{
    // Keys without exactly one character of text, such as arrows, which carry none, pass
    // unchecked.
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    // Backspace, Enter and Esc arrive as these control characters and must pass so editing, OK and
    // cancel keep working.
    if (c.isDigit() || c == u'\b' || c == u'\r' || c == u'\x1b')
        return true;
    // A point passes only while the box holds none: in "1.5" a second point beeps.
    return c == u'.' && !eSu->text().contains(u'.');
}

// The edit's key filter: digits, one decimal point, Backspace, Enter and Esc pass; any other
// character beeps and is dropped.
bool SetCountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != eSu || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning false leaves the key to the line edit.
    if (acceptsKey(key->text()))
        return false;
    ui::Beep::sound();
    // Returning true swallows the key after the beep.
    return true;
}

} // namespace rova::editor
