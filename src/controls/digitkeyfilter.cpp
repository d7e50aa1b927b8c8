#include "controls/digitkeyfilter.h"

#include "platform/ui/beep.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rova::controls {

namespace {

bool passes(const QString& typed)
{
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B);
}

} // namespace

void DigitKeyFilter::install(QLineEdit& edit, int digits)
{
    edit.setMaxLength(digits);
    edit.installEventFilter(new DigitKeyFilter(&edit));
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || passes(static_cast<QKeyEvent*>(event)->text()))
        return QObject::eventFilter(watched, event);
    ui::Beep::sound();
    return true;
}

} // namespace rova::controls
