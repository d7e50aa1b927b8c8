#pragma once

#include "formats/viewstate.h"

#include <QString>

#include <vector>

namespace rova::formats {

class WorkTableStore;

/// One column of the editor's detail grid as the backup copy records it.
struct GridColumn {
    QString fieldName;
    int width = 0;
    bool readOnly = false;
    qint32 colour = 0;
    qint32 fontColour = 0;
    int titleAlignment = 0;
};

/// What the editor window gives its automatic backup copy.
struct AutoBackupSource {
    QString backupFolder; ///< the BACKUP folder of the work folder
    QString backupName; ///< the window's backup name (`AutosaveName`)
    ViewState view;
    std::vector<GridColumn> columns; ///< the grid's columns bound to fields, in column order
};

/// The backup copy's path: folder + "~=" + backup name + ".qi6", the name reduced to a safe
/// file name.
QString autoBackupPath(const QString& backupFolder, const QString& backupName);

/// Writes the estimate `key` to its backup copy: a complete current-generation file without
/// report files whose grid-layout records come from the editor's grid (colours included).
/// Writes nothing when the backup name begins with "~=" or the key has no header row (false).
/// Throws EstimateFileError when the copy cannot be saved.
bool WriteAutoBackup(WorkTableStore& tables, const QString& key, const AutoBackupSource& source);

} // namespace rova::formats
