#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class LineCommands;

/// The editor window's 編集(&E) menu (Edit1): 元に戻す, 切り取り, ｺﾋﾟｰ, 貼り付け, 削除 and
/// すべて選択. Each command goes to the focused text box of the window (its text), else, on the
/// detail page, to the grid: whole lines in line mode (LineCommands), the cell editor's text
/// in table input. 元に戻す swaps the estimate with its undo snapshot whenever one is ready.
/// Opening the menu enables the items that have something to work on (Edit1Click); a shortcut
/// of an item that would be disabled does nothing.
class EditMenu : public QObject {
    Q_OBJECT
public:
    enum class Item { Undo, Cut, Copy, Paste, Delete, SelectAll };

    /// What the menu asks of the window.
    struct Hooks {
        std::function<bool()> detailPageShown;
        /// 表形式で入力 is checked.
        std::function<bool()> tableInput;
    };

    EditMenu(QWidget& window, documents::EstimateDocument& document, controls::RecordGrid& grid,
        LineCommands& lines, Hooks hooks);

    QMenu* menu() const { return menu_; }
    /// Whether the item has something to work on now.
    bool enabled(Item item) const;
    /// Runs the item on its target; nothing when it is not enabled.
    void run(Item item);

private:
    void addItem(Item item, const char* name, const QString& caption, const QKeySequence& keys);
    void updateItems();
    /// The focused text box or memo outside the grid; null for none.
    QWidget* textTarget() const;
    bool textEnabled(Item item, QWidget& text) const;
    bool lineEnabled(Item item) const;
    bool cellEnabled(Item item) const;
    void runOnText(Item item, QWidget& text);
    void runOnLines(Item item);
    void runOnCell(Item item);

    QWidget& window_;
    documents::EstimateDocument& document_;
    controls::RecordGrid& grid_;
    LineCommands& lines_;
    Hooks hooks_;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 6> items_{};
};

} // namespace rova::editor
