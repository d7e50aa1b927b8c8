/*
 * Converts between CP932 bytes and lines for the export dialogs' settings files. The read and
 * write helpers wrap the OS file classes and report failures as std::runtime_error.
 */
#include "features/export/text/settingsfilelines.h"

#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/text/cp932.h"

#include <QDir>

#include <stdexcept>

namespace rova::exports {

QStringList settingsFileLines(const QByteArray& bytes)
{
    // Splitting at LF and then chopping a trailing CR reads both line ends: "a\r\nb\n" gives a and
    // b.
    QStringList lines = text::fromCp932(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

QByteArray settingsFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += text::toCp932(line) + "\r\n";
    return bytes;
}

std::optional<QByteArray> readSettingsFile(const QString& path)
{
    os::ReadableFile file(path, os::kSettingsFileLimit);
    std::optional<QByteArray> bytes = file.readAll();
    // A missing file gives nullopt; any other read failure throws with the native path and the
    // cause.
    if (!bytes && !file.missing())
        throw std::runtime_error(QStringLiteral("%1 を読めません。\n%2")
                                     .arg(QDir::toNativeSeparators(path), file.cause())
                                     .toStdString());
    return bytes;
}

void writeSettingsFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!os::SaveFile::writeFile(path, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace rova::exports
