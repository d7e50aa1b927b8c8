/*
 * A read-only link whose onDataChange shows the field's display text, or an empty text when no
 * field is bound or the read fails.
 */
#include "dblabel.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

namespace rova::ui {

DbLabel::DbLabel(QWidget* parent)
    : QLabel(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    link().setReadOnly(true);
    link().events().onDataChange = [this](db::Field* f) {
        setText(f ? readSafely<QString>([&] { return f->displayText(); }, {}) : QString());
    };
}

} // namespace rova::ui
