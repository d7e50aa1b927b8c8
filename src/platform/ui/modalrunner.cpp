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
    return dialog.exec();
}

ModalRunner::Hook ModalRunner::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::ui
