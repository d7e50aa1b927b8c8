#include "controls/centredonscreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace rova::controls {

void CentredOnScreen::install(QWidget& window)
{
    window.installEventFilter(new CentredOnScreen(window));
}

CentredOnScreen::CentredOnScreen(QWidget& window)
    : QObject(&window)
    , window_(window)
{
}

// The show event comes before the window is mapped: it appears in its place at once.
bool CentredOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Show)
        centre();
    return QObject::eventFilter(watched, event);
}

// A window larger than its screen keeps its top-left corner on it: its caption stays in reach.
void CentredOnScreen::centre()
{
    const QScreen* screen = window_.screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window_.frameGeometry().size();
    window_.move(area.topLeft()
        + QPoint(std::max(0, (area.width() - size.width()) / 2),
            std::max(0, (area.height() - size.height()) / 2)));
}

} // namespace rova::controls
