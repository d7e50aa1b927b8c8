#pragma once

#include <QObject>

class QLineEdit;

namespace rova::masters {

/// The key filter of the item-code edits of the range and paste dialogs: digits, Backspace,
/// Enter and Escape pass (and keys without text, such as the arrows); any other character
/// beeps and is dropped. Installed on an edit, it lives as long as the edit; at most five
/// characters fit.
class CodeEditFilter : public QObject {
    Q_OBJECT
public:
    /// Makes `edit` a code edit.
    static void install(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace rova::masters
