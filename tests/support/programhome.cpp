#include "programhome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace rova::test {

namespace {

QTemporaryDir& homeFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rova-test-home-XXXXXX"));
    return folder;
}

/// Points `variable` at `name` below the home folder, made with `permissions`.
void pointBelowHome(const char* variable, const QString& name, QFile::Permissions permissions)
{
    const QString path = homeFolder().filePath(name);
    QDir().mkpath(path);
    QFile::setPermissions(path, permissions);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

void makeProgramHome()
{
    if (!homeFolder().isValid()) {
        std::fprintf(stderr, "cannot make the test program's home folder\n");
        std::exit(1);
    }
    const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto shared = userOnly | QFile::ReadGroup | QFile::ExeGroup;
    qputenv("HOME", QFile::encodeName(homeFolder().path()));
    pointBelowHome("XDG_CONFIG_HOME", QStringLiteral(".config"), shared);
    pointBelowHome("XDG_DATA_HOME", QStringLiteral(".local/share"), shared);
    pointBelowHome("XDG_CACHE_HOME", QStringLiteral(".cache"), shared);
    pointBelowHome("XDG_STATE_HOME", QStringLiteral(".local/state"), shared);
    pointBelowHome("XDG_RUNTIME_DIR", QStringLiteral("runtime"), userOnly);
    QStandardPaths::setTestModeEnabled(true);
    // Qt puts the trash in the data folder when that exists, else beside the working directory.
    for (auto location : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation})
        QDir().mkpath(QStandardPaths::writableLocation(location));
}

QString programHome()
{
    return homeFolder().path();
}

} // namespace rova::test
