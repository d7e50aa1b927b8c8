#pragma once

#include <QList>

#include <optional>

namespace rova::controls {

/// How the column-layout dialog moves the selected entries of a multi-select
/// list: taken out and put back in their order as one block next to an
/// unselected entry. Each function takes the selection flag of every row and
/// gives the new order as old row numbers (selection travels with its row),
/// or nothing when the move does nothing.
class SelectionBlockMove {
public:
    /// In front of the entry before the first selected one; nothing when the
    /// first row is selected.
    static std::optional<QList<int>> up(const QList<bool>& selected);
    /// After the first unselected entry following the first selected one;
    /// nothing when the last row is selected.
    static std::optional<QList<int>> down(const QList<bool>& selected);
    /// Dropped on row `target`: just after it when the first selected row was
    /// above it, else just before it; nothing over a selected row or outside.
    static std::optional<QList<int>> dropOn(const QList<bool>& selected, int target);

private:
    static QList<int> moveBlock(const QList<bool>& selected, int anchor, bool after);
};

} // namespace rova::controls
