#pragma once

#include "platform/ui/figurearea.h"

#include <QLabel>

namespace rova::ui {

/// A label that shows a figure: fitTo keeps it wide enough for the widest figure it is meant
/// to show, in whatever font it has; a figure wider than the label shows "###" (the grids'
/// rule), never the digits that fit. Its text stays the figure.
class FigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget* parent = nullptr);

    /// The label keeps room for `widest` (its minimum width before is the least it gets).
    void fitTo(const QString& widest);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FigureRoom room_;
};

} // namespace rova::ui
