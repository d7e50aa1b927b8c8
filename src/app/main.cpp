#include "core/programentry.h"
#include "workspace/frmmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rova6"));
    const rova::core::StartupOptions options = rova::core::StartupOptions::fromEnvironment();
    const rova::workspace::WorkspaceOptions workspace
        = rova::workspace::WorkspaceOptions::fromStartup(options);
    return rova::core::ProgramEntry(
        [&workspace] { return std::make_unique<rova::workspace::TFrmMain>(workspace); }, options)
        .run();
}
