#pragma once

#include <QObject>

class QLineEdit;

namespace rova::controls {

/// The key filter of the editor dialogs' line-number and code edits: digits, Backspace, Enter
/// and Escape pass (and keys without text, such as the arrows); any other character beeps
/// and is dropped. Installed on an edit, it lives as long as the edit.
class DigitKeyFilter : public QObject {
    Q_OBJECT
public:
    /// Makes `edit` a digit edit of at most `digits` characters.
    static void install(QLineEdit& edit, int digits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace rova::controls
