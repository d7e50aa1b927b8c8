/*
 * Reads and writes the INI Path section's four folders: masters, estimates, reports and items
 * backup. Reading fills in a default for the items-backup folder only.
 */
#include "core/settingsfolders.h"

#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/os/userdatapaths.h"

using namespace Qt::StringLiterals;

namespace rova::core {

namespace {

const QString kSection = u"Path"_s;

} // namespace

SettingsFolders SettingsFolders::read(const os::IniFile& ini)
{
    SettingsFolders folders{
        ini.readFolder(kSection, u"AliasTbl"_s),
        ini.readFolder(kSection, u"DatDir"_s),
        ini.readFolder(kSection, u"RepDir"_s),
        ini.readFolder(kSection, u"HbkDir"_s),
    };
    // When the INI file has no items-backup folder, it falls back to the user's writable data
    // folder with a trailing delimiter.
    if (folders.itemsBackup.isEmpty())
        folders.itemsBackup = os::withTrailingDelimiter(os::UserDataPaths::writableFolder());
    return folders;
}

bool SettingsFolders::write(os::IniFile& ini) const
{
    // The && chain stops at the first failed write, so the later keys stay unwritten and the
    // result is false.
    return ini.writeFolder(kSection, u"AliasTbl"_s, masters)
        && ini.writeFolder(kSection, u"DatDir"_s, estimates)
        && ini.writeFolder(kSection, u"RepDir"_s, reports)
        && ini.writeFolder(kSection, u"HbkDir"_s, itemsBackup);
}

} // namespace rova::core
