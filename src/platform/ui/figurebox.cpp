/*
 * Makes the figure box read-only, unfocusable and right-aligned, and paints its line-edit panel
 * through the style when FigureWidget draws an overflowing figure itself.
 */
#include "platform/ui/figurebox.h"

#include <QStyleOptionFrame>

namespace rova::ui {

FigureBox::FigureBox(QWidget* parent)
    : FigureWidget(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FigureBox::drawPanel(QPainter& painter)
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
}

} // namespace rova::ui
