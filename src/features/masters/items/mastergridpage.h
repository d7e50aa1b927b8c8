#pragma once

#include "platform/ui/gridcolumn.h"

#include <QString>
#include <QWidget>

#include <vector>

class QBoxLayout;

namespace rova::controls {
class RecordGrid;
}

namespace rova::db {
class DataSource;
}

namespace rova::ui {
class DbNavigator;
class StatusPanels;
} // namespace rova::ui

namespace rova::masters {

/// One editable column of a master page: the grid column, its guide in the status bar, and
/// whether the cell editor stays open in it.
struct PageColumn {
    ui::GridColumn column;
    QString guide;
    bool editorAlwaysShown = false;
};

/// A page of the items manager that maintains one table in a grid (`分類登録`, `品種登録`,
/// `品名ﾏｽﾀ管理`): the grid on the table's data source, the column guides in status panel 0,
/// and beside or below it read-only lists to pick from. The window's navigator works on the
/// page's table while the page is shown.
class MasterGridPage : public QWidget {
    Q_OBJECT
public:
    /// `pageName` and `gridName` are the design's component names.
    MasterGridPage(const char* pageName, const char* gridName, db::DataSource& source,
        std::vector<PageColumn> columns, ui::StatusPanels& status, QWidget* parent = nullptr);

    /// A read-only list of `source` with `columns`, right of the grid or below it.
    controls::RecordGrid* addList(const char* name, db::DataSource& source,
        std::vector<ui::GridColumn> columns, Qt::Orientation placement);
    /// A double click on `list` while the grid's current column shows `targetField` puts the
    /// grid's row into edit, writes the list row's `listField` there and returns the focus to
    /// the grid (the kind of a classification, the formula of a kind).
    void pickOnDoubleClick(
        controls::RecordGrid& list, const char* listField, const char* targetField);
    /// Widgets above the grid (labels, buttons).
    QBoxLayout& header() const { return *header_; }

    /// The page was chosen: the navigator works on its table (asking before a delete when
    /// `confirmDelete`), and the current column's guide shows.
    void prepare(ui::DbNavigator& navigator, bool confirmDelete);
    controls::RecordGrid& grid() const { return *grid_; }
    /// The grid's columns as the page defines them (before a kept layout replaced them).
    std::vector<ui::GridColumn> builtInColumns() const;

private:
    void showGuide();

    db::DataSource& source_;
    std::vector<PageColumn> columns_;
    ui::StatusPanels& status_;
    controls::RecordGrid* grid_;
    QBoxLayout* header_;
    QBoxLayout* body_;
    QBoxLayout* main_;
};

} // namespace rova::masters
