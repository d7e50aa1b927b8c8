/*
 * Binds a QLineEdit to a field as typed input. While the box has focus and the link can modify, it
 * shows the field's editing text; otherwise it shows the display text. onUpdateData commits the
 * box text with setText, and every text change marks the link modified. The ByteLimit reads
 * textLimit of whichever field is bound each time it is asked.
 */
#include "dbedit.h"

#include "bytelimit.h"
#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

namespace rova::ui {

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    link().setTypedInput(true);
    link().events().onDataChange = [this](db::Field* f) {
        if (!f) {
            setText({});
            return;
        }
        // Focus alone is not enough: a link that cannot modify keeps showing the display text.
        const bool editing = hasFocus() && link().canModify();
        const QString shown
            = readSafely<QString>([&] { return editing ? f->text() : f->displayText(); }, {});
        if (shown != text()) // the same text keeps the selection
            setText(shown);
    };
    link().events().onUpdateData = [this](db::Field& f) { f.setText(text()); };
    connect(this, &QLineEdit::textChanged, &link(), &FieldDataLink::setModified);
    ByteLimit::install(*this, [this] {
        const db::Field* field = link().field();
        return field ? field->textLimit() : 0;
    });
}

void DbEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    // The link is set read-only as well, so the widget and its link agree.
    link().setReadOnly(readOnly);
}

} // namespace rova::ui
