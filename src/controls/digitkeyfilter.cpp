/*
 * Restricts line edits to digits plus a given set of extra characters by filtering key presses. It
 * also supplies the per-character and whole-text rules for a string grid's number columns.
 */
#include "controls/digitkeyfilter.h"

#include "platform/text/numberparse.h"
#include "platform/ui/beep.h"
#include "platform/ui/numberboxkeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rova::controls {

DigitKeyFilter::DigitKeyFilter(QObject* parent, const QString& extra)
    : QObject(parent)
    , extra_(extra)
{
}

void DigitKeyFilter::install(QLineEdit& edit, int digits, const QString& extra)
{
    edit.setMaxLength(digits);
    edit.installEventFilter(new DigitKeyFilter(&edit, extra));
}

bool DigitKeyFilter::passes(const QString& typed) const
{
    // Keys with no text, such as arrows, and texts of more than one character are not judged here.
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B)
        || extra_.contains(c);
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (ui::isFocusMoveOrSelectAll(key) || passes(key.text()))
        return QObject::eventFilter(watched, event);
    ui::Beep::sound();
    // Returning true swallows the key after the beep, so the edit never sees it.
    return true;
}

ui::StringGrid::ColumnEditing DigitCells()
{
    return {[](QChar c) { return c >= u'0' && c <= u'9'; },
        [](const QString& text) {
            // The converted value is unused; the call only tests whether the text is a whole
            // number.
            if (!text.trimmed().isEmpty())
                text::StrToInt(text);
        }};
}

} // namespace rova::controls
