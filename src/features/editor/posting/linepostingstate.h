#pragma once

#include "features/editor/posting/typedlineprices.h"

#include <Qt>
#include <QtGlobal>

namespace rova::editor {

/// The editing state the detail grid's handlers, the line-posting handlers and the code entry
/// of one editor window share.
struct LinePostingState {
    /// No refused cell entry is pending.
    static constexpr int NoErrorColumn = 999;

    int errorColumn = NoErrorColumn; ///< ErrorColumn: the column of a refused cell entry
    int stayColumn = 0; ///< StayColumn
    int insertLineNo = 1; ///< InsertLineNo: where the next new line goes
    bool subItemDetached = false; ///< SubItemDetached: the tree must be rebuilt
    int shownWorkItem = 0; ///< LKouNo: the work item the detail page shows
    bool cellEditActive = false; ///< CellEditActive
    /// CodeEntryMode: what a typed code means (0 work-item number, 1 item code, 2 item code
    /// reached through the material guide).
    int codeEntryMode = 0;
    int editedLineNo = 0; ///< EditedLineNo: the line being edited, for its highlight
    /// LastKey: the last key the window or its grid received (0 after a click in the grid),
    /// kept in 16 bits as the key codes are compared.
    qint16 lastKey = 0;
    bool lastKeyShifted = false; ///< Shift was held with the last key the grid received
    /// The prices the user gave the line in edit since it was last posted.
    TypedLinePrices typedPrices;

    /// Remembers `key` as LastKey; false for a modifier pressed alone (Alt opening a menu,
    /// Shift before a Tab), which moves nothing and leaves the key before it remembered.
    bool rememberKey(int key)
    {
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
            || key == Qt::Key_Meta || key == Qt::Key_AltGr)
            return false;
        lastKey = static_cast<qint16>(key);
        return true;
    }
};

} // namespace rova::editor
