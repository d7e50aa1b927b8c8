#pragma once

#include "platform/ui/datagrid.h"

namespace rova::controls {

/// The system's data grid (detail grid of the editor, master dialogs, guides): the platform
/// layer's data grid whose mouse wheel moves the current row by one row per notch, through
/// the same Up/Down keys the user would press, and whose cell-editor clipboard and undo
/// operations serve the menu commands. The editor operations do nothing (or return -1 and
/// 0) while no cell editor is open.
class RecordGrid : public ui::DataGrid {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget* parent = nullptr);

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    /// The editor's own one-step undo.
    void Undo();
    /// 1 when the editor can undo, else 0.
    int CanUndo() const;
    /// Deletes the editor's selected text.
    void ClearSelection();
    void SelectAll();
    /// Length of the editor's selection; -1 while no editor is open.
    int SelLength() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void sendArrowKey(int key);

    int wheelRest_ = 0;
};

} // namespace rova::controls
