#pragma once

#include <QString>
#include <QtGlobal>

namespace rova::ui {
class StatusPanels;
}

namespace rova::controls {

/// The state of the active estimate editor that decides the key help of the
/// detail-grid fields.
struct InputGuideState {
    bool cellEditActive = false; ///< the detail grid edits cells (CellEditActive)
    bool linesInBrowse = true; ///< no detail line is being edited (DsrMei in browse)
};

/// The prompt of an input-field code (0 to 65); empty for codes without one.
QString InputGuidePrompt(int code);
/// The key help of an input-field code in the given editor state.
QString InputGuideKeyHelp(int code, const InputGuideState& editor);

/// Writes the prompt of the focused field's code into panel 0 of the status
/// bar and its key help into panel 1.
void ShowInputGuide(ui::StatusPanels& statusBar, quint8 code, const InputGuideState& editor);

} // namespace rova::controls
