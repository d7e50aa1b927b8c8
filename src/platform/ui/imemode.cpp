/*
 * Applies an input-method mode to one widget by switching WA_InputMethodEnabled and adding or
 * clearing the Latin-only and no-prediction hints, keeping every other hint the widget has;
 * DontCare changes nothing.
 */
#include "imemode.h"

#include <QWidget>

namespace rova::ui {

void setImeMode(QWidget& widget, ImeMode mode)
{
    const Qt::InputMethodHints restrictions = Qt::ImhLatinOnly | Qt::ImhNoPredictiveText;
    switch (mode) {
    case ImeMode::DontCare:
        return;
    case ImeMode::Hiragana:
        widget.setAttribute(Qt::WA_InputMethodEnabled, true);
        widget.setInputMethodHints(widget.inputMethodHints() & ~restrictions);
        return;
    case ImeMode::Closed:
        widget.setAttribute(Qt::WA_InputMethodEnabled, false);
        widget.setInputMethodHints(widget.inputMethodHints() | restrictions);
        return;
    }
}

} // namespace rova::ui
