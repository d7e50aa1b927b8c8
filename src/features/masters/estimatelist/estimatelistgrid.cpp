/*
 * Shows the estimate list model in a read-only table whose header titles are tool buttons laid
 * over the header's sections, and keeps its row marks in the model instead of the view's
 * selection. Presses in column 0 set the rows' marked flags and tell the model to repaint; presses
 * elsewhere clear them. Header clicks, double clicks on a cell and Ctrl+Delete leave the grid only
 * as signals, each emitted inside ui::guarded.
 */
#include "features/masters/estimatelist/estimatelistgrid.h"

#include "platform/ui/celltext.h"
#include "platform/ui/guarded.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace rova::masters {

EstimateListGrid::EstimateListGrid(EstimateListModel& model, QWidget* parent)
    : QTableView(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("StrGrd1"));
    setModel(&model);
    setItemDelegate(new ui::CellTextDelegate(this));
    setEditTriggers(NoEditTriggers);
    // Qt selection is off; the model paints marked rows in the highlight colours instead.
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    const QList<int> widths = EstimateListModel::initialWidths();
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths[column]);
    // Date columns are fitted after the initial widths are set, which would otherwise overwrite
    // the fit.
    showDatesWhole();
    makeHeaderButtons();
}

void EstimateListGrid::showDatesWhole()
{
    ui::fitColumnTo(*this, kSubmissionDateColumn, WidestSubmissionDate());
    for (const int column : {kCreatedColumn, kModifiedColumn, kPrintedColumn})
        ui::fitColumnTo(*this, column, WidestListDate());
}

int EstimateListGrid::currentListRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void EstimateListGrid::forgetMarks()
{
    anchor_ = -1;
}

void EstimateListGrid::makeHeaderButtons()
{
    const QStringList titles = EstimateListModel::titles();
    // Slot 0 stays null, since column 0 (the row number) has no button.
    headerButtons_.assign(kEstimateListColumns, nullptr);
    for (int column = 1; column < kEstimateListColumns; ++column) {
        // Buttons are children of the header viewport and have to be moved again whenever a
        // section is resized, the view scrolls or the grid is resized.
        auto* button = new QToolButton(horizontalHeader()->viewport());
        button->setObjectName(QStringLiteral("SpBtn%1").arg(column));
        button->setText(titles[column]);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this,
            [this, column] { ui::guarded([&] { emit headerClicked(column); }); });
        headerButtons_[std::size_t(column)] = button;
    }
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeHeaderButtons(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeaderButtons(); });
    placeHeaderButtons();
}

void EstimateListGrid::placeHeaderButtons()
{
    const QHeaderView* header = horizontalHeader();
    const int visibleWidth = header->viewport()->width();
    for (int column = 1; column < kEstimateListColumns; ++column) {
        QToolButton* button = headerButtons_[std::size_t(column)];
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        // sectionViewportPosition already takes the scroll into account, so a section scrolled off
        // either side gets a left outside the viewport and is hidden.
        button->setGeometry(left, 0, width, header->height());
        button->setVisible(width > 0 && left + width > 0 && left < visibleWidth);
    }
}

void EstimateListGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeHeaderButtons();
}

void EstimateListGrid::mousePressEvent(QMouseEvent* event)
{
    // The base press runs first so the current index moves before the marks change.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == kRowNumberColumn)
        markClicked(index.row(), event->modifiers());
    else
        clearMarks();
}

void EstimateListGrid::markClicked(int row, Qt::KeyboardModifiers modifiers)
{
    std::vector<EstimateListRow>& rows = model_.rows();
    // Shift marks the rows from the anchor to `row` inclusive, in either direction, and keeps
    // other marks: anchor 2 and row 5 mark 2 to 5. The anchor is range-checked since rows may have
    // been removed after it was set.
    if (modifiers.testFlag(Qt::ShiftModifier) && anchor_ >= 0 && anchor_ < int(rows.size())) {
        for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
            rows[std::size_t(r)].marked = true;
    } else {
        if (!modifiers.testFlag(Qt::ControlModifier)) {
            for (EstimateListRow& each : rows)
                each.marked = false;
        }
        rows[std::size_t(row)].marked = true;
    }
    anchor_ = row;
    model_.rowsChanged();
}

void EstimateListGrid::clearMarks()
{
    for (EstimateListRow& row : model_.rows())
        row.marked = false;
    model_.rowsChanged();
}

void EstimateListGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        ui::guarded([&] { emit openRequested(); });
}

void EstimateListGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        ui::guarded([&] { emit deleteRequested(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace rova::masters
