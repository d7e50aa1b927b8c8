#pragma once

#include "platform/ui/celltext.h"
#include "platform/ui/figurearea.h"

#include <QEvent>
#include <QPainter>

namespace rova::ui {

/// What a widget showing a figure adds to its Qt widget (a QLineEdit or a QLabel): fitTo keeps
/// it wide enough for the widest figure it is meant to show, in whatever font and frame it has;
/// a figure wider than the widget shows "###" (the grids' rule), never the digits that fit.
/// Its text stays the figure.
template <class Widget> class FigureWidget : public Widget {
public:
    using Widget::Widget;

    /// The widget keeps room for `widest` (its minimum width before is the least it gets).
    void fitTo(const QString& widest) { room_.fitTo(*this, widest, figureArea(*this)); }

protected:
    /// Draws what the widget shows around its text: its panel or frame.
    virtual void drawPanel(QPainter& painter) = 0;

    void paintEvent(QPaintEvent* event) override
    {
        const QRect area = figureArea(*this);
        if (showsWhole(*this, this->text(), area)) {
            Widget::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawPanel(painter);
        painter.setPen(this->palette().color(this->foregroundRole()));
        drawCellText(painter, area, int(this->alignment()), this->text());
    }

    void changeEvent(QEvent* event) override
    {
        Widget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            room_.refit(*this, figureArea(*this));
    }

private:
    FigureRoom room_;
};

} // namespace rova::ui
