/*
 * Sends each beep to the installed hook if there is one, else to the desktop bell.
 */
#include "beep.h"

#include <QApplication>

namespace rova::ui {

namespace {
Beep::Hook& installedHook()
{
    // One hook for the whole program, empty until setHook fills it.
    static Beep::Hook hook;
    return hook;
}
} // namespace

void Beep::sound(BeepTone tone)
{
    if (tone == BeepTone::None)
        return;
    if (installedHook())
        installedHook()(tone);
    else
        QApplication::beep();
}

Beep::Hook Beep::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::ui
