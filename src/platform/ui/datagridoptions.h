#pragma once

#include <QFlags>

namespace rova::ui {

/// Behaviour switches of a data grid; forms change them at run time (line mode versus
/// in-place table input, pick mode of the master dialogs).
enum class DataGridOption {
    Editing = 0x1, ///< cells may be edited
    AlwaysShowEditor = 0x2, ///< the cell editor stays open on the current cell
    Titles = 0x4, ///< title row
    Indicator = 0x8, ///< row indicator column (current, edit, insert)
    ColumnResize = 0x10, ///< the user may resize columns
    ColLines = 0x20,
    RowLines = 0x40,
    Tabs = 0x80, ///< Tab and Shift+Tab move between cells instead of leaving the grid
    RowSelect = 0x100, ///< the whole current row is highlighted; no cell editing
    AlwaysShowSelection = 0x200, ///< the highlight stays while the grid has no focus
    ConfirmDelete = 0x400, ///< Ctrl+Delete asks before deleting the row
    CancelOnExit = 0x800, ///< an untouched new row is cancelled when the grid loses focus
    MultiSelect = 0x1000, ///< rows can be marked (Ctrl+click, Shift+move)
};
Q_DECLARE_FLAGS(DataGridOptions, DataGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DataGridOptions)

} // namespace rova::ui
