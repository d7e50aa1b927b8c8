#pragma once

#include "platform/ui/figurewidget.h"

#include <QLineEdit>

namespace rova::ui {

/// A read-only box that shows a figure (a total, a price): right-aligned, out of the tab
/// order, kept wide enough for its widest figure (FigureWidget::fitTo).
class FigureBox : public FigureWidget<QLineEdit> {
    Q_OBJECT
public:
    explicit FigureBox(QWidget* parent = nullptr);

protected:
    void drawPanel(QPainter& painter) override;
};

} // namespace rova::ui
