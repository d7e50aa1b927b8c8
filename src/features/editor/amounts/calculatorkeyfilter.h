#pragma once

#include <QObject>

class QLineEdit;

namespace rova::editor {

/// The key filter of the calculators' and batch conversions' number boxes: digits, Backspace,
/// Enter and Esc pass (and keys without text, such as the arrows), as the box allows a "-" and
/// a ".", and Tab, Shift+Tab and Ctrl+A as in every number box (ui::isFocusMoveOrSelectAll); any
/// other character beeps and is dropped.
class CalculatorKeyFilter : public QObject {
    Q_OBJECT
public:
    struct Rules {
        bool minus = true; ///< "-" passes
        bool point = true; ///< "." passes
        bool singlePoint = false; ///< a second "." beeps
    };

    /// Makes `edit` a number box of at most `length` characters.
    static void install(QLineEdit& edit, int length, Rules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalculatorKeyFilter(QLineEdit& edit, Rules rules);
    bool passes(const QString& typed) const;

    QLineEdit& edit_;
    Rules rules_;
};

} // namespace rova::editor
