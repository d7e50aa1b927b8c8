#include "programhome.h"

#include "platform/os/temporaryrunfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace rova::test {

namespace {

// A run folder named after the process: what a test program killed by its parent (the lock
// and multi-process helpers) leaves behind is cleared by the next run, as the program's own are.
os::TemporaryRunFolder& homeFolder()
{
    static os::TemporaryRunFolder folder(QStringLiteral("test-home"));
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
        std::fprintf(stderr, "cannot make the test program's home folder: %s\n",
            qPrintable(homeFolder().errorString()));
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
    // Qt's test-mode data and configuration folders exist from the start, as a user's do.
    for (auto location : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation})
        QDir().mkpath(QStandardPaths::writableLocation(location));
}

QString programHome()
{
    return homeFolder().path();
}

} // namespace rova::test
