/*
 * Keeps QLabel's text but paints it itself, cut on the right with an ellipsis to fit the contents
 * rectangle; the size hints let layouts shrink it down to just its frame.
 */
#include "elidedlabel.h"

#include <QPainter>

namespace rova::ui {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setPreferredWidth(int width)
{
    preferredWidth_ = width;
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    return {preferredWidth_ > 0 ? preferredWidth_ : QLabel::sizeHint().width(),
        QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {frameWidth() * 2, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    // QFrame's paint, not QLabel's, draws only the frame, so the text is not drawn twice.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(2, 0, -2, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), shown);
}

} // namespace rova::ui
