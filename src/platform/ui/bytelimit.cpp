#include "bytelimit.h"

#include "beep.h"

#include "platform/text/cp932.h"

#include <QLineEdit>

#include <algorithm>

namespace rova::ui {

ByteLimit::ByteLimit(QLineEdit& edit, Limit limit, QValidator* next)
    : QValidator(&edit)
    , edit_(edit)
    , limit_(std::move(limit))
    , next_(next)
    , shown_(edit.text())
    , held_{edit.text()}
{
    connect(
        &edit, &QLineEdit::textChanged, this, [this](const QString& text) { textChanged(text); });
}

void ByteLimit::install(QLineEdit& edit, int maxBytes)
{
    install(edit, [maxBytes] { return maxBytes; });
}

void ByteLimit::install(QLineEdit& edit, Limit limit)
{
    edit.setValidator(new ByteLimit(edit, std::move(limit)));
}

void ByteLimit::install(QLineEdit& edit, int maxBytes, QValidator* next)
{
    auto* limit = new ByteLimit(edit, [maxBytes] { return maxBytes; }, next);
    if (next)
        next->setParent(limit);
    edit.setValidator(limit);
}

int ByteLimit::of(const QLineEdit& edit)
{
    const auto* limit = dynamic_cast<const ByteLimit*>(edit.validator());
    return limit ? std::max(limit->limit_(), 0) : 0;
}

// The edit asks before it shows a change: the user's change (the edit counts as modified) that
// would pass the limit is refused, and the edit goes back to the text it showed.
QValidator::State ByteLimit::validate(QString& input, int& pos) const
{
    if (!edit_.isModified() || takes(input))
        return next_ ? next_->validate(input, pos) : Acceptable;
    Beep::sound();
    return Invalid;
}

void ByteLimit::fixup(QString& input) const
{
    if (next_)
        next_->fixup(input);
}

// No limit; within the limit; no longer than the text before (a stored longer text shortened
// or changed); or a text the box held (undo, redo).
bool ByteLimit::takes(const QString& text) const
{
    const int maxBytes = limit_();
    if (maxBytes <= 0)
        return true;
    const int bytes = text::cp932Length(text);
    return bytes <= maxBytes || bytes <= text::cp932Length(shown_) || held_.contains(text);
}

void ByteLimit::textChanged(const QString& text)
{
    if (!edit_.isModified()) // the program gave the box its text
        held_.clear();
    held_.insert(text);
    shown_ = text;
}

} // namespace rova::ui
