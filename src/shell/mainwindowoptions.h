#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace rova::documents {
struct StartupOptions;
}

namespace rova::shell {

/// Where the main window finds its configuration and what the program was started with.
/// The program takes them from its environment; tests point them at a temporary installation.
struct MainWindowOptions {
    QString iniFile; ///< the INI file of the folders
    QString registryFile; ///< the registry stand-in's file
    QString writableFolder; ///< per-user folder for what the program writes for itself
    QStringList arguments; ///< the command line without the program name
    /// The program's own folder: the help file and the separate programs (layout designer,
    /// converters) are installed there.
    QString programFolder;
    /// Shows the version window modally (ﾊﾞｰｼﾞｮﾝ情報); the program's start gives it.
    std::function<void(QWidget* owner)> showAbout;

    /// The program's own: the files of `startup`, the user's writable folder and the
    /// application's arguments.
    static MainWindowOptions fromStartup(const documents::StartupOptions& startup);
    /// fromStartup over StartupOptions::fromEnvironment().
    static MainWindowOptions fromEnvironment();
};

} // namespace rova::shell
