#pragma once

#include "platform/ui/figurewidget.h"

#include <QLabel>

namespace rova::ui {

/// A label that shows a figure: right-aligned, kept wide enough for its widest figure
/// (FigureWidget::fitTo).
class FigureLabel : public FigureWidget<QLabel> {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget* parent = nullptr);

protected:
    void drawPanel(QPainter& painter) override;
};

} // namespace rova::ui
