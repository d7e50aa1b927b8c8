#pragma once

#include <QByteArray>
#include <QStringList>

/// The CR LF text files of the import and export dialogs' settings, CP932.
namespace rova::formats {

/// The lines of a settings file's bytes (CR LF, a lone LF or CR also ending a line); a last
/// line without its end is kept, an empty end of file adds no line.
QStringList SettingsLines(const QByteArray& bytes);

/// The bytes of a settings file of `lines`, each ended with CR LF.
QByteArray SettingsFileBytes(const QStringList& lines);

} // namespace rova::formats
