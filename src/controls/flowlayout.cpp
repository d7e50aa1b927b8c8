/*
 * Arranges items left to right at their size hint and starts a new row when the next item would
 * pass the right edge. arrange() both measures (for heightForWidth) and places (for setGeometry)
 * through the same loop, so the height reported for a width is the height the items then take.
 * widthIn() is shared by sizeHint and arrange: a gap counts nothing at the start of a row, and a
 * hidden item is skipped along with its spacing. The layout owns its items, and the destructor
 * deletes them.
 */
#include "controls/flowlayout.h"

#include <QWidget>

#include <algorithm>

namespace rova::controls {

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(1);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop; each item is deleted
    // because items passed to addItem belong to the layout.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

void FlowLayout::addSpacing(int width)
{
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value gives a null pointer for an index out of range, which is what QLayout expects
    // from itemAt past the end.
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // No direction expands: items keep their hint width, and extra space stays empty at the row's
    // end.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The largest width and height are taken, not sums, since every item may end up on a row of
    // its own: items of 40x20 and 60x10 give 60x20 before the margins.
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        // A width of 0 so far means the row start, so a leading gap adds nothing; with spacing 1,
        // a 50 button, a 10 gap and a 30 button give 50+1+10+1+30 = 92.
        const int itemWidth = widthIn(*item, width == 0);
        if (itemWidth < 0)
            continue;
        width += (width > 0 ? spacing() : 0) + itemWidth;
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::widthIn(QLayoutItem& item, bool rowStart)
{
    // Spacers are tested first because a spacer counts as empty and would otherwise be skipped by
    // the -1 below.
    if (QSpacerItem* gap = item.spacerItem())
        return rowStart ? 0 : gap->sizeHint().width();
    return item.isEmpty() ? -1 : item.sizeHint().width();
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        int width = widthIn(*item, x == area.x());
        if (width < 0)
            continue;
        // Only an item after the first of a row wraps, so an item wider than the area sits alone
        // on its row. right()+1 is the first pixel past the area: with x 0 and width 100, an item
        // at 60 with width 41 ends at 101 and wraps, while width 40 fits.
        if (x > area.x() && x + width > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
            // Measured again as a row start, so a gap that caused the wrap shrinks to 0 on the new
            // row.
            width = widthIn(*item, true);
        }
        const QSize size(width, item->sizeHint().height());
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        // A zero width leaves x at the row start, so the next item still counts as starting the
        // row and no spacing is added for the gap.
        if (width > 0)
            x += width + spacing();
        rowHeight = std::max(rowHeight, size.height());
    }
    // The height is measured from rect's top, so the top margin is included through area.y(); an
    // empty layout gives just the top and bottom margins.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

} // namespace rova::controls
