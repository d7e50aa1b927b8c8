#include "core/programentry.h"

#include <QApplication>
#include <QMainWindow>

namespace {

/// The main window until the estimate workspace provides its own.
std::unique_ptr<QWidget> createMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("FrmMain"));
    window->setWindowTitle(QString::fromUtf8(rova::core::ProgramEntry::applicationTitle));
    window->resize(1024, 720);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rova6"));
    return rova::core::ProgramEntry(createMainWindow).run();
}
