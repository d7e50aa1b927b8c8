/*
 * Shows two StringGrids, the source and the output list, each with a fixed title row 0 and items
 * from row 1. In both, the field sits in a zero-width column beside the label. Double clicks go to
 * addCurrent and deleteCurrent, and a drag on the output list's position column goes to moveRow.
 * Adding, deleting and moving emit outputChanged; setOutputItems does not.
 */
#include "features/export/text/exportlistpage.h"

#include "model/stripspaces.h"
#include "platform/ui/guarded.h"
#include "platform/ui/stringgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include <utility>

namespace rova::exports {

namespace {

constexpr int kRowHeight = 18;
constexpr int kColumnWidth = 108;
enum OutputColumn { Position = 0, Label = 1, Field = 2 };

// Starts with two rows, the fixed title row and one item row, and every column 108 pixels wide;
// the caller then narrows or hides some columns.
ui::StringGrid* makeGrid(const char* name, int columns, QWidget* parent)
{
    auto* grid = new ui::StringGrid(columns, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFixedRows(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < columns; ++column)
        grid->setColWidth(column, kColumnWidth);
    return grid;
}

} // namespace

ExportListPage::ExportListPage(Names names, const QString& sourceCaption,
    const QString& outputCaption, bool stripLabels, QWidget* parent)
    : QWidget(parent)
    , source_(makeGrid(names.source, 2, this))
    , output_(makeGrid(names.output, 3, this))
    , stripLabels_(stripLabels)
{
    // Column 1 of the source list keeps the field at width 0; addCurrent compares and copies that
    // field.
    source_->setCells(0, 0, QStringLiteral("項目名"));
    source_->setColWidth(1, 0);
    output_->setCells(Position, 0, QStringLiteral("出力順"));
    output_->setCells(Label, 0, QStringLiteral("項目名"));
    output_->setColWidth(Position, 40);
    output_->setColWidth(Field, 0);
    // Only the two rows that exist now get the height here; later rows get it where they are
    // written.
    for (ui::StringGrid* grid : {source_, output_})
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowHeight(row, kRowHeight);
    auto* layout = new QGridLayout(this);
    auto* sourceLabel = new QLabel(sourceCaption, this);
    sourceLabel->setObjectName(QString::fromLatin1(names.sourceLabel));
    auto* outputLabel = new QLabel(outputCaption, this);
    outputLabel->setObjectName(QString::fromLatin1(names.outputLabel));
    layout->addWidget(sourceLabel, 0, 0);
    layout->addWidget(outputLabel, 0, 1);
    layout->addWidget(source_, 1, 0);
    layout->addWidget(output_, 1, 1);
    connect(source_, &QTableWidget::cellDoubleClicked, this,
        [this] { ui::guarded([this] { addCurrent(); }); });
    connect(output_, &QTableWidget::cellDoubleClicked, this,
        [this] { ui::guarded([this] { deleteCurrent(); }); });
    // Mouse presses and releases on the cells reach the viewport, not the table widget, so the
    // filter is installed there.
    output_->viewport()->installEventFilter(this);
    // Gives the output list its one empty row, numbered 1, from the start.
    setOutputItems({});
}

void ExportListPage::setSourceItems(const QList<ExportItem>& items)
{
    // One row more than the items, for the title row: 3 items make 4 rows, with the items in rows
    // 1 to 3.
    source_->setRowCount(int(items.size()) + 1);
    for (int row = 1; row <= items.size(); ++row) {
        source_->setRowTexts(row, {items[row - 1].label, items[row - 1].field});
        source_->setRowHeight(row, kRowHeight);
    }
    if (!items.isEmpty())
        source_->setCurrentCell(1, 0);
}

void ExportListPage::setOutputItems(const QList<ExportItem>& items)
{
    // An empty list still gets one default item row, so the output list never drops to the title
    // row alone.
    const QList<ExportItem> rows = items.isEmpty() ? QList<ExportItem>{ExportItem{}} : items;
    output_->setRowCount(int(rows.size()) + 1);
    for (int row = 1; row <= rows.size(); ++row) {
        // The position cell is left empty here because renumber fills every row afterwards.
        output_->setRowTexts(row, {QString(), rows[row - 1].label, rows[row - 1].field});
        output_->setRowHeight(row, kRowHeight);
    }
    output_->setCurrentCell(1, Label);
    renumber();
}

QList<ExportItem> ExportListPage::outputItems() const
{
    QList<ExportItem> items;
    for (int row = 1; row < output_->rowCount(); ++row)
        items.append({output_->cells(Label, row), output_->cells(Field, row)});
    return items;
}

void ExportListPage::addCurrent()
{
    const int current = source_->row();
    if (current < 1)
        return;
    // Duplicates are found by the hidden field, not by the label.
    const QString field = source_->cells(1, current);
    for (int row = 1; row < output_->rowCount(); ++row)
        if (output_->cells(Field, row) == field)
            return;
    // With only the empty row (2 rows, row 1 without a field), that row is filled. Otherwise the
    // item goes after the last one: with 4 rows the target is 4.
    const bool onlyEmptyRow = output_->rowCount() == 2 && output_->cells(Field, 1).isEmpty();
    const int target = onlyEmptyRow ? 1 : output_->rowCount();
    QString label = source_->cells(0, current);
    if (stripLabels_)
        model::StripSpaces(label);
    // An appended row's number equals its row, so no renumber is needed.
    output_->setRowTexts(target, {QString::number(target), label, field});
    output_->setRowHeight(target, kRowHeight);
    emit outputChanged();
}

void ExportListPage::deleteCurrent()
{
    const int current = output_->row();
    if (current < 1)
        return;
    // The last item row is blanked rather than removed, keeping at least one row.
    if (output_->rowCount() > 2) {
        output_->removeRow(current);
    } else {
        output_->setRowTexts(1, {QString(), QString(), QString()});
    }
    renumber();
    emit outputChanged();
}

bool ExportListPage::canDelete() const
{
    return !output_->cells(Label, 1).isEmpty();
}

void ExportListPage::renumber()
{
    for (int row = 1; row < output_->rowCount(); ++row)
        output_->setCells(Position, row, QString::number(row));
}

void ExportListPage::moveRow(int from, int to)
{
    // After removing `from`, the rows below it move up. Inserting at `to` then leaves the item at
    // row `to`: with 3 items, dragging 1 onto 3 puts it last, and 3 onto 1 puts it first.
    const QStringList moved = output_->rowTexts(from);
    output_->removeRow(from);
    output_->insertRow(to);
    output_->setRowTexts(to, moved);
    output_->setRowHeight(to, kRowHeight);
    output_->setCurrentCell(to, Label);
    renumber();
    emit outputChanged();
}

int ExportListPage::rowAt(const QPoint& position) const
{
    return output_->rowAt(position.y());
}

// Rows are dragged by their position cell, as the fixed column of the list.
bool ExportListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != output_->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = rowAt(mouse->position().toPoint());
        const bool onPosition = output_->columnAt(mouse->position().toPoint().x()) == Position;
        // A drag starts only on a position cell of an item row; any other press clears it.
        dragRow_ = onPosition && row >= 1 ? row : -1;
    } else if (event->type() == QEvent::MouseButtonRelease && dragRow_ >= 1) {
        const int target = rowAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // dragRow_ is reset before the move, so a release without a fresh press moves nothing.
        const int from = std::exchange(dragRow_, -1);
        if (target >= 1 && target != from)
            ui::guarded([&] { moveRow(from, target); });
    }
    // The event is still passed on, so the table keeps handling selection and double clicks.
    return QWidget::eventFilter(watched, event);
}

} // namespace rova::exports
