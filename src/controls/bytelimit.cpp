#include "controls/bytelimit.h"

#include "platform/text/cp932.h"
#include "platform/ui/beep.h"

#include <QLineEdit>

namespace rova::controls {

ByteLimit::ByteLimit(QLineEdit& edit, int maxBytes)
    : QValidator(&edit)
    , edit_(edit)
    , maxBytes_(maxBytes)
    , shown_(edit.text())
    , held_{edit.text()}
{
    connect(
        &edit, &QLineEdit::textChanged, this, [this](const QString& text) { textChanged(text); });
}

void ByteLimit::install(QLineEdit& edit, int maxBytes)
{
    edit.setValidator(new ByteLimit(edit, maxBytes));
}

// The edit asks before it shows a change: the user's change (the edit counts as modified) that
// would pass the limit is refused, and the edit goes back to the text it showed.
QValidator::State ByteLimit::validate(QString& input, int& /*pos*/) const
{
    if (!edit_.isModified() || takes(input))
        return Acceptable;
    ui::Beep::sound();
    return Invalid;
}

// Within the limit; no longer than the text before (a stored longer text shortened or
// changed); or a text the box held (undo, redo).
bool ByteLimit::takes(const QString& text) const
{
    const int bytes = text::cp932Length(text);
    return bytes <= maxBytes_ || bytes <= text::cp932Length(shown_) || held_.contains(text);
}

void ByteLimit::textChanged(const QString& text)
{
    if (!edit_.isModified()) // the program gave the box its text
        held_.clear();
    held_.insert(text);
    shown_ = text;
}

} // namespace rova::controls
