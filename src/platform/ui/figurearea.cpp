/*
 * Works out where a line edit or a label draws its text, tests whether a text fits there, and
 * keeps a widget's minimum width wide enough for its widest figure. For a line edit, the style is
 * asked for the contents rect using a frame option built like the box's own; the result is then
 * shrunk by the text margins and a fixed side margin. For a label, the margin and indent are taken
 * off its contents rect. FigureRoom::fitTo records the widest text and the widget's current
 * minimum width, and refit sets the minimum from those two again whenever it is called.
 */
#include "platform/ui/figurearea.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace rova::ui {

namespace {

/// The margin QLineEdit keeps between its contents and its text on either side.
constexpr int kLineEditTextMargin = 2;

} // namespace

QRect figureArea(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth
        = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    return contents.marginsRemoved(box.textMargins())
        .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
}

QRect figureArea(const QLabel& label)
{
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    // A negative indent on a framed label becomes half an 'x' less the margin: an 'x' 8 pixels
    // wide with margin 1 gives an indent of 3.
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment alignment
            = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        if (alignment & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (alignment & Qt::AlignRight)
            area.setRight(area.right() - indent);
    }
    return area;
}

bool showsWhole(const QWidget& widget, const QString& text, const QRect& area)
{
    return widget.fontMetrics().horizontalAdvance(text) <= area.width();
}

void FigureRoom::fitTo(QWidget& widget, const QString& widest, const QRect& area)
{
    widest_ = widest;
    least_ = widget.minimumWidth();
    refit(widget, area);
}

void FigureRoom::refit(QWidget& widget, const QRect& area) const
{
    if (widest_.isEmpty())
        return;
    // Everything outside the text area is added to the text width, so the area itself holds the
    // widest figure: a widget 100 wide whose area is 90, with a figure 120 wide, gets a minimum of
    // 130 unless least_ is larger.
    const int frame = widget.width() - area.width();
    widget.setMinimumWidth(
        std::max(least_, widget.fontMetrics().horizontalAdvance(widest_) + frame));
}

} // namespace rova::ui
