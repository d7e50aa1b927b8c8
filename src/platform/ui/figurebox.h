#pragma once

#include "platform/ui/figurearea.h"

#include <QLineEdit>

namespace rova::ui {

/// A read-only box that shows a figure (a total, a price): right-aligned, out of the tab
/// order. fitTo keeps it wide enough for the widest figure it is meant to show, in whatever
/// font it has; a figure wider than the box shows "###" (the grids' rule), never the digits
/// that fit. Its text stays the figure.
class FigureBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FigureBox(QWidget* parent = nullptr);

    /// The box keeps room for `widest` (its minimum width before is the least it gets).
    void fitTo(const QString& widest);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FigureRoom room_;
};

} // namespace rova::ui
