#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace rova::ui {

/// Where a box or a label draws its text, as Qt lays it out: inside the frame, the margins
/// and, for a line edit, the little margin it keeps on either side; for a framed label without
/// indent the indent Qt gives it on its aligned side.
QRect figureArea(const QLineEdit& box);
QRect figureArea(const QLabel& label);

/// Whether `text` shows whole in `area` in the font of `widget`.
bool showsWhole(const QWidget& widget, const QString& text, const QRect& area);

/// The room a figure widget keeps for the widest figure it shows: its minimum width holds
/// that figure in its font (the width it had before is the least it gets), again after the
/// font or the style changes.
class FigureRoom {
public:
    /// `widget`, whose text is drawn in `area` now, keeps room for `widest`.
    void fitTo(QWidget& widget, const QString& widest, const QRect& area);
    /// The room again for the widget's font now.
    void refit(QWidget& widget, const QRect& area) const;

private:
    QString widest_;
    int least_ = 0;
};

} // namespace rova::ui
