#include "features/editor/cover/coverkeyfilter.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

namespace rova::editor {

namespace {

constexpr char16_t kBackspace = 0x08;
constexpr char16_t kEnter = 0x0d;
constexpr char16_t kEscape = 0x1b;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOperator(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

/// The keys of the 編集 commands a box runs on its own text (Ctrl+Z, X, C, V, A): they type
/// nothing, whatever control character they carry.
bool isEditCommand(const QKeyEvent& event)
{
    for (const QKeySequence::StandardKey command : {QKeySequence::Undo, QKeySequence::Cut,
             QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
        if (event.matches(command))
            return true;
    return false;
}

/// Whether the box of filter `keys` takes character `c` (no control character).
bool takesCharacter(CoverKeys keys, QChar c)
{
    if (keys == CoverKeys::LabourPrice)
        return isDigit(c) || isOperator(c);
    return isDigit(c);
}

/// The characters `after` holds in place of those of `before`: what lies between the longest
/// start and end the two texts share.
QStringView inserted(const QString& before, const QString& after)
{
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < before.size() - start && end < after.size() - start
        && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

} // namespace

bool CoverKeyFilter::acceptsChange(
    CoverKeys keys, const QString& before, const QString& after, int fieldWidth)
{
    if (keys == CoverKeys::Any)
        return true;
    const QStringView added = inserted(before, after);
    if (added.isEmpty())
        return true;
    if (!std::all_of(
            added.begin(), added.end(), [keys](QChar c) { return takesCharacter(keys, c); }))
        return false;
    return keys != CoverKeys::Digits
        || after.size() <= std::max(qsizetype(fieldWidth), before.size());
}

bool CoverKeyFilter::accepts(CoverKeys keys, QChar typed, const BoxState& box)
{
    if (keys == CoverKeys::Any)
        return true;
    if (typed == QChar(kBackspace) || typed == QChar(kEnter) || typed == QChar(kEscape))
        return true;
    if (!takesCharacter(keys, typed))
        return false;
    return keys != CoverKeys::Digits || box.hasSelection || box.text.size() < box.fieldWidth;
}

QChar CoverKeyFilter::typedCharacter(const QKeyEvent& event)
{
    if (isEditCommand(event))
        return QChar();
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QChar(kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(kEnter);
    case Qt::Key_Escape:
        return QChar(kEscape);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return QChar();
    default:
        break;
    }
    const QString text = event.text();
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace rova::editor
