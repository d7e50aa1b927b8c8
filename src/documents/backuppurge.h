#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace rova::documents {

/// Days an automatic backup copy is kept after its last change.
inline constexpr int kBackupKeepDays = 10;

/// Deletes the automatic backup copies ("~=*.qi6", any case) in `backupFolder` whose last
/// change plus ten days lies before `today` at 00:00. Returns the files deleted; an empty
/// folder name deletes nothing.
QStringList PurgeBackupsOlderThan(const QString& backupFolder, const QDate& today);

} // namespace rova::documents
