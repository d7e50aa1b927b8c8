/*
 * Repeats one factory-built panel of controls for consecutive rows of a data set, placing colCount
 * × rowCount panels in a viewport beside a scroll bar. Each panel's field links are passive and
 * bound to the grid's source. refresh scrolls topRow_ by whole lines so the current record shows.
 * showPanel then puts each panel's row in view through a RowView and resets that panel's links.
 * Mouse presses on a panel or its controls are caught by the event filter and make that row
 * current. Keys move the current row, and changes of the data source call refresh again.
 */
#include "dbctrlgrid.h"

#include "dataediting.h"
#include "fielddatalink.h"
#include "guarded.h"

#include "platform/db/datasource.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace rova::ui {

DbCtrlGrid::DbCtrlGrid(QWidget* parent)
    : QWidget(parent)
    , color_(palette().color(QPalette::Base))
    , selectedColor_(palette().color(QPalette::Highlight))
    , viewport_(new QWidget(this))
    , scrollBar_(new QScrollBar(this))
{
    // StrongFocus lets the grid itself receive the navigation keys.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewport_, 1);
    layout->addWidget(scrollBar_);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &DbCtrlGrid::scrollTo);
    // This also sets the layout direction, size policy and scroll bar orientation for the default
    // vertical layout.
    setOrientation(Orientation::Vertical);
}

void DbCtrlGrid::setDataSource(db::DataSource* source)
{
    // The old source's connections to the grid are dropped, so it no longer triggers refresh.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source)
        followDataSource(*source, this, &DbCtrlGrid::refresh);
    // Existing panels are rebound now; panels built later get the source in rebuild.
    for (QWidget* p : panels_)
        bindPanel(*p);
    refresh();
}

void DbCtrlGrid::setPanelFactory(std::function<void(QWidget&)> factory)
{
    factory_ = std::move(factory);
    rebuild();
}

void DbCtrlGrid::setOrientation(Orientation orientation)
{
    orientation_ = orientation;
    const bool horizontal = orientation == Orientation::Horizontal;
    scrollBar_->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    // A vertical grid puts the scroll bar to the right of the viewport, a horizontal one below it.
    static_cast<QBoxLayout*>(layout())->setDirection(
        horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    placePanels();
    refresh();
}

void DbCtrlGrid::setColCount(int count)
{
    // At least one, so perLine and the line arithmetic never divide by zero.
    colCount_ = std::max(1, count);
    rebuild();
}

void DbCtrlGrid::setRowCount(int count)
{
    rowCount_ = std::max(1, count);
    rebuild();
}

void DbCtrlGrid::setPanelSize(QSize size)
{
    panelSize_ = size;
    placePanels();
}

void DbCtrlGrid::setColor(const QColor& color)
{
    color_ = color;
    refresh();
}

void DbCtrlGrid::setSelectedColor(const QColor& color)
{
    selectedColor_ = color;
    refresh();
}

QWidget* DbCtrlGrid::panel(int index) const
{
    return index >= 0 && index < int(panels_.size()) ? panels_[size_t(index)] : nullptr;
}

db::DataSet* DbCtrlGrid::dataSet() const
{
    return activeDataSet(source_);
}

int DbCtrlGrid::perLine() const
{
    return orientation_ == Orientation::Horizontal ? rowCount_ : colCount_;
}

int DbCtrlGrid::panelIndex() const
{
    db::DataSet* set = dataSet();
    const int current = set ? readSafely<int>([&] { return set->recNo(); }, -1) : -1;
    const int index = current - topRow_;
    // This is the current row's offset from topRow_; it is -1 without a data set or without a
    // current record.
    return current >= 0 && index < panelCount() ? index : -1;
}

void DbCtrlGrid::rebuild()
{
    // Every old panel is deleted with its controls, and the factory builds each new panel from
    // scratch.
    for (QWidget* p : panels_)
        delete p;
    panels_.clear();
    for (int i = 0; i < panelCount(); ++i) {
        auto* p = new QWidget(viewport_);
        p->setObjectName(QStringLiteral("Panel%1").arg(i));
        p->setAutoFillBackground(true);
        if (factory_)
            factory_(*p);
        // The filter goes on the panel and on each child present now, so a click on any control
        // inside it reaches eventFilter.
        p->installEventFilter(this);
        for (QWidget* child : p->findChildren<QWidget*>())
            child->installEventFilter(this);
        bindPanel(*p);
        panels_.push_back(p);
    }
    placePanels();
    refresh();
}

// The panel's data controls show the rows the grid puts in view, never the cursor's own.
void DbCtrlGrid::bindPanel(QWidget& p)
{
    // findChildren searches recursively, so links nested in child containers are bound too.
    for (FieldDataLink* link : p.findChildren<FieldDataLink*>()) {
        link->setPassive(true);
        link->setDataSource(source_);
    }
}

void DbCtrlGrid::placePanels()
{
    const bool horizontal = orientation_ == Orientation::Horizontal;
    for (int i = 0; i < int(panels_.size()); ++i) {
        // Vertical with colCount 2, panel 3 lands at column 1, row 1; horizontal with rowCount 3,
        // panel 4 lands at column 1, row 1.
        const int col = horizontal ? i / rowCount_ : i % colCount_;
        const int row = horizontal ? i % rowCount_ : i / colCount_;
        panels_[size_t(i)]->setGeometry(
            QRect(QPoint(col * panelSize_.width(), row * panelSize_.height()), panelSize_));
    }
    // The viewport is never smaller than the full block of panels.
    viewport_->setMinimumSize(colCount_ * panelSize_.width(), rowCount_ * panelSize_.height());
    // The panels fill the grid across the scrolling direction; along it the grid may grow.
    setSizePolicy(horizontal ? QSizePolicy::Preferred : QSizePolicy::Fixed,
        horizontal ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

void DbCtrlGrid::refresh()
{
    // Re-entrant calls are dropped while a refresh or a scrollTo runs.
    if (refreshing_)
        return;
    QScopedValueRollback guard(refreshing_, true);
    db::DataSet* set = dataSet();
    const int rows = set ? readSafely<int>([&] { return set->recordCount(); }, 0) : 0;
    const int current = set ? readSafely<int>([&] { return set->recNo(); }, -1) : -1;
    // Whole lines scroll so that the current row shows.
    const int line = perLine();
    // Example with 2 per line and 6 panels: current 7 at topRow 0 gives (3 − (3 − 1)) × 2 = 2, so
    // rows 2..7 show and row 7 sits in the last line; current 1 at topRow 4 gives topRow 0.
    if (current >= 0 && current < topRow_)
        topRow_ = current / line * line;
    else if (current >= topRow_ + panelCount())
        topRow_ = (current / line - (panelCount() / line - 1)) * line;
    // Lines rounded up: 7 rows at 2 per line make 4 lines.
    const int lines = (rows + line - 1) / line;
    // The view may not scroll past the last line: with 4 lines and 3 in view, topRow_ is at most
    // (4 − 3) × 2 = 2.
    topRow_ = std::clamp(topRow_, 0, std::max(0, (lines - panelCount() / line) * line));
    {
        // Signals are blocked so that setting the value does not call scrollTo back.
        QSignalBlocker block(scrollBar_);
        scrollBar_->setRange(0, std::max(0, lines - panelCount() / line));
        scrollBar_->setPageStep(panelCount() / line);
        scrollBar_->setValue(topRow_ / line);
    }
    for (int i = 0; i < int(panels_.size()); ++i)
        showPanel(i, set, rows, current);
}

void DbCtrlGrid::showPanel(int index, db::DataSet* set, int rows, int current)
{
    QWidget& p = *panels_[size_t(index)];
    const int row = topRow_ + index;
    // Panels past the last row, or all panels when there is no data set, are hidden.
    if (!set || row >= rows) {
        p.hide();
        return;
    }
    QPalette pal = p.palette();
    pal.setColor(QPalette::Window, row == current ? selectedColor_ : color_);
    p.setPalette(pal);
    // The view lasts to the end of the function, so both the links' reset and onPaintPanel read
    // this row.
    db::DataSet::RowView view(*set, row);
    for (FieldDataLink* link : p.findChildren<FieldDataLink*>())
        link->reset();
    if (events_.onPaintPanel)
        guarded([&] { events_.onPaintPanel(*this, index, row == current); });
    p.show();
}

void DbCtrlGrid::scrollTo(int line)
{
    // Only the panels move; the current record stays, even out of view, and the flag keeps refresh
    // from pulling the view back to it.
    topRow_ = line * perLine();
    QScopedValueRollback guard(refreshing_, true); // no pull back to the current row
    db::DataSet* set = dataSet();
    const int rows = set ? readSafely<int>([&] { return set->recordCount(); }, 0) : 0;
    const int current = set ? readSafely<int>([&] { return set->recNo(); }, -1) : -1;
    for (int i = 0; i < int(panels_.size()); ++i)
        showPanel(i, set, rows, current);
}

void DbCtrlGrid::moveTo(int row)
{
    db::DataSet* set = dataSet();
    if (!set)
        return;
    guarded([&] {
        const int rows = set->recordCount();
        // An empty set is left alone; any other target is clamped, so End's INT_MAX reaches the
        // last row.
        if (rows > 0)
            set->moveTo(std::clamp(row, 0, rows - 1));
    });
}

void DbCtrlGrid::moveBy(int delta)
{
    db::DataSet* set = dataSet();
    if (set)
        moveTo(readSafely<int>([&] { return set->recNo(); }, 0) + delta);
}

int DbCtrlGrid::panelOf(QObject* object) const
{
    // Walks up from the clicked object through its parents until it reaches one of the panels.
    for (QObject* o = object; o; o = o->parent()) {
        const auto it = std::find(panels_.begin(), panels_.end(), o);
        if (it != panels_.end())
            return int(it - panels_.begin());
    }
    return -1;
}

bool DbCtrlGrid::eventFilter(QObject* object, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!press && !doubleClick)
        return false;
    const int index = panelOf(object);
    if (index < 0)
        return false;
    // The grid takes the focus so that the arrow keys then go to it.
    setFocus(Qt::MouseFocusReason);
    moveTo(topRow_ + index);
    if (doubleClick && events_.onDblClick)
        guarded([&] { events_.onDblClick(*this); });
    // The press is consumed, so the controls inside a panel never act on clicks themselves.
    return true;
}

void DbCtrlGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (events_.onKeyDown)
        guarded([&] { events_.onKeyDown(*this, key, event->modifiers()); });
    const bool horizontal = orientation_ == Orientation::Horizontal;
    // Horizontal grids number panels down first, so Left/Right jump rowCount rows; vertical grids
    // number across, so Up/Down jump colCount rows.
    const int across = horizontal ? rowCount_ : 1; // Left/Right
    const int down = horizontal ? 1 : colCount_; // Up/Down
    switch (key) {
    // A key that onKeyDown set to 0 is dropped.
    case 0:
        return;
    case Qt::Key_Left:
        return moveBy(-across);
    case Qt::Key_Right:
        return moveBy(across);
    case Qt::Key_Up:
        return moveBy(-down);
    case Qt::Key_Down:
        return moveBy(down);
    case Qt::Key_PageUp:
        return moveBy(-panelCount());
    case Qt::Key_PageDown:
        return moveBy(panelCount());
    case Qt::Key_Home:
        return moveTo(0);
    case Qt::Key_End:
        return moveTo(INT_MAX);
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace rova::ui
