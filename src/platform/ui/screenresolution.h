#pragma once

#include <functional>

namespace rova::ui {

/// The resolution the system's screen measures in, as the designer of a layout saw it.
class ScreenResolution {
public:
    using Hook = std::function<int()>;

    /// `Screen.PixelsPerInch`: the primary screen's logical dots per inch, rounded; 96 without
    /// a screen.
    static int pixelsPerInch();

    /// pixelsPerInch() answers the hook's value instead of the screen's; an empty hook
    /// restores the screen. Returns the hook installed before.
    static Hook setHook(Hook hook);
};

} // namespace rova::ui
