#pragma once

class QDialog;

namespace rova::ui {

/// Lets the buttons of `dialog`, a dialog without a text box, take their mnemonic letter
/// without Alt, as a message box's buttons do: the letter presses the button.
void takeBareMnemonics(QDialog& dialog);

} // namespace rova::ui
