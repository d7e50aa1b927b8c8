#include "modalrunner.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace rova::ui {

namespace {

/// Room of a title bar beside its text: the window's icon, its buttons and the margins.
constexpr int kTitleBarRoom = 120;

ModalRunner::Hook& installedHook()
{
    static ModalRunner::Hook hook;
    return hook;
}

/// The title as the title bar shows it: the desktop follows it with the program's name.
QString shownTitle(const QDialog& dialog)
{
    const QString program = QGuiApplication::applicationDisplayName();
    const QString title = dialog.windowTitle();
    if (program.isEmpty() || title.contains(program))
        return title;
    return title + QStringLiteral(" — ") + program;
}

/// A dialog laid out for its contents may be narrower than its title: it grows, a fixed-size
/// one too, until the title bar shows the whole title. A dialog whose contents need that much
/// keeps the minimum its layout gives it (a minimum set here would hold the window narrower
/// than its contents).
void widenToTitle(QDialog& dialog)
{
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int needed
        = QFontMetrics(titleFont).horizontalAdvance(shownTitle(dialog)) + kTitleBarRoom;
    if (dialog.minimumWidth() >= needed || dialog.minimumSizeHint().width() >= needed)
        return;
    const bool fixedWidth = dialog.minimumWidth() == dialog.maximumWidth();
    dialog.setMaximumWidth(fixedWidth ? needed : std::max(dialog.maximumWidth(), needed));
    dialog.setMinimumWidth(needed);
}

} // namespace

int ModalRunner::run(QDialog& dialog)
{
    widenToTitle(dialog);
    if (installedHook())
        return installedHook()(dialog);
    // Hiding a dialog ends its modal loop; a dialog that hides while it works (a print run,
    // the printer set-up) and shows itself again goes on being modal.
    int result = dialog.exec();
    while (dialog.isVisible())
        result = dialog.exec();
    return result;
}

ModalRunner::Hook ModalRunner::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::ui
