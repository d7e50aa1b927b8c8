/*
 * Limits the characters typed into a number box and beeps for each refused key.
 */
#include "features/editor/amounts/calculatorkeyfilter.h"

#include "platform/ui/beep.h"
#include "platform/ui/numberboxkeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rova::editor {

void CalculatorKeyFilter::install(QLineEdit& edit, int length, Rules rules)
{
    edit.setMaxLength(length);
    // The filter is parented to the edit, so it is deleted together with the box.
    edit.installEventFilter(new CalculatorKeyFilter(edit, rules));
}

CalculatorKeyFilter::CalculatorKeyFilter(QLineEdit& edit, Rules rules)
    : QObject(&edit)
    , edit_(edit)
    , rules_(rules)
{
}

bool CalculatorKeyFilter::passes(const QString& typed) const
{
    // Keys without text, such as the arrows, pass, and so does text longer than one character.
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    if ((c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B))
        return true;
    if (c == u'-')
        return rules_.minus;
    if (c == u'.')
        return rules_.point && !(rules_.singlePoint && edit_.text().contains(u'.'));
    return false;
}

bool CalculatorKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (ui::isFocusMoveOrSelectAll(key) || passes(key.text()))
        return QObject::eventFilter(watched, event);
    ui::Beep::sound();
    // Returning true consumes the key, so the box never sees it.
    return true;
}

} // namespace rova::editor
