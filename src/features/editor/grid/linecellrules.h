#pragma once

#include <QChar>
#include <QString>

namespace rova::editor {

/// Which input a cell of the detail grid takes: the cells a line of each kind lets the user
/// edit in table input mode, and the characters the number columns let through.
class LineCellRules {
public:
    /// Whether field `field` takes input on a line of kind `lineKind` with code `code`.
    /// Outside table input mode every cell does.
    static bool LineFieldEditable(const QString& field, int lineKind, int code, bool tableInput);

    /// Whether character `key` may be typed into the column of field `field` (the key
    /// filter of the grid; control keys such as Backspace and Enter always pass).
    static bool acceptsKey(const QString& field, QChar key);

    /// Whether `text` holds ASCII digits only (a code typed into a code cell).
    static bool isDigits(const QString& text);
};

} // namespace rova::editor
