#pragma once

#include "features/editor/window/editrules.h"

#include <functional>
#include <optional>

class QWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class LineCommands;

/// The work of the 編集 menu's commands (Edit1: 元に戻す, 切り取り, ｺﾋﾟｰ, 貼り付け, 削除, すべて
/// 選択). Each goes to the focused text box of the window (its text), else, on the detail page,
/// to the grid: whole lines in line mode (LineCommands), the cell editor's text in table
/// input. 元に戻す swaps the estimate with its undo snapshot whenever one is ready.
class EditCommands {
public:
    /// What the commands ask of the window.
    struct Hooks {
        std::function<bool()> detailPageShown;
        /// 表形式で入力 is checked.
        std::function<bool()> tableInput;
    };

    EditCommands(QWidget& window, documents::EstimateDocument& document, controls::RecordGrid& grid,
        LineCommands& lines, Hooks hooks);

    /// What the commands' rules read about their target now.
    EditFacts facts() const;
    /// Runs `item` on its target (its rule has allowed it).
    void run(EditItem item);

private:
    /// The focused text box or memo outside the grid; null for none.
    QWidget* textTarget() const;
    EditTarget target() const;
    /// The clipboard holds text; read once after each change of the clipboard.
    bool clipboardHoldsText() const;
    void addTextFacts(EditFacts& facts, QWidget& text) const;
    void addGridFacts(EditFacts& facts) const;
    void runOnText(EditItem item, QWidget& text);
    void runOnLines(EditItem item);
    void runOnCell(EditItem item);

    QWidget& window_;
    documents::EstimateDocument& document_;
    controls::RecordGrid& grid_;
    LineCommands& lines_;
    Hooks hooks_;
    mutable std::optional<bool> clipboardText_;
};

} // namespace rova::editor
