/*
 * Reports the primary screen's logical dots per inch, or the value of a hook kept in a
 * function-local static.
 */
#include "platform/ui/screenresolution.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace rova::ui {

namespace {

ScreenResolution::Hook& installedHook()
{
    // Empty until setHook installs one.
    static ScreenResolution::Hook hook;
    return hook;
}

} // namespace

int ScreenResolution::pixelsPerInch()
{
    if (installedHook())
        return installedHook()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The logical value may be fractional, so 95.6 gives 96.
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}

ScreenResolution::Hook ScreenResolution::setHook(Hook hook)
{
    // Callers can restore the previous hook with the value returned.
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace rova::ui
