#pragma once

class QWidget;

namespace rova::ui {

/// What the input method should do in a field.
enum class ImeMode {
    DontCare, ///< leave the widget as it is
    Hiragana, ///< Japanese text expected: the input method stays on, unrestricted
    Closed, ///< codes and numbers: the input method is switched off
};

/// Sets a widget's input-method behaviour. Portable toolkits cannot switch
/// an input method into hiragana mode, so Hiragana only makes sure the input
/// method is enabled with no hint that would restrict it; Closed disables
/// the input method for the widget and hints Latin-only input to those
/// input methods that read hints.
void setImeMode(QWidget& widget, ImeMode mode);

} // namespace rova::ui
