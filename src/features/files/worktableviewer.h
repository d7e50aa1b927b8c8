#pragma once

#include "platform/db/table.h"

#include <QDialog>

class QStandardItemModel;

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

protected:
    void done(int result) override;

private:
    /// Opens `tableName` and fills the grid with its rows.
    void open(const QString& tableName);
    void showRows();

    db::Table table_;
    QStandardItemModel* rows_;
};

} // namespace rova::files
