/*
 * Measures a chosen text in code page 932 bytes against a limit and warns with the allowed
 * lengths.
 */
#include "toolongtext.h"

#include "messages.h"

#include "platform/text/cp932.h"

namespace rova::ui {

bool refusedAsTooLong(const QString& chosen, int maxBytes, const QString& what)
{
    if (maxBytes <= 0 || text::cp932Length(chosen) <= maxBytes)
        return false;
    const QString message = QStringLiteral(
        "\r\n%1が長すぎます。\r\n半角%2文字（全角%3文字）以内のものを選んでください。");
    // Full-width characters take two bytes: 40 bytes allow 40 half-width or 20 full-width ones.
    Messages::warning(message.arg(what).arg(maxBytes).arg(maxBytes / 2));
    return true;
}

} // namespace rova::ui
