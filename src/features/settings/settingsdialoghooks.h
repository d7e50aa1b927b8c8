#pragma once

#include <functional>

namespace rova::settings {

/// The steps of the settings dialog's OK that belong to the main window and
/// its guide windows; hooks left empty do nothing.
struct SettingsDialogHooks {
    /// Applies the posted settings to the open estimate windows and the guides.
    std::function<void()> applyToOpenWindows;
    /// Refreshes the labour-factor slot in the main window's status bar.
    std::function<void()> showLabourFactorStatus;
    /// Closes the code guide's query before the masters alias moves.
    std::function<void()> closeGuideQuery;
    /// Opens the code guide's query again on the masters alias.
    std::function<void()> openGuideQuery;
};

} // namespace rova::settings
