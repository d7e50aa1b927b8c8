#pragma once

#include "features/editor/cover/coverboxes.h"

#include <QPointer>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace rova::editor {

/// The key filter of a cover box (CoverKeyFilter) over what reaches the box without a key: a
/// paste (Ctrl+V, a menu's 貼り付け) or a drop the filter would not take as typed, a character
/// the box refuses or a text longer than it takes, is refused whole with a beep, and the box
/// keeps its text; nothing is cut. What passes goes on to the validator the box had (the byte
/// limit of its field).
class CoverBoxInput : public QValidator {
public:
    /// The characters the box takes, asked at each change.
    using Width = std::function<int()>;

    /// Puts the filter `keys` before the validator of `edit`; it lives as long as the edit.
    static void install(QLineEdit& edit, CoverKeys keys, Width width);

    State validate(QString& input, int& pos) const override;

private:
    CoverBoxInput(QLineEdit& edit, CoverKeys keys, Width width);

    QLineEdit& edit_;
    CoverKeys keys_;
    Width width_;
    QPointer<const QValidator> next_;
    QString shown_; ///< the text before the change being validated
};

} // namespace rova::editor
