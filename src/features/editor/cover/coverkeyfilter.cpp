#include "features/editor/cover/coverkeyfilter.h"

#include <QKeyEvent>
#include <QKeySequence>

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

} // namespace

bool CoverKeyFilter::accepts(CoverKeys keys, QChar typed, const BoxState& box)
{
    if (keys == CoverKeys::Any)
        return true;
    if (typed == QChar(kBackspace) || typed == QChar(kEnter) || typed == QChar(kEscape))
        return true;
    if (keys == CoverKeys::LabourPrice)
        return isDigit(typed) || isOperator(typed);
    if (!isDigit(typed))
        return false;
    return box.hasSelection || box.text.size() < box.fieldWidth;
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
