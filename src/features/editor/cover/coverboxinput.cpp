#include "features/editor/cover/coverboxinput.h"

#include "features/editor/cover/coverkeyfilter.h"
#include "platform/ui/beep.h"

#include <QLineEdit>

namespace rova::editor {

CoverBoxInput::CoverBoxInput(QLineEdit& edit, CoverKeys keys, Width width)
    : QValidator(&edit)
    , edit_(edit)
    , keys_(keys)
    , width_(std::move(width))
    , next_(edit.validator())
    , shown_(edit.text())
{
    connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

void CoverBoxInput::install(QLineEdit& edit, CoverKeys keys, Width width)
{
    edit.setValidator(new CoverBoxInput(edit, keys, std::move(width)));
}

// Only the user's changes are judged (the edit counts as modified); a text the program gives
// the box is taken as it is.
QValidator::State CoverBoxInput::validate(QString& input, int& pos) const
{
    if (edit_.isModified() && !CoverKeyFilter::acceptsChange(keys_, shown_, input, width_())) {
        ui::Beep::sound();
        return Invalid;
    }
    return next_ ? next_->validate(input, pos) : Acceptable;
}

} // namespace rova::editor
