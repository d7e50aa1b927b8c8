#pragma once

#include "columnwidthscale.h"
#include "datagriddelegate.h"
#include "datagridoptions.h"
#include "gridcolumn.h"
#include "griddrawcell.h"
#include "markedrows.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

#include <QLineEdit>

namespace rova::db {
class DataSet;
class DataSource;
class Field;
class Table;
} // namespace rova::db

namespace rova::ui {

class DataGrid;
class DataGridDelegate;
class DataGridModel;

/// The events of a data grid, run guarded. Key hooks see keys typed in the grid and in its
/// cell editor; setting the key to 0 drops it.
struct DataGridEvents {
    std::function<void(DataGrid&)> onColEnter;
    std::function<void(DataGrid&)> onColExit;
    std::function<void(DataGrid&)> onEnter;
    std::function<void(DataGrid&)> onExit;
    std::function<void(DataGrid&)> onDblClick;
    std::function<void(DataGrid&, int column)> onTitleClick;
    /// The ellipsis button of the current cell was clicked (a column's `editButton`).
    std::function<void(DataGrid&)> onEditButtonClick;
    /// Whether the current row's cell in `column` may be edited now, beyond the column's and
    /// the field's own read-only flags (a cell a line kind does not take); empty: every cell.
    /// Every way into a cell asks it: typing, Enter, F2, a double click.
    std::function<bool(const DataGrid&, int column)> cellEditable;
    std::function<void(DataGrid&, int& key, Qt::KeyboardModifiers)> onKeyDown;
    std::function<void(DataGrid&, QChar& key)> onKeyPress;
    /// Owner drawing: called for every cell with the painted row in view; it calls
    /// defaultDrawColumnCell itself when it wants the usual drawing.
    std::function<void(DataGrid&, GridDrawCell&)> onDrawColumnCell;
};

/// The data-aware grid: shows the rows of a data source's cursor in the columns set at run
/// time, moves the cursor with the current row and edits cells in place. It follows the
/// platform's grid: moving to another row posts the row being edited (an untouched new row
/// is cancelled instead), the first keystroke in a cell puts the row into edit, a cell's
/// text goes into its field through Field::setText (OnSetText, validation) when the cell is
/// left, on Enter and before any post; a refused text keeps the editor open where it is.
/// A cell takes no more typing than its field (Field::textLimit): the key or paste that would
/// pass it is refused with a beep, as a ByteLimit does, and a stored text is kept whole.
/// Down on the last row appends a row and Esc cancels the row, when editing is allowed.
///
/// While a cell is being committed (a validation may open a modal dialog, post or append
/// through the same cursor) the grid neither commits again nor follows the cursor; it catches
/// up when the commit ends.
class DataGrid : public QTableView, private DataGridCellHost {
    Q_OBJECT
public:
    /// Pixels between a cell's edges and its text.
    static constexpr int kCellTextMargin = 2;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    /// The data set when it is open, else null.
    db::DataSet* dataSet() const;
    DataGridModel& gridModel() const { return *model_; }

    DataGridOptions options() const { return options_; }
    void setOptions(DataGridOptions options);
    bool hasOption(DataGridOption option) const { return options_.testFlag(option); }

    /// Replaces the column layout; widths and visibility are applied at once.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const;
    int columnCount() const { return int(columns().size()); }
    /// Re-applies width and visibility of a column changed through gridModel().column(i).
    /// A column's `width` is in the layouts' pixels: a column of figures shows it in the
    /// grid's digits (ColumnWidthScale), and no column is narrower than its title.
    void applyColumn(int index);
    /// The pixels a cell of `column` has for its text (the column less its margins).
    int cellTextWidth(int column) const;

    /// The column of the current cell.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    /// The field of the current column, or null.
    db::Field* selectedField() const;

    /// Whether the cell editor is open.
    bool editorMode() const { return editor_ != nullptr; }
    /// Opens the editor on the current cell (when the cell may be edited) or commits and
    /// closes it.
    void setEditorMode(bool on);
    /// The open cell editor, or null.
    QLineEdit* inplaceEditor() const { return editor_; }
    /// Writes the editor's changed text into its field; false (message shown, editor kept)
    /// when the field refused it. True when nothing was pending.
    bool commitEditor();

    /// The marked rows (multi-selection).
    MarkedRows& selectedRows() { return marked_; }
    bool currentRowSelected() const;
    void setCurrentRowSelected(bool on);

    /// Paints a cell the usual way with the colours and font of `cell`.
    void defaultDrawColumnCell(const GridDrawCell& cell) const;

    /// The grid's events; assign handlers through this.
    DataGridEvents& events() { return events_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    /// With the Tabs option, Tab and Shift+Tab move between cells instead of the focus.
    bool focusNextPrevChild(bool next) override;

    /// The table behind the data source when it can be edited, else null.
    db::Table* table() const;

private:
    // Called by the delegate.
    void editorCreated(QLineEdit* editor, int column) override;
    bool editorKeyPress(QKeyEvent& event) override;
    void editorFocusLost() override;
    void paintCell(QPainter& painter, const QRect& rect, const QModelIndex& index) const override;
    int cellButtonWidth(const QModelIndex& index, const QRect& cell) const override;

    bool handleKey(QKeyEvent& event, bool runHooks);
    bool runKeyHooks(QKeyEvent& event);
    bool canEditCell(const QModelIndex& index) const;
    void openEditor();
    void hideEditor();
    void closeEditorKeepingFocus(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    bool leaveCell(const QModelIndex& previous, const QModelIndex& current);
    void moveRow(int target);
    void afterCellChange(const QModelIndex& previous, const QModelIndex& current);
    void applyMarking(int previousRow);
    void markRow(int row, bool on);
    void toggleMark(int row);
    db::RowMark rowMarkOf(int row) const;
    void setMarkAnchor(int row);
    int markAnchorOr(int previousRow) const;
    void followCursor();
    void tabMove(bool forward);
    void appendAtEnd();
    bool editsInPlace() const;
    void startRowInEmptyGrid();
    void insertRow();
    bool showsCellButton(const QModelIndex& index) const;
    bool isCellButtonKey(const QKeyEvent& event) const;
    void pressCellButton();
    void showPickList();
    void applyPick(const QString& text);
    void escape();
    void discardEditorText();
    void sourceStateChanged();
    void deleteRow();
    void deleteMarkedRows(db::Table& table);
    void enterColumn(int column);
    void focusChanged(QWidget* old, QWidget* now);
    void applyOptions();
    void applyColumns();
    int shownWidth(int index) const;
    ColumnWidthScale widthScale(int index) const;
    bool isRowMarked(int row) const;
    MarkedRows::Bookmark bookmarkOf(int row) const;
    template <class Hook, class... Args> void fire(const Hook& hook, Args&&... args);

    DataGridEvents events_;
    DataGridModel* model_;
    DataGridDelegate* delegate_;
    DataGridOptions options_;
    MarkedRows marked_;
    QPointer<QLineEdit> editor_;
    int editorColumn_ = -1; ///< the column the open editor edits
    QPointer<db::DataSource> source_;
    int updateHandler_ = 0;
    int selectedIndex_ = 0;
    int colEnterDepth_ = 0;
    int markAnchor_ = -1;
    db::RowMark markAnchorRow_; ///< the row the anchor stood on
    bool busy_ = false;
    bool applyingWidths_ = false; ///< the grid sets the shown widths, the user drags none
    bool holdsFocus_ = false; ///< the focus is in the grid (or went from it to no control)
    bool following_ = false;
    bool refused_ = false;
    bool rowMovedByInput_ = false;
    bool pressingMouse_ = false; ///< the current row moves under a mouse press
    bool forwardingKey_ = false;
    Qt::KeyboardModifiers inputModifiers_;
};

} // namespace rova::ui
