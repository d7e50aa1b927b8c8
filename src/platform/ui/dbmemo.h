#pragma once

#include "datacontrol.h"

#include <QPlainTextEdit>

namespace rova::ui {

/// A multi-line text box on a memo or text field. Typing puts the row into edit (Enter is a
/// line break, not a commit); the text goes into the field through Field::setText when the
/// box is left and before a post. Lines are stored separated by CR LF, as the system's memo
/// texts are.
class DbMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    /// The text as the field stores it (CR LF between lines).
    QString fieldText() const;
};

} // namespace rova::ui
