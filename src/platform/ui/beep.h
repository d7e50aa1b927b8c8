#pragma once

#include <functional>

namespace rova::ui {

/// Which sound precedes a message or marks a refused keystroke. The old
/// system distinguished the information tone from the default one; on Linux
/// both sound the desktop's bell, but tests can tell them apart.
enum class BeepTone { None, Default, Information };

/// The one place that sounds the bell, so tests can count beeps instead of
/// hearing them.
class Beep {
public:
    using Hook = std::function<void(BeepTone)>;

    /// Sounds the bell (nothing for BeepTone::None).
    static void sound(BeepTone tone = BeepTone::Default);

    /// Routes every beep to the hook instead of the bell; an empty hook
    /// restores the bell. Returns the hook that was installed before.
    static Hook setHook(Hook hook);
};

} // namespace rova::ui
