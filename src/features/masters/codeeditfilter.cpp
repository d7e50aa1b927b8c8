/*
 * Filters key presses of a QLineEdit. install sets the edit's maximum length and attaches a new
 * filter whose parent is the edit. eventFilter drops, with a beep, any typed single character that
 * is not a digit, Backspace, Enter, Escape or one of the extra characters.
 */
#include "features/masters/codeeditfilter.h"

#include "platform/ui/beep.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rova::masters {

namespace {

constexpr int kCodeDigits = 5;

} // namespace

CodeEditFilter::CodeEditFilter(QObject* parent, const QString& extra)
    : QObject(parent)
    , extra_(extra)
{
}

void CodeEditFilter::install(QLineEdit& edit)
{
    install(edit, kCodeDigits, {});
}

void CodeEditFilter::install(QLineEdit& edit, int maxLength, const QString& extra)
{
    edit.setMaxLength(maxLength);
    edit.installEventFilter(new CodeEditFilter(&edit, extra));
}

bool CodeEditFilter::accepts(const QString& typed) const
{
    // Keys with empty text, such as the arrows, and text of more than one character pass without
    // checking.
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    // The characters '\b', '\r' and 0x1B are the ones Backspace, Enter and Escape produce.
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B)
        || extra_.contains(c);
}

bool CodeEditFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Events other than key presses, and accepted keys, go on to the edit unchanged.
    if (event->type() != QEvent::KeyPress || accepts(static_cast<QKeyEvent*>(event)->text()))
        return QObject::eventFilter(watched, event);
    ui::Beep::sound();
    // Returning true consumes the key, so the edit never sees it.
    return true;
}

} // namespace rova::masters
