/*
 * Paints a stored colour into a fixed 40×20 sunken panel and emits clicked when the left button is
 * released over it.
 */
#include "controls/colorswatch.h"

#include "model/storedcolor.h"

#include <QMouseEvent>
#include <QPainter>

namespace rova::controls {

ColorSwatch::ColorSwatch(const QString& objectName, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(40, 20);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(std::int32_t stored)
{
    color_ = stored;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), model::StoredColor::toQColor(color_));
    // The painter ends before QFrame paints its frame over the fill, because a widget allows only
    // one active painter at a time.
    painter.end();
    QFrame::paintEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace rova::controls
