#include "modalrunner.h"

#include <QDialog>

namespace rova::ui {

namespace {
ModalRunner::Hook& installedHook()
{
    static ModalRunner::Hook hook;
    return hook;
}
} // namespace

int ModalRunner::run(QDialog& dialog)
{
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
