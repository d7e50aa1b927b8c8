/*
 * A QTableWidget addressed by column then row, whose cells are created on first write, whose top
 * fixedRows_ rows are greyed and disabled, and whose editable columns carry their own rules. The
 * delegate reads the grid's editing_ map twice: its key filter beeps and swallows a printable
 * character the current column's accepts refuses, and its setModelData writes the finished text
 * only when the column's check, run under guarded, ends Done. edit() opens editors only below the
 * title rows in columns given to setEditableColumn, which also switches the edit triggers on.
 */
#include "stringgrid.h"

#include "beep.h"
#include "celltext.h"
#include "guarded.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace rova::ui {

namespace {

/// Paints the grid's cells under the rule of every grid and edits the cells of its editable
/// columns under their rules.
class StringGridDelegate : public CellTextDelegate {
public:
    explicit StringGridDelegate(StringGrid& grid)
        : CellTextDelegate(&grid)
        , grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QWidget* editor = CellTextDelegate::createEditor(parent, option, index);
        editor->setObjectName(QStringLiteral("InplaceEdit"));
        return editor;
    }

    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        const StringGrid::ColumnEditing* rules = grid_.editingOf(index.column());
        // Without a line edit, rules or a check, the base delegate writes the text unchecked.
        if (!line || !rules || !rules->check) {
            CellTextDelegate::setModelData(editor, model, index);
            return;
        }
        const QString text = line->text();
        // When the check throws, the model is left alone, so the cell keeps its former text.
        if (guarded([&] { rules->check(text); }) == Outcome::Done)
            model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Returning true swallows the key, so the refused character never reaches the editor.
        if (event->type() == QEvent::KeyPress && refused(static_cast<QKeyEvent&>(*event))) {
            Beep::sound();
            return true;
        }
        return CellTextDelegate::eventFilter(object, event);
    }

private:
    bool refused(const QKeyEvent& key) const
    {
        const StringGrid::ColumnEditing* rules = grid_.editingOf(grid_.currentColumn());
        const QString text = key.text();
        // Keys without text or with a control character (Tab, Backspace, Ctrl+A) are never refused
        // here; only the first character is tested.
        if (!rules || !rules->accepts || text.isEmpty() || !text.at(0).isPrint())
            return false;
        return !rules->accepts(text.at(0));
    }

    StringGrid& grid_;
};

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : StringGrid(0, 0, parent)
{
}

StringGrid::StringGrid(int cols, int rows, QWidget* parent)
    : QTableWidget(rows, cols, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // No editor opens until setEditableColumn sets the triggers.
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new StringGridDelegate(*this));
}

QTableWidgetItem& StringGrid::cellItem(int col, int row)
{
    // Writing outside the grid grows it: setCells(3, 5, …) on a 2×2 grid makes it 4 columns by 6
    // rows.
    if (row >= rowCount())
        setRowCount(row + 1);
    if (col >= columnCount())
        setColumnCount(col + 1);
    QTableWidgetItem* cell = QTableWidget::item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        // A cell created later in a title row gets the same style styleFixedRows gives the
        // existing ones.
        if (row < fixedRows_) {
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(palette().color(QPalette::Button));
        }
        setItem(row, col, cell);
    }
    return *cell;
}

QString StringGrid::cells(int col, int row) const
{
    const QTableWidgetItem* cell = QTableWidget::item(row, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString& text)
{
    cellItem(col, row).setText(text);
}

QVariant StringGrid::object(int col, int row) const
{
    const QTableWidgetItem* cell = QTableWidget::item(row, col);
    return cell ? cell->data(Qt::UserRole) : QVariant();
}

void StringGrid::setObject(int col, int row, const QVariant& value)
{
    cellItem(col, row).setData(Qt::UserRole, value);
}

QStringList StringGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int col = 0; col < columnCount(); ++col)
        texts << cells(col, row);
    return texts;
}

void StringGrid::setRowTexts(int row, const QStringList& texts)
{
    for (int col = 0; col < texts.size(); ++col)
        setCells(col, row, texts[col]);
}

void StringGrid::setFixedRows(int rows)
{
    fixedRows_ = rows;
    styleFixedRows();
}

void StringGrid::styleFixedRows()
{
    // Only existing rows are styled; cellItem creates their missing items so the whole row turns
    // grey.
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            QTableWidgetItem& cell = cellItem(col, row);
            cell.setFlags(Qt::ItemIsEnabled);
            cell.setBackground(palette().color(QPalette::Button));
        }
}

void StringGrid::setColWidth(int col, int width)
{
    if (col >= columnCount())
        setColumnCount(col + 1);
    // A hidden column keeps its items and stored width.
    setColumnHidden(col, width <= 0);
    if (width > 0)
        setColumnWidth(col, std::max(width, titleWidth(col)));
}

// What the title rows' texts of `col` need to show whole on one line, the grid line included.
int StringGrid::titleWidth(int col) const
{
    QStyleOptionViewItem option;
    // The option carries the view's font and style, as when its cells are painted.
    initViewItemOption(&option);
    int width = 0;
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row)
        width = std::max(width, itemDelegate()->sizeHint(option, model()->index(row, col)).width());
    // One pixel more for the grid line, only when there are title texts and lines are drawn.
    return width > 0 && showGrid() ? width + 1 : width;
}

int StringGrid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void StringGrid::fitWidthToColumns()
{
    // Both frame sides and the scroll bar's room are counted whether or not the bar shows.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < columnCount(); ++col)
        width += colWidth(col);
    setMinimumWidth(width);
}

void StringGrid::setEditableColumn(int col, ColumnEditing rules)
{
    editing_[col] = std::move(rules);
    // The triggers apply to the whole view; edit() turns away cells outside editable columns.
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Title rows and columns without rules refuse every trigger, typed keys included.
    if (!index.isValid() || index.row() < fixedRows_ || !editingOf(index.column()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !index.flags().testFlag(Qt::ItemIsEnabled))
        setCurrentIndex({});
    QTableWidget::mousePressEvent(event);
}

const StringGrid::ColumnEditing* StringGrid::editingOf(int col) const
{
    const auto found = editing_.find(col);
    // The pointer stays usable after other columns are added, as std::map keeps each entry in
    // place.
    return found == editing_.end() ? nullptr : &found->second;
}

void StringGrid::clearRows(int firstRow, int keep)
{
    // Shrinking first deletes the rows' items; growing again adds `keep` rows without items, which
    // read as empty: clearRows(1) leaves the title row and one empty row.
    setRowCount(firstRow);
    setRowCount(firstRow + keep);
}

} // namespace rova::ui
