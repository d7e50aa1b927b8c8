/*
 * Moves the four folders of the INI file's path section between the file and a SettingsFolders
 * value, using one shared section name and a key per folder. read supplies a default only for the
 * items-backup folder, and write stops at the first failed write.
 */
#include "model/settingsfolders.h"

#include "model/inikeys.h"

#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/os/userdatapaths.h"

namespace rova::model {

namespace {

// Built once from its Latin-1 key and shared by read and write, so both address the same section.
const QString kSection = QString::fromLatin1(inikeys::kPathSection);

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

SettingsFolders SettingsFolders::read(const os::IniFile& ini)
{
    SettingsFolders folders{
        ini.readFolder(kSection, key(inikeys::kMastersFolder)),
        ini.readFolder(kSection, key(inikeys::kEstimatesFolder)),
        ini.readFolder(kSection, key(inikeys::kLayoutsFolder)),
        ini.readFolder(kSection, key(inikeys::kItemsBackupFolder)),
    };
    // An empty items-backup folder falls back to the program's writable folder with a delimiter
    // appended; the other three folders stay empty when unset.
    if (folders.itemsBackup.isEmpty())
        folders.itemsBackup = os::withTrailingDelimiter(os::UserDataPaths::writableFolder());
    return folders;
}

bool SettingsFolders::write(os::IniFile& ini) const
{
    // The && chain short-circuits: after a failing write the remaining folders are not written and
    // the result is false.
    return ini.writeFolder(kSection, key(inikeys::kMastersFolder), masters)
        && ini.writeFolder(kSection, key(inikeys::kEstimatesFolder), estimates)
        && ini.writeFolder(kSection, key(inikeys::kLayoutsFolder), reports)
        && ini.writeFolder(kSection, key(inikeys::kItemsBackupFolder), itemsBackup);
}

} // namespace rova::model
