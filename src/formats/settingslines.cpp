/*
 * Splits CP932 settings-file bytes into lines, and joins lines back into CR LF bytes, converting
 * each line through the CP932 codec.
 */
#include "formats/settingslines.h"

#include "platform/text/cp932.h"

namespace rova::formats {

QStringList SettingsLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << text::fromCp932(QByteArrayView(bytes).sliced(start, i - start));
        // A CR directly followed by LF counts as one line end. So "a\r\nb" gives two lines, while
        // "a\r\rb" gives three with an empty middle line.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << text::fromCp932(QByteArrayView(bytes).sliced(start));
    return lines;
}

QByteArray SettingsFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += text::toCp932(line) + "\r\n";
    return bytes;
}

} // namespace rova::formats
