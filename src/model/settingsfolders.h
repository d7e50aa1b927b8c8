#pragma once

#include <QString>

namespace rova::os {
class IniFile;
}

namespace rova::model {

/// The folders of the INI file's section "Path" that the settings dialog
/// shows and writes. Folders end with a path delimiter.
struct SettingsFolders {
    QString masters; ///< AliasTbl (ﾏｽﾀ)
    QString estimates; ///< DatDir (保管)
    QString reports; ///< RepDir (ﾚﾎﾟｰﾄ)
    QString itemsBackup; ///< HbkDir (品名退避)

    /// The folders in the INI file; an empty HbkDir gives the program's own
    /// writable folder, where items backups go when no folder is set.
    static SettingsFolders read(const os::IniFile& ini);
    /// Writes the four folders with a trailing delimiter; false with the INI
    /// file's error when a write fails.
    bool write(os::IniFile& ini) const;
};

} // namespace rova::model
