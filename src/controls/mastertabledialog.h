#pragma once

#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/ui/imemode.h"
#include "platform/ui/modalrunner.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace rova::ui {
class DbNavigator;
class StatusPanels;
} // namespace rova::ui

namespace rova::controls {

class RecordGrid;

/// One column of a master dialog's grid: the field, its width in pixels, the input hint the
/// status bar shows while the column is entered (empty: the hint stays as it was) and the
/// input method of its cell editor. The hint belongs to the field, wherever its column stands.
struct MasterColumn {
    const char* field;
    int width;
    QString hint;
    ui::ImeMode ime = ui::ImeMode::DontCare;
    /// The texts the cell offers in a drop-down list; none when empty.
    QStringList pickList = {};
};

/// What the master dialogs share (`TFrmPrh`, `TFrmJMei`, and the simple masters): a master
/// table of their own, opened on a session's alias, edited in place in the grid `DBGrd1`, the
/// navigator `DBNav1`, the status bar `StBar1` (panel 0 the input hint of the current column,
/// panel 1 "登録件数 n 件", shown again after every post and delete; a master may show the
/// count in a label above the grid instead) and the close button `Button1` (閉じる). Rows the
/// master needs may be refused for deletion with a warning.
///
/// Opened from the estimate editor, the dialog picks a row instead (pick mode): its caption
/// changes, the navigator, status bar (the dialog shrinks by its height) and 閉じる hide, the
/// pick buttons show, the grid selects whole rows and a double click acts as OK.
class MasterTableDialog : public QDialog {
    Q_OBJECT
public:
    /// Tells why the current row may not be deleted; empty when it may.
    using DeleteRefusal = std::function<std::optional<QString>(db::Table&)>;

    ~MasterTableDialog() override;

    /// Shows a master dialog of type `Dialog` over `masters` modally in maintenance mode.
    template <class Dialog> static void maintain(db::Session& masters, QWidget* owner)
    {
        Dialog dialog(masters, owner);
        ui::ModalRunner::run(dialog);
    }
    /// Shows a master dialog of type `Dialog` over `masters` modally in pick mode for `target`
    /// (its `pickFor`); true when it closed with OK.
    template <class Dialog, class Target>
    static bool pick(db::Session& masters, Target& target, QWidget* owner)
    {
        Dialog dialog(masters, owner);
        dialog.pickFor(target);
        return ui::ModalRunner::run(dialog) == QDialog::Accepted;
    }

    /// Switches to pick mode with `caption`.
    void setPickMode(const QString& caption);
    bool pickMode() const { return pickMode_; }

    db::Table& table() { return table_; }
    RecordGrid& grid() const { return *grid_; }
    /// The input hint (status panel 0) and the count text, wherever the count is shown.
    QString hint() const;
    QString countText() const;

protected:
    /// A dialog named `formName` with `title` over the table `tableName` of `alias` in
    /// `session`, showing `columns`; the table opens at once.
    MasterTableDialog(db::Session& session, const QString& alias, const QString& tableName,
        QAnyStringView formName, const QString& title, std::vector<MasterColumn> columns,
        QWidget* owner);

    /// A button shown only in pick mode, in the order added; `onClick` runs guarded.
    QPushButton* addPickButton(
        QAnyStringView name, const QString& text, std::function<void()> onClick);
    /// The pick mode's OK: what a double click on a row does.
    void setPickAction(std::function<void()> pick) { pick_ = std::move(pick); }
    void setDeleteRefusal(DeleteRefusal refusal) { refuseDelete_ = std::move(refusal); }

    /// Shows the count in a label `name` above the grid instead of status panel 1 (which then
    /// goes, leaving the status bar one panel).
    void showCountAboveGrid(QAnyStringView name);
    void setCloseCaption(const QString& caption);
    /// Moves the navigator and the buttons from above the grid into a panel `PaBottom` below
    /// it (a sizeable master whose grid fills the window).
    void placeButtonsBelowGrid();
    /// Writes `text` where the count is shown.
    void setCountText(const QString& text);
    /// Writes the count of the table ("登録件数 n 件"); runs after opening, posts and deletes.
    virtual void showCount();
    /// Shows the hint of the column the grid shows `field` in (nothing when it has none).
    void showHintOf(const db::Field* field);
    /// The row above the grid (right of the count label) and the row holding the grid, for
    /// widgets a master adds beside them.
    QBoxLayout& aboveGrid() const;
    QBoxLayout& gridRow() const;
    ui::DbNavigator& navigator() const { return *navigator_; }
    ui::StatusPanels& statusPanels() const { return *panels_; }
    db::DataSource& dataSource() { return source_; }

    void done(int result) override;

private:
    void buildLayout(QAnyStringView formName, const QString& title);
    void attachTable();
    void beforeDelete();

    db::Table table_;
    db::DataSource source_;
    std::vector<MasterColumn> columns_;
    QStatusBar* statusBar_ = nullptr;
    std::unique_ptr<ui::StatusPanels> panels_;
    ui::DbNavigator* navigator_ = nullptr;
    RecordGrid* grid_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QHBoxLayout* aboveGrid_ = nullptr;
    QHBoxLayout* gridRow_ = nullptr;
    std::vector<QPushButton*> pickButtons_;
    std::function<void()> pick_;
    DeleteRefusal refuseDelete_;
    bool pickMode_ = false;
};

} // namespace rova::controls
