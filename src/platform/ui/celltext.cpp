#include "celltext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace rova::ui {

namespace {

constexpr int kMarks = 3;

} // namespace

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[¥￥]?[-+]?(\d[\d,]*(\.\d*)?|\.\d+)%?$)"));
    return number.match(text.trimmed()).hasMatch();
}

QString fittedCellText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width || !isNumberText(text))
        return text;
    QString marks(kMarks, u'#');
    while (!marks.isEmpty() && metrics.horizontalAdvance(marks) > width)
        marks.chop(1);
    return marks;
}

void drawCellText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    painter.drawText(rect, flags, fittedCellText(text, painter.fontMetrics(), rect.width()));
}

void CellTextDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, widget);
    // The style keeps a margin inside the text rectangle on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    shown.text = fittedCellText(shown.text, shown.fontMetrics, textRect.width() - 2 * margin);
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
}

} // namespace rova::ui
