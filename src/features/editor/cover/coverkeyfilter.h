#pragma once

#include "features/editor/cover/coverboxes.h"

#include <QString>

class QKeyEvent;

namespace rova::editor {

/// The key filters of the cover page's number and code boxes (EditTeiMMKeyPress,
/// EditRou1KeyPress): which typed characters reach the box. A refused character is dropped
/// with a beep by the caller.
class CoverKeyFilter {
public:
    /// What the box holds when the key arrives.
    struct BoxState {
        QString text;
        bool hasSelection = false;
        int fieldWidth = 0; ///< the characters the box takes: its field's display width
    };

    /// Whether `typed` passes the filter `keys`. Backspace, Enter and Esc always pass; a
    /// digit in a digit box only while the box has a selection or its text is shorter than
    /// its field's display width; the labour boxes take digits and * + - / and nothing else
    /// (the decimal point included).
    static bool accepts(CoverKeys keys, QChar typed, const BoxState& box);

    /// Whether a change the user makes without a key (a paste, a drop) passes the filter `keys`
    /// as its characters would one by one: each character it puts in is one the box takes,
    /// and a digit box is left no longer than `fieldWidth` (or than `before`, a longer text
    /// stored). A change that only takes characters out passes.
    static bool acceptsChange(
        CoverKeys keys, const QString& before, const QString& after, int fieldWidth);

    /// The character a key press types, or a null character for keys that type nothing
    /// (arrows, function keys, Tab, and the 編集 commands' keys the box runs on its text:
    /// Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A), which no filter sees.
    static QChar typedCharacter(const QKeyEvent& event);
};

} // namespace rova::editor
