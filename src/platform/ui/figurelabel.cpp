/*
 * Right-aligns the figure label and, for an overflowing figure, draws only its frame.
 */
#include "platform/ui/figurelabel.h"

namespace rova::ui {

FigureLabel::FigureLabel(QWidget* parent)
    : FigureWidget(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FigureLabel::drawPanel(QPainter& painter)
{
    drawFrame(&painter);
}

} // namespace rova::ui
