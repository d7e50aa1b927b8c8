/*
 * Runs the program once per lock. run() takes the single-instance lock and hands off to
 * startAndRunLoop(), which builds the splash, the data module and the main window inside
 * ui::guarded, then releases them in reverse order. The lock lives on run()'s stack, so it is
 * released only after that teardown.
 */
#include "app/programentry.h"
#include "app/datamodulestartup.h"

#include "app/splashwindow.h"
#include "documents/datamodule.h"
#include "platform/os/singleinstancelock.h"
#include "platform/ui/guarded.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace rova::app {

ProgramEntry::ProgramEntry(
    MainWindowFactory createMainWindow, documents::StartupOptions options, QString lockFolder)
    : createMainWindow_(std::move(createMainWindow))
    , options_(std::move(options))
    , lockFolder_(std::move(lockFolder))
{
}

int ProgramEntry::run()
{
    os::SingleInstanceLock lock(
        QString::fromLatin1(os::SingleInstanceLock::defaultName), lockFolder_);
    if (!lock.tryAcquire())
        return 0; // another instance runs: end without a word
    return startAndRunLoop();
}

int ProgramEntry::startAndRunLoop()
{
    std::unique_ptr<SplashWindow> splash;
    std::unique_ptr<documents::DataModule> dataModule;
    std::unique_ptr<QWidget> mainWindow;
    int exitCode = 0;
    const ui::Outcome outcome = ui::guarded([&] {
        splash = std::make_unique<SplashWindow>();
        splash->show();
        splash->repaint();
        // Drawing the splash before the slow data-module start; user input is excluded so that
        // clicks are not handled yet.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QApplication::setApplicationDisplayName(QString::fromUtf8(applicationTitle));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/rova.svg")));
        dataModule = std::make_unique<documents::DataModule>(options_);
        // A nonzero result means start-up already showed its message; returning here skips the
        // main window and leaves the exit code at 0.
        if (StartDataModule(*dataModule) != 0)
            return;
        mainWindow = createMainWindow_();
        mainWindow->show();
        // Destroying the splash once the main window shows also clears theSplashWindow.
        splash.reset();
        exitCode = QApplication::exec();
    });
    // Released outside guarded in reverse order of creation, whether the lambda finished, returned
    // early or threw.
    mainWindow.reset();
    dataModule.reset();
    splash.reset();
    return outcome == ui::Outcome::Failed ? 1 : exitCode;
}

} // namespace rova::app
