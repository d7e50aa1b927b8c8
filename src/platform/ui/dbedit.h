#pragma once

#include "datacontrol.h"

#include <QLineEdit>

namespace rova::ui {

/// A text box on a field: shows the field's display text, or its editing text while it has
/// the focus; typing puts the row into edit; the text goes into the field through
/// Field::setText (OnSetText, validation) on Enter, when the box is left and before a post.
/// A refused text brings back the field's value and keeps the focus. Text set by code counts
/// as typed: it is committed the same way. The user types no more than the field takes
/// (Field::textLimit, a ByteLimit): the key or paste that would pass it is refused with a
/// beep, so the field never cuts what was typed; a text the box shows is kept whole.
class DbEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);

    /// A read-only box shows the field and takes no input.
    void setReadOnly(bool readOnly);
};

} // namespace rova::ui
