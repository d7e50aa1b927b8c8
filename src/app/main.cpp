#include "app/programentry.h"
#include "app/splashwindow.h"
#include "platform/ui/qttranslations.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QHashSeed>

int main(int argc, char** argv)
{
    // Qt writes the faces of a PDF in the order of a hash: the same pages give the same bytes.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rova6"));
    const rova::ui::QtJapanese qtJapanese;
    const rova::documents::StartupOptions options
        = rova::documents::StartupOptions::fromEnvironment();
    rova::shell::MainWindowOptions workspace
        = rova::shell::MainWindowOptions::fromStartup(options);
    workspace.showAbout = &rova::app::SplashWindow::showAbout;
    return rova::app::ProgramEntry(
        [&workspace] { return std::make_unique<rova::shell::MainWindow>(workspace); }, options)
        .run();
}
