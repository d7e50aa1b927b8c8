#pragma once

#include "platform/ui/stringgrid.h"

#include <QObject>
#include <QString>

class QLineEdit;

namespace rova::controls {

/// How many digits an item code has.
inline constexpr int kItemCodeDigits = 5;

/// The key filter of the dialogs' line-number and code edits: digits, Backspace, Enter and
/// Escape pass (and keys without text, such as the arrows), and so do Tab, Shift+Tab and Ctrl+A
/// as in every number box (ui::isFocusMoveOrSelectAll); any other character beeps and is
/// dropped. Installed on an edit, it lives as long as the edit.
class DigitKeyFilter : public QObject {
    Q_OBJECT
public:
    /// Makes `edit` a digit edit of at most `digits` characters, taking the characters of
    /// `extra` as well (a percentage edit takes "-").
    static void install(QLineEdit& edit, int digits, const QString& extra = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DigitKeyFilter(QObject* parent, const QString& extra);

    bool passes(const QString& typed) const;

    QString extra_;
};

/// The rules of a string grid's column of numbers (the import dialogs' field positions and
/// byte counts): digits only as typed characters, and a text that is no whole number (pasted)
/// refused with the conversion message; an empty cell is allowed.
ui::StringGrid::ColumnEditing DigitCells();

} // namespace rova::controls
