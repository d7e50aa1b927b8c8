#pragma once

#include "features/editor/grid/linecellcontext.h"
#include "features/editor/grid/linecelldisplay.h"
#include "features/editor/grid/linecellinput.h"
#include "features/editor/grid/linecodeinput.h"

#include <functional>

namespace rova::editor {

/// The display and input handlers of every cell of the detail line, installed together on the
/// editor window's line table: how each field is shown, what a typed text becomes, and the
/// refusals that send the cursor back to the cell.
class LineCells {
public:
    /// `lines`, `header`, `workItems`: the window's cursors; `state`: the grid's editing
    /// state; `masters`: the data module's masters; `mirrors`: the program's settings mirrors.
    LineCells(db::Table& lines, db::Table& header, db::Table& workItems, LinePostingState& state,
        LineCellMasters masters, const model::SettingsMirrors& mirrors, LineCellHooks hooks);

    /// Takes its handlers off the line table's fields again.
    ~LineCells();
    LineCells(const LineCells&) = delete;
    LineCells& operator=(const LineCells&) = delete;

    /// Installs the OnGetText and OnSetText handlers on the line table's fields, and the
    /// typing limits of the cells whose text is not stored as typed.
    void attach();

    LineCellContext& context() { return context_; }
    LineCellInput& input() { return input_; }
    LineCodeInput& code() { return code_; }
    const LineCellDisplay& display() const { return display_; }

private:
    using Handler = void (LineCellInput::*)(db::Field&, const QString&);
    void onSetText(const char* field, Handler handler);
    void onTextLimit(const char* field, std::function<int(const db::Field&)> limit);

    LineCellMasters masters_;
    LineCellContext context_;
    LineCellInput input_;
    LineCodeInput code_;
    LineCellDisplay display_;
};

} // namespace rova::editor
