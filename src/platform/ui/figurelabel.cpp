#include "platform/ui/figurelabel.h"

#include "platform/ui/celltext.h"

#include <QEvent>
#include <QPainter>

namespace rova::ui {

FigureLabel::FigureLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FigureLabel::fitTo(const QString& widest)
{
    room_.fitTo(*this, widest, figureArea(*this));
}

void FigureLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = figureArea(*this);
    if (showsWhole(*this, text(), area)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    drawCellText(painter, area, int(alignment()), text());
}

void FigureLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        room_.refit(*this, figureArea(*this));
}

} // namespace rova::ui
