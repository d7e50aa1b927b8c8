#include "celltext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace rova::ui {

namespace {

constexpr int kMarks = 3;

/// The width of a cell's text rectangle the style keeps free of text on either side.
int textMargin(const QStyle& style, const QWidget* widget)
{
    return style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

/// The width of the text of a cell laid out by `option`.
int textWidthOf(const QStyleOptionViewItem& option, const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    return textRect.width() - 2 * textMargin(*style, widget);
}

} // namespace

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[¥￥]?[-+]?(\d[\d,]*(\.\d*)?|\.\d+)%?$)"));
    return number.match(text.trimmed()).hasMatch();
}

QString fittedCellText(
    const QString& text, const QFontMetrics& metrics, int width, CellContent content)
{
    const bool number = content == CellContent::ByLook ? isNumberText(text)
                                                       : content == CellContent::Number;
    if (!number || metrics.horizontalAdvance(text) <= width)
        return text;
    QString marks(kMarks, u'#');
    while (!marks.isEmpty() && metrics.horizontalAdvance(marks) > width)
        marks.chop(1);
    return marks;
}

void drawCellText(
    QPainter& painter, const QRect& rect, int flags, const QString& text, CellContent content)
{
    painter.drawText(
        rect, flags, fittedCellText(text, painter.fontMetrics(), rect.width(), content));
}

int gridLineWidth(const QAbstractItemView& view)
{
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table && table->showGrid() ? 1 : 0;
}

int cellTextWidth(const QAbstractItemView& view, int columnWidth)
{
    const int cellWidth = columnWidth - gridLineWidth(view);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, cellWidth, view.fontMetrics().height());
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    // The style lays out a text as wide as it is; one wider than the cell takes all the room.
    option.text = QString(std::max(cellWidth, 1), u'0');
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    option.widget = &view;
    return textWidthOf(option, &view);
}

// The style elides a text whose laid-out width, in fractions of a pixel, exceeds the room.
void fitColumnTo(QTableView& view, int column, const QString& widest)
{
    const int width = view.columnWidth(column);
    const int frame = width - cellTextWidth(view, width);
    const int text = int(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(widest)));
    view.setColumnWidth(column, std::max(width, text + frame));
}

void CellTextDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    shown.text = fittedCellText(shown.text, shown.fontMetrics, textWidthOf(shown, widget));
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
}

} // namespace rova::ui
