#include "features/masters/codeeditfilter.h"

#include "platform/ui/beep.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rova::masters {

namespace {

constexpr int kCodeDigits = 5;

bool isCodeKey(const QString& typed)
{
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B);
}

} // namespace

void CodeEditFilter::install(QLineEdit& edit)
{
    edit.setMaxLength(kCodeDigits);
    edit.installEventFilter(new CodeEditFilter(&edit));
}

bool CodeEditFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || isCodeKey(static_cast<QKeyEvent*>(event)->text()))
        return QObject::eventFilter(watched, event);
    ui::Beep::sound();
    return true;
}

} // namespace rova::masters
