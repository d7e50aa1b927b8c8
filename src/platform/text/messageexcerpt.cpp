#include "platform/text/messageexcerpt.h"

#include "platform/text/cp932table.h"

namespace rova::text {

namespace {

/// The escape of an undecodable byte (0x80 or above) stands for the byte.
bool isByteEscape(QChar c)
{
    return c.unicode() >= Cp932Table::kByteEscape + 0x80
        && c.unicode() <= Cp932Table::kByteEscape + 0xFF;
}

} // namespace

QString messageExcerpt(const QString& line)
{
    QString shown;
    int characters = 0;
    for (const QChar c : line) {
        if (characters == kMessageExcerptLength)
            return shown + QChar(0x2026);
        if (isByteEscape(c))
            shown += QStringLiteral("\\x")
                + QString::number(c.unicode() - Cp932Table::kByteEscape, 16).toUpper();
        else
            shown += c;
        ++characters;
    }
    return shown;
}

} // namespace rova::text
