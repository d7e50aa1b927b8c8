#pragma once

#include <QFlags>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace rova::db {
class DataSet;
class DataSource;
class Table;
} // namespace rova::db

namespace rova::ui {

/// The buttons of a DbNavigator.
enum class NavButton {
    First = 0x001,
    Prior = 0x002,
    Next = 0x004,
    Last = 0x008,
    Insert = 0x010,
    Delete = 0x020,
    Edit = 0x040,
    Post = 0x080,
    Cancel = 0x100,
    Refresh = 0x200,
};
Q_DECLARE_FLAGS(NavButtons, NavButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(NavButtons)

class DbNavigator;

/// The events of a navigator.
struct DbNavigatorEvents {
    /// Runs before a button's action; throwing the silent abort skips the action.
    std::function<void(DbNavigator&, NavButton)> beforeAction;
    /// Runs after a button's action.
    std::function<void(DbNavigator&, NavButton)> onClick;
};

/// A row of buttons that move and edit a data source's data set: first, prior, next, last,
/// insert, delete (after the question "レコードを削除してもよいですか？" unless
/// `confirmDelete` is off), edit, post, cancel and refresh. Buttons are enabled as the data
/// set's position and state allow; each is named "nb" + its name ("nbFirst", "nbDelete").
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    /// Which buttons show; all by default.
    void setVisibleButtons(NavButtons buttons);
    NavButtons visibleButtons() const { return visible_; }
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    bool confirmDelete() const { return confirmDelete_; }

    QToolButton* button(NavButton which) const;
    /// Runs a button's action as a click does (guarded: errors are shown).
    void press(NavButton which);

    /// The navigator's events; assign handlers through this.
    DbNavigatorEvents& events() { return events_; }

private:
    void run(NavButton which);
    void updateButtons();
    db::DataSet* dataSet() const;
    db::Table* table() const;

    DbNavigatorEvents events_;
    QPointer<db::DataSource> source_;
    NavButtons visible_;
    bool confirmDelete_ = true;
};

} // namespace rova::ui
