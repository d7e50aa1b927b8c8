/*
 * Lets a letter typed without Alt, Ctrl or Meta press the dialog button whose mnemonic it is. The
 * filter is parented to the dialog, so it is deleted with it. Shift is not among the refused
 * modifiers.
 */
#include "baremnemonics.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>

namespace rova::ui {

namespace {

/// Presses the dialog's button whose mnemonic is the key typed without Alt, Ctrl or Meta.
class BareMnemonicFilter : public QObject {
public:
    explicit BareMnemonicFilter(QDialog& dialog)
        : QObject(&dialog)
        , dialog_(dialog)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacts only to presses addressed to the dialog itself.
        if (watched != &dialog_ || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        QAbstractButton* button = buttonFor(key.key());
        if (!button)
            return false;
        button->click();
        // The press is consumed once a button took it.
        return true;
    }

private:
    QAbstractButton* buttonFor(int key) const
    {
        // The first matching button in child order wins, and disabled or hidden buttons are passed
        // over.
        for (QAbstractButton* button : dialog_.findChildren<QAbstractButton*>()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == key && button->isEnabled()
                && !button->isHidden())
                return button;
        }
        return nullptr;
    }

    QDialog& dialog_;
};

} // namespace

void takeBareMnemonics(QDialog& dialog)
{
    dialog.installEventFilter(new BareMnemonicFilter(dialog));
}

} // namespace rova::ui
