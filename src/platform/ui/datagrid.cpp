#include "datagrid.h"

#include "beep.h"
#include "bytelimit.h"
#include "celltext.h"
#include "dataediting.h"
#include "datagriddelegate.h"
#include "datagridmodel.h"
#include "deleteconfirmation.h"
#include "gridcellbutton.h"
#include "guarded.h"
#include "imemode.h"

#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

namespace rova::ui {

namespace {

bool within(const QWidget* widget, const QWidget* ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

/// A text field's cell shows text, cut at its edge even where it looks like a number (a
/// telephone number); what other fields show goes by its look.
CellContent contentOf(const db::Field* field)
{
    const bool text = field
        && (field->dataType() == db::FieldType::Text || field->dataType() == db::FieldType::Memo)
        && !field->def().holdsNumber;
    return text ? CellContent::Text : CellContent::ByLook;
}

/// Keys the cell editor has no use for: they move the grid's current cell.
bool isNavigationKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown;
}

/// Whether the caret of `editor` stands at the start of its text (or the whole text is
/// selected), where Left and Home have nothing more to do in it.
bool atLeftSide(const QLineEdit& editor)
{
    const int start = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    const int end = editor.hasSelectedText() ? editor.selectionEnd() : start;
    return start == 0 && (end == 0 || end == editor.text().size());
}

/// The same at the end of the text, for Right and End.
bool atRightSide(const QLineEdit& editor)
{
    const int start = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    const int end = editor.hasSelectedText() ? editor.selectionEnd() : start;
    return (start == 0 || start == end) && end == editor.text().size();
}

/// Left, Right, Home and End leave a cell editor that stays open when nothing is left to do
/// inside it (or with Ctrl), as the platform's grid moves on through the cells then.
bool leavesEditorSideways(const QKeyEvent& event, const QLineEdit& editor)
{
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Home:
        return ctrl || atLeftSide(editor);
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || atRightSide(editor);
    default:
        return false;
    }
}

constexpr DataGridOptions defaultOptions = DataGridOption::Editing | DataGridOption::Titles
    | DataGridOption::Indicator | DataGridOption::ColumnResize | DataGridOption::ColLines
    | DataGridOption::RowLines | DataGridOption::Tabs | DataGridOption::ConfirmDelete
    | DataGridOption::CancelOnExit;

} // namespace

template <class Hook, class... Args> void DataGrid::fire(const Hook& hook, Args&&... args)
{
    if (hook)
        guarded([&] { hook(*this, std::forward<Args>(args)...); });
}

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new DataGridModel(this))
    , delegate_(new DataGridDelegate(*this, this))
    , options_(defaultOptions)
{
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(NoSelection);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    connect(model_, &DataGridModel::synced, this, &DataGrid::followCursor);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    // A reset takes the view's editors away: the grid lets go of its editor as well (closing
    // it again later would close an editor the view no longer knows) and keeps the focus that
    // editor had.
    auto resetEditorHadFocus = std::make_shared<bool>(false);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this, resetEditorHadFocus] {
        *resetEditorHadFocus = editor_ && window()->focusWidget() == editor_;
        editor_ = nullptr;
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this, resetEditorHadFocus] {
        if (std::exchange(*resetEditorHadFocus, false) && window()->focusWidget() != this)
            setFocus();
    });
    // A width the user drags goes back into the column in the layout's pixels.
    connect(
        horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (section < columnCount() && !applyingWidths_)
                model_->column(section).width = widthScale(section).layout(size);
        });
    horizontalHeader()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int section) { fire(events_.onTitleClick, section); });
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusChanged);
    marked_.setChangeHandler([this] { viewport()->update(); });
    applyOptions();
}

DataGrid::~DataGrid()
{
    if (source_ && updateHandler_)
        source_->removeUpdateHandler(updateHandler_);
}

void DataGrid::setDataSource(db::DataSource* source)
{
    if (source_ && updateHandler_)
        source_->removeUpdateHandler(updateHandler_);
    if (source_)
        disconnect(source_, &db::DataSource::stateChanged, this, &DataGrid::sourceStateChanged);
    source_ = source;
    updateHandler_ = 0;
    marked_.clear();
    if (source) {
        // Before a post the editor's pending text goes into its field; a refusal (already
        // shown to the user) stops the post quietly.
        updateHandler_ = source->addUpdateHandler([this] {
            if (!busy_ && !commitEditor())
                throw db::Abort();
        });
        connect(source, &db::DataSource::stateChanged, this, &DataGrid::sourceStateChanged,
            Qt::UniqueConnection);
    }
    model_->setDataSource(source);
}

db::DataSource* DataGrid::dataSource() const
{
    return model_->dataSource();
}

db::DataSet* DataGrid::dataSet() const
{
    return model_->dataSet();
}

db::Table* DataGrid::table() const
{
    return dynamic_cast<db::Table*>(dataSet());
}

void DataGrid::setOptions(DataGridOptions options)
{
    if (options_ == options)
        return;
    if (!options.testFlag(DataGridOption::Editing) || options.testFlag(DataGridOption::RowSelect))
        hideEditor();
    if (!options.testFlag(DataGridOption::MultiSelect))
        marked_.clear();
    options_ = options;
    applyOptions();
    if (hasOption(DataGridOption::AlwaysShowEditor))
        openEditor();
}

void DataGrid::applyOptions()
{
    horizontalHeader()->setVisible(hasOption(DataGridOption::Titles));
    verticalHeader()->setVisible(hasOption(DataGridOption::Indicator));
    horizontalHeader()->setSectionResizeMode(
        hasOption(DataGridOption::ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setShowGrid(hasOption(DataGridOption::ColLines) || hasOption(DataGridOption::RowLines));
    viewport()->update();
}

// A width kept narrower than its column's least (a layout of an earlier version) is raised.
void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    for (GridColumn& column : columns)
        column.width = keptColumnWidth(column.width, column.leastWidth);
    hideEditor();
    model_->setColumns(std::move(columns));
    selectedIndex_ = std::clamp(selectedIndex_, 0, std::max(0, columnCount() - 1));
    applyColumns();
    followCursor();
}

const std::vector<GridColumn>& DataGrid::columns() const
{
    return model_->columns();
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < columnCount(); ++i)
        applyColumn(i);
}

void DataGrid::applyColumn(int index)
{
    const GridColumn& c = columns().at(size_t(index));
    setColumnHidden(index, !c.visible);
    if (c.visible) {
        const QScopedValueRollback applying(applyingWidths_, true);
        setColumnWidth(index, shownWidth(index));
    }
}

// A column that is shown at all is never narrower than its title.
int DataGrid::shownWidth(int index) const
{
    const int width = widthScale(index).shown(columns().at(size_t(index)).width);
    return width > 0 ? std::max(width, horizontalHeader()->sectionSizeHint(index)) : 0;
}

// A column of figures holds as many digits of the grid's font as it held in the font its
// layout was made with; text keeps the layout's pixels.
ColumnWidthScale DataGrid::widthScale(int index) const
{
    return ColumnWidthScale::ofColumn(font(), model_->alignment(index));
}

int DataGrid::cellTextWidth(int column) const
{
    return columnWidth(column) - gridLineWidth(*this) - 2 * kCellTextMargin;
}

// The shown widths follow the fonts of the cells and of the titles.
void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyColumns();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader() && event->type() == QEvent::FontChange)
        applyColumns();
    return QTableView::eventFilter(watched, event);
}

db::Field* DataGrid::selectedField() const
{
    return model_->field(selectedIndex_);
}

void DataGrid::setSelectedIndex(int index)
{
    if (index < 0 || index >= columnCount() || index == selectedIndex_)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : model_->currentRow();
    if (row < 0) {
        enterColumn(index);
        return;
    }
    setCurrentIndex(model_->index(row, index));
}

// ---- editing -------------------------------------------------------------------------------

// Only the current cell is edited: a double click whose press the column-enter handler moved
// on (a skipped cell) must not open an editor on the cell under the mouse.
bool DataGrid::canEditCell(const QModelIndex& index) const
{
    if (!index.isValid() || index != currentIndex() || !hasOption(DataGridOption::Editing)
        || hasOption(DataGridOption::RowSelect) || !table()
        || !model_->flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    if (!events_.cellEditable)
        return true;
    bool editable = false;
    guarded([&] { editable = events_.cellEditable(*this, index.column()); });
    return editable;
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!canEditCell(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

void DataGrid::editorCreated(QLineEdit* editor, int column)
{
    editor_ = editor;
    editorColumn_ = column;
    setImeMode(*editor, columns().at(size_t(column)).imeMode);
    // The cell takes no more than its field does, for the row being edited.
    ByteLimit::install(*editor, [this, column] {
        const db::Field* field = model_->field(column);
        return field ? field->textLimit() : 0;
    });
}

void DataGrid::setEditorMode(bool on)
{
    if (on)
        openEditor();
    else if (commitEditor())
        hideEditor();
}

void DataGrid::openEditor()
{
    if (!editor_ && canEditCell(currentIndex()))
        QTableView::edit(currentIndex(), AllEditTriggers, nullptr);
}

void DataGrid::hideEditor()
{
    if (QLineEdit* editor = editor_) {
        editor_ = nullptr;
        closeEditorKeepingFocus(editor, QAbstractItemDelegate::NoHint);
    }
}

// The view hands the focus back only from an editor that has it in the active window. A
// window whose message box has just closed may not be active again yet while its keys
// already reach the editor; the grid takes the focus all the same, or no widget would get
// the next key.
void DataGrid::closeEditorKeepingFocus(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool held = editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (held && focusPolicy() != Qt::NoFocus && window()->focusWidget() != this)
        setFocus();
}

bool DataGrid::commitEditor()
{
    QPointer<QLineEdit> editor = editor_;
    if (!editor || !editor->isModified() || busy_)
        return true;
    // The text belongs to the cell the editor was opened on; the current cell may already be
    // another (a click elsewhere commits from inside the move).
    db::Field* field = model_->field(editorColumn_);
    if (!field)
        return true;
    const QString text = editor->text();
    Outcome outcome;
    {
        QScopedValueRollback busy(busy_, true);
        model_->holdSync();
        outcome = guarded([&] {
            if (!ensureEditState(table()))
                throw db::Abort();
            field->setText(text);
        });
        model_->releaseSync();
    }
    if (!editor)
        return outcome == Outcome::Done;
    if (outcome != Outcome::Done) {
        editor->setFocus();
        return false;
    }
    editor->setModified(false);
    return true;
}

void DataGrid::commitData(QWidget*)
{
    if (!busy_)
        refused_ = !commitEditor();
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (busy_)
        return;
    if (std::exchange(refused_, false)) {
        editor->setFocus();
        return;
    }
    if (editor == editor_)
        editor_ = nullptr;
    closeEditorKeepingFocus(editor, hint);
}

void DataGrid::editorFocusLost()
{
    if (busy_ || within(QApplication::focusWidget(), this))
        return;
    if (!commitEditor())
        return;
    if (!hasOption(DataGridOption::AlwaysShowEditor))
        hideEditor();
}

// ---- moving --------------------------------------------------------------------------------

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (following_ || !previous.isValid() || !current.isValid()) {
        QTableView::currentChanged(current, previous);
        afterCellChange(previous, current);
        return;
    }
    const int previousRow = previous.row();
    const int column = current.column();
    const int resetsBefore = model_->resetCount();
    if (!leaveCell(previous, current)) {
        // Stay where the cursor is.
        QScopedValueRollback follow(following_, true);
        const int row = std::max(0, model_->currentRow());
        selectionModel()->setCurrentIndex(
            model_->index(row, previous.column()), QItemSelectionModel::NoUpdate);
        return;
    }
    if (model_->resetCount() != resetsBefore || !current.isValid()) {
        // The rows changed under the move (a new row was posted or cancelled).
        selectedIndex_ = column;
        followCursor();
        return;
    }
    rowMovedByInput_ = current.row() != previousRow;
    QTableView::currentChanged(current, previous);
    afterCellChange(previous, current);
    if (rowMovedByInput_)
        applyMarking(previousRow);
}

bool DataGrid::leaveCell(const QModelIndex& previous, const QModelIndex& current)
{
    if (busy_ || !commitEditor())
        return false;
    if (current.row() == previous.row())
        return true;
    return guarded([&] { moveRow(current.row()); }) == Outcome::Done;
}

// Moves the cursor the way the platform's grid does: relative to the current row after the
// row being edited was posted, or, for an untouched new row, after cancelling it.
void DataGrid::moveRow(int target)
{
    db::DataSet* set = dataSet();
    if (!set)
        return;
    db::Table* t = table();
    if (t && t->state() == db::DataSet::State::Insert && !t->modified()) {
        const int dataRow = model_->dataRowOf(target);
        t->cancel();
        if (dataRow >= 0)
            set->moveTo(dataRow);
        return;
    }
    const int delta = target - model_->currentRow();
    set->checkBrowseMode();
    set->moveTo(set->recNo() + delta);
}

void DataGrid::afterCellChange(const QModelIndex& previous, const QModelIndex& current)
{
    if (!current.isValid())
        return;
    if (!previous.isValid() || previous.row() != current.row())
        viewport()->update();
    if (current.column() != selectedIndex_)
        enterColumn(current.column());
    if (hasOption(DataGridOption::AlwaysShowEditor) && !busy_)
        openEditor();
}

void DataGrid::enterColumn(int column)
{
    fire(events_.onColExit);
    selectedIndex_ = column;
    // A handler that redirects to another column enters it again; a runaway chain stops.
    if (colEnterDepth_ > 2 * columnCount() + 2)
        return;
    ++colEnterDepth_;
    fire(events_.onColEnter);
    --colEnterDepth_;
}

void DataGrid::followCursor()
{
    if (busy_)
        return;
    const int row = model_->currentRow();
    if (row < 0 || columnCount() == 0)
        return;
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    QScopedValueRollback follow(following_, true);
    setCurrentIndex(model_->index(row, std::clamp(selectedIndex_, 0, columnCount() - 1)));
}

void DataGrid::tabMove(bool forward)
{
    if (!commitEditor())
        return;
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    int row = at.row();
    int column = at.column();
    do {
        column += forward ? 1 : -1;
        if (column >= columnCount()) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columnCount() - 1;
            --row;
        }
    } while (isColumnHidden(column) && column != at.column());
    if (row < 0)
        return;
    if (row >= model_->rowCount()) {
        appendAtEnd();
        return;
    }
    setCurrentIndex(model_->index(row, column));
}

// Down or Tab past the last row: the cell's text goes in first, so a new row with a typed
// cell is no longer untouched; an untouched new row stays the last one. The row being edited
// is posted, and its after-post handlers may show other rows or end the editing (a sub-item
// shown in line mode). Then the key moves on as from any row: one row down where the rows now
// shown go on, else a new row where the grid still edits in place.
void DataGrid::appendAtEnd()
{
    db::Table* t = table();
    if (!t || !editsInPlace() || !commitEditor())
        return;
    if (t->state() == db::DataSet::State::Insert && !t->modified())
        return;
    guarded([&] {
        t->checkBrowseMode();
        if (t->recNo() < t->recordCount() - 1)
            t->next();
        else if (editsInPlace())
            t->append();
    });
}

bool DataGrid::editsInPlace() const
{
    return hasOption(DataGridOption::Editing) && !hasOption(DataGridOption::RowSelect);
}

void DataGrid::escape()
{
    discardEditorText();
    if (db::Table* t = table(); t && t->isEditing())
        guarded([&] { t->cancel(); });
}

// The cell editor shows the field's text again (and closes unless it stays open).
void DataGrid::discardEditorText()
{
    if (QLineEdit* editor = editor_) {
        editor->setModified(false);
        delegate_->showFieldText(editor, currentIndex());
        if (!hasOption(DataGridOption::AlwaysShowEditor))
            hideEditor();
    }
}

// A row cancelled from outside the grid (a navigator's cancel button, a command) takes the
// text typed into its cell with it, as Esc does: a posted row never leaves a changed editor
// behind, as its text went into the field before the post.
void DataGrid::sourceStateChanged()
{
    if (busy_ || !editor_ || !editor_->isModified())
        return;
    db::DataSet* set = dataSet();
    if (!set || !set->isEditing())
        discardEditorText();
}

// Ctrl+Del: the marked rows when there are any, else the current row, after one question.
void DataGrid::deleteRow()
{
    db::Table* t = table();
    if (!t || !hasOption(DataGridOption::Editing) || t->isEmpty())
        return;
    // Marks of rows the cursor no longer holds count for nothing: with none of its rows marked
    // the grid deletes its current row.
    const int marked = hasOption(DataGridOption::MultiSelect) ? marked_.countIn(*t) : 0;
    if (hasOption(DataGridOption::ConfirmDelete) && !confirmDelete(std::max(marked, 1)))
        return;
    hideEditor();
    guarded([&] {
        if (marked > 0)
            deleteMarkedRows(*t);
        else
            t->deleteRecord();
    });
}

// Deletes the marked rows one by one; a row that refuses (before-delete) stops the walk. Once
// a row is deleted no mark stands any more (MarkedRows): the list read first names the rows.
void DataGrid::deleteMarkedRows(db::Table& t)
{
    model_->holdSync();
    const auto release = qScopeGuard([this] { model_->releaseSync(); });
    const QList<MarkedRows::Bookmark> marks = marked_.rowsIn(t);
    for (const MarkedRows::Bookmark& mark : marks) {
        if (t.bookmarkValid(mark)) {
            t.gotoBookmark(mark);
            t.deleteRecord();
        }
        marked_.unmark(mark);
    }
}

// ---- keys and mouse -------------------------------------------------------------------------

bool DataGrid::runKeyHooks(QKeyEvent& event)
{
    int key = event.key();
    if (events_.onKeyDown)
        guarded([&] { events_.onKeyDown(*this, key, event.modifiers()); });
    if (key == 0)
        return false;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;
    QChar ch = text.at(0);
    if (events_.onKeyPress)
        guarded([&] { events_.onKeyPress(*this, ch); });
    if (ch.isNull())
        return false;
    const int column = currentIndex().isValid() ? currentIndex().column() : selectedIndex_;
    if (column >= 0 && column < columnCount()) {
        const GridColumn& c = columns()[size_t(column)];
        if (c.keyFilter && !c.keyFilter(ch)) {
            Beep::sound();
            return false;
        }
    }
    return true;
}

bool DataGrid::editorKeyPress(QKeyEvent& event)
{
    if (std::exchange(forwardingKey_, false)) // the key that opened the editor: hooks ran
        return keyChangesText(event) && !ensureEditState(table());
    inputModifiers_ = event.modifiers();
    if (isNavigationKey(event.key()))
        return handleKey(event, true);
    if (hasOption(DataGridOption::AlwaysShowEditor) && editor_
        && leavesEditorSideways(event, *editor_))
        return handleKey(event, true);
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return handleKey(event, true);
    case Qt::Key_Insert:
        if (event.modifiers() == Qt::NoModifier)
            return handleKey(event, true);
        break;
    default:
        break;
    }
    if (!runKeyHooks(event))
        return true;
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier && editor_) {
        // F2 in an open editor (one the grid always shows comes with its text selected): the
        // caret goes behind the text, nothing selected, so End and a character add to it.
        editor_->end(false);
        return true;
    }
    return keyChangesText(event) && !ensureEditState(table());
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    inputModifiers_ = event->modifiers();
    if (!editor_ && !event->text().isEmpty() && event->text().at(0).isPrint())
        startRowInEmptyGrid();
    if (editor_ && !event->text().isEmpty()) {
        // Typed while the focus was elsewhere in the grid: the editor takes it.
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    if (handleKey(*event, true))
        return;
    QScopedValueRollback forwarding(forwardingKey_, true);
    QTableView::keyPressEvent(event);
}

// A key typed into a grid without rows starts a new row and goes into the cell editor of the
// current column, as typing into a row would.
void DataGrid::startRowInEmptyGrid()
{
    if (model_->rowCount() > 0 || busy_)
        return;
    appendAtEnd();
    if (model_->rowCount() > 0)
        openEditor();
}

// Ins inserts a new row before the current one (the row being edited is posted first).
void DataGrid::insertRow()
{
    db::Table* t = table();
    if (!t || !editsInPlace() || !commitEditor())
        return;
    hideEditor();
    guarded([&] {
        t->checkBrowseMode();
        t->insert();
    });
}

// The grid's own keys; true when handled. Keys the cell editor passes on arrive here too.
bool DataGrid::handleKey(QKeyEvent& event, bool runHooks)
{
    if (runHooks && !runKeyHooks(event)) {
        event.accept();
        return true;
    }
    if (isCellButtonKey(event)) {
        pressCellButton();
        return true;
    }
    const bool tabs = hasOption(DataGridOption::Tabs);
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!tabs) {
            if (commitEditor())
                focusNextPrevChild(event.key() == Qt::Key_Tab);
            return true;
        }
        tabMove(event.key() == Qt::Key_Tab);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editor_) {
            if (commitEditor()) {
                if (hasOption(DataGridOption::AlwaysShowEditor))
                    delegate_->showFieldText(editor_, currentIndex());
                else
                    hideEditor();
            }
            return true;
        }
        // A grid that edits in place keeps Enter also where the cell takes no editor, so the
        // key never reaches a button of its window; a list passes it on (to a dialog's OK).
        if (!canEditCell(currentIndex()))
            return editsInPlace();
        openEditor();
        return true;
    case Qt::Key_Escape:
        // A list has nothing of its own to cancel: Esc goes on to its window (a dialog's
        // キャンセル), once the row edited through the boxes beside it is cancelled.
        if (const db::Table* t = table(); !editsInPlace() && !(t && t->isEditing()))
            return false;
        escape();
        return true;
    case Qt::Key_Down:
        if (currentIndex().row() == model_->rowCount() - 1 || model_->rowCount() == 0) {
            appendAtEnd();
            return true;
        }
        break;
    case Qt::Key_Delete:
        if (event.modifiers().testFlag(Qt::ControlModifier) && !editor_) {
            deleteRow();
            return true;
        }
        break;
    case Qt::Key_Insert:
        if (event.modifiers() != Qt::NoModifier)
            break;
        insertRow();
        return true;
    default:
        break;
    }
    if (editor_ && (isNavigationKey(event.key()) || leavesEditorSideways(event, *editor_))) {
        QTableView::keyPressEvent(&event);
        return true;
    }
    return false;
}

// The widget's own Tab handling would move the focus before the key reaches the grid.
bool DataGrid::focusNextPrevChild(bool next)
{
    if (!hasOption(DataGridOption::Tabs))
        return QTableView::focusNextPrevChild(next);
    QKeyEvent event(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
        next ? Qt::NoModifier : Qt::ShiftModifier);
    handleKey(event, true);
    return true;
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex current = currentIndex();
    if (event->button() == Qt::LeftButton && showsCellButton(current)
        && GridCellButton::rectIn(visualRect(current)).contains(event->pos())) {
        event->accept();
        pressCellButton();
        return;
    }
    inputModifiers_ = event->modifiers();
    rowMovedByInput_ = false;
    const int clickedRow = indexAt(event->pos()).row();
    {
        QScopedValueRollback pressing(pressingMouse_, true);
        QTableView::mousePressEvent(event);
    }
    const bool sameRow = !rowMovedByInput_ && clickedRow >= 0 && clickedRow == currentIndex().row();
    if (sameRow && hasOption(DataGridOption::MultiSelect)
        && inputModifiers_.testFlag(Qt::ControlModifier))
        toggleMark(clickedRow);
    inputModifiers_ = {};
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    fire(events_.onDblClick);
    QTableView::mouseDoubleClickEvent(event);
}

// ---- marked rows ---------------------------------------------------------------------------

MarkedRows::Bookmark DataGrid::bookmarkOf(int row) const
{
    db::Table* t = table();
    const int dataRow = model_->dataRowOf(row);
    if (!t || dataRow < 0)
        return {};
    try {
        return t->bookmarkAt(dataRow);
    } catch (...) {
        return {};
    }
}

bool DataGrid::isRowMarked(int row) const
{
    db::Table* t = table();
    if (!t || marked_.isEmpty())
        return false;
    try {
        return marked_.contains(*t, bookmarkOf(row));
    } catch (...) {
        return false;
    }
}

bool DataGrid::currentRowSelected() const
{
    return isRowMarked(model_->currentRow());
}

void DataGrid::setCurrentRowSelected(bool on)
{
    markRow(model_->currentRow(), on);
}

void DataGrid::markRow(int row, bool on)
{
    if (db::Table* t = table())
        marked_.mark(*t, bookmarkOf(row), on);
}

void DataGrid::toggleMark(int row)
{
    markRow(row, !isRowMarked(row));
}

// Ctrl+click toggles the row, Shift extends the marks from the anchor, a plain move clears.
// A move key with Ctrl held (Ctrl+Home, Ctrl+End, ...) only moves: the marks stay as they are.
void DataGrid::applyMarking(int previousRow)
{
    if (!hasOption(DataGridOption::MultiSelect))
        return;
    const int row = currentIndex().row();
    const bool control = inputModifiers_.testFlag(Qt::ControlModifier);
    if (control && pressingMouse_) {
        toggleMark(row);
    } else if (inputModifiers_.testFlag(Qt::ShiftModifier)) {
        setMarkAnchor(markAnchorOr(previousRow));
        marked_.clear();
        QList<MarkedRows::Bookmark> rows;
        for (int r = std::min(markAnchor_, row); r <= std::max(markAnchor_, row); ++r)
            rows.append(bookmarkOf(r));
        if (db::Table* t = table())
            marked_.markAll(*t, rows);
        return;
    } else if (!control) {
        marked_.clear();
    }
    setMarkAnchor(row);
}

db::RowMark DataGrid::rowMarkOf(int row) const
{
    db::Table* t = table();
    const MarkedRows::Bookmark mark = bookmarkOf(row);
    return t && !mark.isNull() ? db::rowMarksOf(*t, {mark}).front() : db::RowMark{};
}

void DataGrid::setMarkAnchor(int row)
{
    markAnchor_ = row;
    markAnchorRow_ = rowMarkOf(row);
}

// The anchor holds while its row is still the one it stood on: rows shown in its place since
// (another range, rows inserted or deleted above it, the rows written again) leave the marks to
// start at `previousRow`.
int DataGrid::markAnchorOr(int previousRow) const
{
    return markAnchor_ >= 0 && !markAnchorRow_.isNull() && rowMarkOf(markAnchor_) == markAnchorRow_
        ? markAnchor_
        : previousRow;
}

// ---- focus ---------------------------------------------------------------------------------

// The grid is left when the focus goes to another control of its window. The focus going to
// a modal dialog, another window, or the menu bar a menu opened from the keyboard takes it,
// is no leaving: the grid stays the window's active control, as it does for the mouse.
void DataGrid::focusChanged(QWidget*, QWidget* now)
{
    if (!now || now->window() != window() || qobject_cast<QMenuBar*>(now))
        return;
    const bool isIn = within(now, this);
    if (isIn == holdsFocus_)
        return;
    holdsFocus_ = isIn;
    if (isIn) {
        fire(events_.onEnter);
        return;
    }
    if (busy_)
        return;
    if (!commitEditor())
        return;
    db::Table* t = table();
    if (hasOption(DataGridOption::CancelOnExit) && t && t->state() == db::DataSet::State::Insert
        && !t->modified())
        guarded([&] { t->cancel(); });
    fire(events_.onExit);
}

// ---- cell buttons --------------------------------------------------------------------------

// The current cell of a column with a pick list or an edit button shows its button while the
// cell may be edited.
bool DataGrid::showsCellButton(const QModelIndex& index) const
{
    return index.isValid() && index.column() < columnCount()
        && GridCellButton::kindOf(columns()[size_t(index.column())]) != GridCellButton::Kind::None
        && canEditCell(index);
}

int DataGrid::cellButtonWidth(const QModelIndex& index, const QRect& cell) const
{
    return showsCellButton(index) ? GridCellButton::rectIn(cell).width() : 0;
}

/// Alt+Down opens a pick list, Ctrl+Enter clicks an edit button.
bool DataGrid::isCellButtonKey(const QKeyEvent& event) const
{
    const QModelIndex current = currentIndex();
    if (!showsCellButton(current))
        return false;
    const auto kind = GridCellButton::kindOf(columns()[size_t(current.column())]);
    if (kind == GridCellButton::Kind::PickList)
        return event.key() == Qt::Key_Down && event.modifiers() == Qt::AltModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        && event.modifiers().testFlag(Qt::ControlModifier);
}

// The edit button's handler sees the text typed so far in its field, and the editor shows what
// the handler left there.
void DataGrid::pressCellButton()
{
    const QModelIndex current = currentIndex();
    if (!showsCellButton(current))
        return;
    if (GridCellButton::kindOf(columns()[size_t(current.column())])
        == GridCellButton::Kind::PickList) {
        showPickList();
        return;
    }
    if (!commitEditor())
        return;
    fire(events_.onEditButtonClick);
    if (editor_)
        delegate_->showFieldText(editor_, currentIndex());
}

void DataGrid::showPickList()
{
    const QModelIndex current = currentIndex();
    const QString shown
        = editor_ ? editor_->text() : model_->data(current, Qt::EditRole).toString();
    auto* popup = new PickListPopup(
        columns()[size_t(current.column())].pickList, shown,
        [this](const QString& text) { applyPick(text); }, this);
    const QRect cell = visualRect(current);
    popup->showUnder(QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()));
}

// A picked text goes into the field as if it had been typed into the cell and the cell left.
void DataGrid::applyPick(const QString& text)
{
    openEditor();
    if (!editor_)
        return;
    editor_->setText(text);
    editor_->setModified(true);
    if (commitEditor() && editor_)
        delegate_->showFieldText(editor_, currentIndex());
    setFocus();
}

// ---- painting ------------------------------------------------------------------------------

void DataGrid::paintCell(QPainter& painter, const QRect& rect, const QModelIndex& index) const
{
    // The current cell's button takes the right of the cell: its text is laid out beside it.
    const bool button = index == currentIndex() && showsCellButton(index);
    GridDrawCell cell;
    cell.painter = &painter;
    cell.rect = rect.adjusted(0, 0, button ? -GridCellButton::rectIn(rect).width() : 0, 0);
    cell.row = index.row();
    cell.columnIndex = index.column();
    cell.column = &columns().at(size_t(index.column()));
    cell.field = model_->field(index.column());
    cell.marked = isRowMarked(index.row());
    const bool hasFocus = within(QApplication::focusWidget(), this);
    const bool showSelection = hasFocus || hasOption(DataGridOption::AlwaysShowSelection);
    const bool currentRow = index.row() == currentIndex().row();
    const bool currentCell = currentRow && index.column() == currentIndex().column();
    const bool rowSelect = hasOption(DataGridOption::RowSelect);
    cell.focused = hasFocus && currentCell && !rowSelect;
    cell.selected
        = cell.marked || (showSelection && (rowSelect ? currentRow : currentCell && !editor_));
    const QPalette& pal = palette();
    cell.background = cell.column->color.isValid() ? cell.column->color : pal.color(QPalette::Base);
    cell.foreground
        = cell.column->fontColor.isValid() ? cell.column->fontColor : pal.color(QPalette::Text);
    if (cell.selected) {
        cell.background = pal.color(QPalette::Active, QPalette::Highlight);
        cell.foreground = pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    cell.font = font();
    cell.font.setBold(cell.column->bold);
    painter.save();
    painter.setClipRect(rect);
    if (button)
        painter.fillRect(rect, cell.background);
    const bool drawn = model_->withRow(index.row(), [&] {
        if (events_.onDrawColumnCell)
            guarded([&] { events_.onDrawColumnCell(const_cast<DataGrid&>(*this), cell); });
        else
            defaultDrawColumnCell(cell);
    });
    if (!drawn)
        painter.fillRect(rect, cell.background);
    if (button)
        GridCellButton::paint(painter, rect, GridCellButton::kindOf(*cell.column), *this);
    painter.restore();
}

void DataGrid::defaultDrawColumnCell(const GridDrawCell& cell) const
{
    QPainter& p = *cell.painter;
    p.fillRect(cell.rect, cell.background);
    QString text;
    try {
        if (cell.field)
            text = cell.field->displayText();
        else if (cell.column->lookupText)
            text = cell.column->lookupText();
    } catch (...) {
        // A display handler that fails leaves the cell empty rather than a box per paint.
    }
    p.setFont(cell.font);
    p.setPen(cell.foreground);
    drawCellText(p, cell.rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0),
        int(model_->alignment(cell.columnIndex)), text, contentOf(cell.field));
}

} // namespace rova::ui
