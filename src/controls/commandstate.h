#pragma once

#include <QString>

namespace rova::controls {

/// What the enabling rules of commands may ask about the program's state: the active estimate
/// and its editor, and the checked state of other commands. Read-only; the main window answers
/// it whenever it brings its commands up to date.
class CommandState {
public:
    virtual ~CommandState() = default;

    /// An estimate window is the active one.
    virtual bool estimateOpen() const = 0;
    /// The active estimate's line table is in browse state (no line being edited); false
    /// with no estimate open.
    virtual bool activeEditorBrowsing() const = 0;
    /// The work item the active estimate's detail page shows (0 the top level); -1 with no
    /// estimate open.
    virtual int shownWorkItem() const = 0;
    /// The command `id` is checkable and checked.
    virtual bool commandChecked(const QString& id) const = 0;
};

} // namespace rova::controls
