#include "platform/ui/figurebox.h"

#include "platform/ui/celltext.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace rova::ui {

FigureBox::FigureBox(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FigureBox::fitTo(const QString& widest)
{
    room_.fitTo(*this, widest, figureArea(*this));
}

void FigureBox::paintEvent(QPaintEvent* event)
{
    const QRect area = figureArea(*this);
    if (showsWhole(*this, text(), area)) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    drawCellText(painter, area, int(alignment()), text());
}

void FigureBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        room_.refit(*this, figureArea(*this));
}

} // namespace rova::ui
