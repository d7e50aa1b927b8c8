/*
 * Reads a list dialog's two code boxes into a range and warns with an information beep when the
 * input is refused.
 */
#include "features/reports/lists/codeboxes.h"

#include "platform/ui/beep.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace rova::reports {

namespace {

bool codeOf(const QLineEdit& edit, int& code)
{
    // The trimmed text must hold digits only; empty text counts as code 0.
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    const QString text = edit.text().trimmed();
    if (!digits.match(text).hasMatch())
        return false;
    code = text.isEmpty() ? 0 : text.toInt();
    return true;
}

} // namespace

bool readCodeRange(const QLineEdit& from, const QLineEdit& to, int& fromCode, int& toCode)
{
    // For example, "5" and an empty box give 5 and 0, and that range is refused since 0 < 5.
    // fromCode may already be written when the check fails.
    if (codeOf(from, fromCode) && codeOf(to, toCode) && toCode >= fromCode)
        return true;
    ui::Messages::warning(QStringLiteral("\r\n行範囲指定の誤り"), ui::BeepTone::Information);
    return false;
}

} // namespace rova::reports
