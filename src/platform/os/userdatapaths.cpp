/*
 * Both folders derive from one base, the generic data location plus "rova6". Only writableFolder
 * creates it, and it returns empty when mkpath fails.
 */
#include "userdatapaths.h"

#include <QDir>
#include <QStandardPaths>

namespace rova::os {

namespace {

QString programDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/rova6";
}

} // namespace

QString UserDataPaths::writableFolder()
{
    const QString folder = programDataFolder();
    return QDir().mkpath(folder) ? folder : QString();
}

QString UserDataPaths::installationRoot()
{
    return programDataFolder() + "/data";
}

} // namespace rova::os
