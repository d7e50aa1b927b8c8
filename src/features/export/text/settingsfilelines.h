#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace rova::exports {

/// The lines of a settings file of the export dialogs (CP932, CR LF or LF line ends; the end
/// of the last line makes no empty line).
QStringList settingsFileLines(const QByteArray& bytes);
/// The bytes of a settings file: every line in CP932 ending with CR LF.
QByteArray settingsFileBytes(const QStringList& lines);

/// The bytes of the settings file `path`; nothing when it does not exist. Throws
/// std::runtime_error naming the file when it cannot be read.
std::optional<QByteArray> readSettingsFile(const QString& path);
/// Replaces the settings file `path` safely; throws std::runtime_error naming the cause.
void writeSettingsFile(const QString& path, const QByteArray& bytes);

} // namespace rova::exports
