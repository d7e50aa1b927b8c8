#include "shell/mainwindowoptions.h"

#include "documents/startupoptions.h"
#include "platform/os/userdatapaths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rova::shell {

MainWindowOptions MainWindowOptions::fromStartup(const documents::StartupOptions& startup)
{
    MainWindowOptions options;
    options.iniFile = startup.iniFile;
    options.registryFile = startup.registryFile;
    options.writableFolder = os::UserDataPaths::writableFolder();
    options.arguments = QCoreApplication::arguments().mid(1);
    options.programFolder = QCoreApplication::applicationDirPath();
    // The file arguments are taken where the program was started, before the window makes
    // the estimates folder the current folder.
    for (int i = 0; i < std::min<qsizetype>(2, options.arguments.size()); ++i) {
        if (!options.arguments[i].isEmpty())
            options.arguments[i] = QFileInfo(options.arguments[i]).absoluteFilePath();
    }
    return options;
}

MainWindowOptions MainWindowOptions::fromEnvironment()
{
    return fromStartup(documents::StartupOptions::fromEnvironment());
}

} // namespace rova::shell
