/*
 * Chooses, places and paints the button at the right of a grid's current cell, and provides the
 * popup list it opens for a pick-list column. kindOf gives an edit button precedence over a pick
 * list. paint draws a raised push-button bevel with either a down arrow or an ellipsis.
 * PickListPopup is a self-deleting popup whose pick closes it first and then hands the chosen text
 * to the callback through guarded.
 */
#include "gridcellbutton.h"

#include "gridcolumn.h"
#include "guarded.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace rova::ui {

namespace {

constexpr int kLargestButton = 18;
constexpr int kListMargin = 4;

} // namespace

GridCellButton::Kind GridCellButton::kindOf(const GridColumn& column)
{
    if (column.editButton)
        return Kind::Ellipsis;
    return column.pickList.isEmpty() ? Kind::None : Kind::PickList;
}

QRect GridCellButton::rectIn(const QRect& cell)
{
    const int side = std::min(cell.height(), kLargestButton);
    // The button takes the full cell height and is as wide as the smaller of that height and 18: a
    // cell 22 high whose right edge is x 199 gets a button from x 182 to 199.
    return {cell.right() - side + 1, cell.top(), side, cell.height()};
}

void GridCellButton::paint(QPainter& painter, const QRect& cell, Kind kind, const QWidget& widget)
{
    if (kind == Kind::None)
        return;
    QStyleOptionButton button;
    button.initFrom(&widget);
    button.rect = rectIn(cell);
    button.state |= QStyle::State_Raised;
    QStyle* style = widget.style();
    style->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, &widget);
    if (kind == Kind::PickList) {
        QStyleOption arrow = button;
        arrow.rect = button.rect.adjusted(3, 3, -3, -3);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, &widget);
        return;
    }
    painter.setPen(widget.palette().color(QPalette::ButtonText));
    painter.drawText(button.rect, Qt::AlignCenter, QStringLiteral("…"));
}

PickListPopup::PickListPopup(const QStringList& texts, const QString& current,
    std::function<void(const QString&)> picked, QWidget* parent)
    : QListWidget(parent)
    , picked_(std::move(picked))
{
    setObjectName(QStringLiteral("PickList"));
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    addItems(texts);
    const QList<QListWidgetItem*> same = findItems(current, Qt::MatchExactly);
    // When no entry equals the current text exactly, the first entry is selected.
    setCurrentRow(same.isEmpty() ? 0 : row(same.front()));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(item); });
}

void PickListPopup::showUnder(const QRect& cell)
{
    int width = cell.width();
    for (int i = 0; i < count(); ++i)
        width = std::max(width, fontMetrics().horizontalAdvance(item(i)->text()) + 4 * kListMargin);
    // The height gives every row the first row's height, plus the frame at top and bottom.
    const int height = sizeHintForRow(0) * count() + 2 * frameWidth();
    setGeometry(cell.left(), cell.bottom() + 1, width, height);
    show();
    setFocus();
}

void PickListPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pick(currentItem());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void PickListPopup::pick(QListWidgetItem* item)
{
    const QString text = item ? item->text() : QString();
    // With WA_DeleteOnClose, close() schedules the popup's deletion, so the callback and the text
    // are copied into locals before it and only those are used afterwards.
    const auto picked = picked_;
    close();
    // A null item, such as Enter with no current row, closes the list without calling back.
    if (item && picked)
        guarded([&] { picked(text); });
}

} // namespace rova::ui
