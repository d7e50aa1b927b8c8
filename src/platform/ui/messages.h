#pragma once

#include "beep.h"

#include <QString>
#include <functional>

namespace rova::ui {

/// The kind of a message box; it decides the icon.
enum class MsgKind { Error, Warning, Information, Confirmation };

/// The button sets the system uses, the single Yes button included.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, Yes };

/// The button the user pressed.
enum class MsgResult { Ok, Cancel, Yes, No };

/// Everything a message box shows, as a test script sees it.
struct MessageRecord {
    MsgKind kind = MsgKind::Error;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    BeepTone beep = BeepTone::Default;
};

/// The one service through which every message box of the system is shown:
/// a beep first, then a modal box titled with the application's name and
/// Japanese button texts. Tests install a hook that answers instead.
class Messages {
public:
    using Hook = std::function<MsgResult(const MessageRecord&)>;

    /// Beeps, shows the box and returns the pressed button.
    static MsgResult show(
        MsgKind kind, const QString& text, MsgButtons buttons, BeepTone beep = BeepTone::Default);

    static void error(const QString& text, BeepTone beep = BeepTone::Default);
    static void warning(const QString& text, BeepTone beep = BeepTone::Default);
    static void information(const QString& text, BeepTone beep = BeepTone::Default);
    /// A question; Yes and No unless other buttons are asked for.
    static MsgResult confirm(const QString& text, MsgButtons buttons = MsgButtons::YesNo,
        BeepTone beep = BeepTone::Default);

    /// Answers every box through the hook instead of showing it (the beep
    /// still goes through Beep). An empty hook restores the real boxes.
    /// Returns the hook that was installed before.
    static Hook setHook(Hook hook);

    /// The result of closing the box without a choice (Esc or the title
    /// bar's close button): Cancel, else No, else the only button.
    static MsgResult escapeResult(MsgButtons buttons);
    /// Whether the button set holds the result.
    static bool offers(MsgButtons buttons, MsgResult result);
};

} // namespace rova::ui
