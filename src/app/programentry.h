#pragma once

#include "documents/startupoptions.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace rova::app {

/// The program's run: one instance only, the splash form while the data module starts,
/// the main window and the message loop, then the shut-down in reverse order (main
/// window, data module, splash form, instance lock) on every path.
class ProgramEntry {
public:
    /// The application title.
    static constexpr const char* applicationTitle = "ﾛｳﾞｧ6";

    /// Makes the main window once the data module has started.
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;

    /// `lockFolder` is where the instance lock lives (empty: the user's runtime folder).
    ProgramEntry(MainWindowFactory createMainWindow,
        documents::StartupOptions options = documents::StartupOptions::fromEnvironment(),
        QString lockFolder = {});

    /// Runs inside the application object and returns the exit code: 0 after the loop or
    /// a start-up the data module ended (its message shown), also when another instance
    /// runs (silently); 1 when an error ended the start (shown as the application's error).
    int run();

private:
    int startAndRunLoop();

    MainWindowFactory createMainWindow_;
    documents::StartupOptions options_;
    QString lockFolder_;
};

} // namespace rova::app
