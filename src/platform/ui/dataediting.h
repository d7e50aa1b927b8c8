#pragma once

class QKeyEvent;

namespace rova::db {
class Table;
} // namespace rova::db

namespace rova::ui {

/// Whether a key typed into a text box changes its text: what puts the row into edit before
/// the key is applied.
bool keyChangesText(const QKeyEvent& event);

/// Puts the table's current row into edit unless it already is; false when there is no table
/// or the edit was refused (any error already shown).
bool ensureEditState(db::Table* table);

/// Reads a data set without letting an exception out (paints and refreshes must not throw
/// into Qt); a failure gives the fallback.
template <class T, class F> T readSafely(F&& read, T fallback)
{
    try {
        return read();
    } catch (...) {
        return fallback;
    }
}

} // namespace rova::ui
