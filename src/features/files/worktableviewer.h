#pragma once

#include "platform/db/table.h"

#include <QDialog>

class QStandardItemModel;
class QTableView;

namespace rova::db {
class Session;
}

namespace rova::files {

/// A plain viewer of one work table (header, work items, lines, header copy or grid
/// layouts) for looking into the work folder: every row and field in a grid.
class WorkTableViewer : public QDialog {
    Q_OBJECT
public:
    /// The viewer reads through the work alias of `session`.
    explicit WorkTableViewer(db::Session& session, QWidget* owner = nullptr);
    ~WorkTableViewer() override;

    /// Opens the work table `tableName` and shows it modally; the table is closed again
    /// when the window closes.
    static void showTable(db::Session& session, const QString& tableName, QWidget* owner);

    db::Table Table1;
    QTableView* DBGrid1;

    /// Fills the grid from the open table.
    void FormShow();

protected:
    void done(int result) override;

private:
    QStandardItemModel* DataSource1;
};

} // namespace rova::files
