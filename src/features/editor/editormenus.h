#pragma once

#include "features/editor/editorhost.h"
#include "platform/ui/mergeablemenus.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace rova::editor {

/// The menus an editor window merges into the frame's menu bar: ﾌｧｲﾙ (MnFile: new, open,
/// save, save as, exit), 編集 (MnEdit: 表形式で入力 MnDEdit, ｵｰﾄﾏｽﾀ MnAuto) and 見積書
/// (MnMitumori with the detail patterns MnMeiPat: 標準 MnPat0 and the user patterns MnPat1 to
/// MnPat5). The file commands are the frame's; the rest keep their state here.
class EditorMenus : public QObject {
    Q_OBJECT
public:
    /// Menus owned by `window`; `runFileCommand` runs a file command.
    EditorMenus(QWidget& window, std::function<void(EditorHost::FileCommand)> runFileCommand);

    QList<ui::GroupedMenu> groupedMenus() const { return menus_; }

    /// 表形式で入力 is checked.
    bool tableInput() const;
    void setTableInput(bool on);
    /// ｵｰﾄﾏｽﾀ is checked.
    void setAutoMaster(bool on);
    /// The user pattern checked (1 to 5); 0 for 標準 or none.
    int checkedPattern() const;
    /// Checks pattern `n` (0 標準, 1 to 5 the user patterns).
    void checkPattern(int n);
    /// User pattern `n` (1 to 5) is named `name` in its item.
    void namePattern(int n, const QString& name);
    /// The patterns can be chosen (not for an invoice).
    void setPatternsEnabled(bool enabled);

private:
    QAction* tableInput_ = nullptr; ///< MnDEdit
    QAction* autoMaster_ = nullptr; ///< MnAuto
    QMenu* patternMenu_ = nullptr; ///< MnMeiPat
    std::array<QAction*, 6> patterns_{}; ///< MnPat0 to MnPat5
    QList<ui::GroupedMenu> menus_;
};

} // namespace rova::editor
