/*
 * Shows one work table read-only in a grid. showTable builds the dialog on the stack, opens the
 * table by name and runs it modally. open copies the field names into the headers and each row's
 * display text into a QStandardItemModel. done closes the table when the window closes. The rows
 * are copied once, so the grid does not follow later changes to the table.
 */
#include "features/files/worktableviewer.h"

#include "controls/formbuilder.h"
#include "model/schema/tablenames.h"
#include "platform/ui/celltext.h"
#include "platform/ui/modalrunner.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rova::files {

WorkTableViewer::WorkTableViewer(db::Session& session, QWidget* owner)
    : QDialog(owner)
    , table_(session)
{
    const controls::FormBuilder form(this, "FrDbMei", QString());
    auto* grid = form.make<QTableView>("DBGrid1");
    rows_ = new QStandardItemModel(this);
    resize(870, 484);
    setSizeGripEnabled(true);
    // The database name is the work alias, so the name given to open is looked up among the work
    // tables.
    table_.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    grid->setModel(rows_);
    grid->setItemDelegate(new ui::CellTextDelegate(grid));
    // Editing is off; edits would reach only the copied model and never the table.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

WorkTableViewer::~WorkTableViewer() = default;

void WorkTableViewer::showTable(db::Session& session, const QString& tableName, QWidget* owner)
{
    // The viewer lives until ModalRunner::run returns, and done closes the table before that.
    WorkTableViewer viewer(session, owner);
    viewer.open(tableName);
    ui::ModalRunner::run(viewer);
}

void WorkTableViewer::open(const QString& tableName)
{
    setWindowTitle(tableName);
    table_.setTableName(tableName);
    table_.open();
    showRows();
}

void WorkTableViewer::showRows()
{
    // clear drops headers and rows alike, so each fill starts from an empty model.
    rows_->clear();
    rows_->setColumnCount(table_.fieldCount());
    for (int column = 0; column < table_.fieldCount(); ++column)
        rows_->setHeaderData(column, Qt::Horizontal, table_.field(column).fieldName());
    for (table_.first(); !table_.eof(); table_.next()) {
        QList<QStandardItem*> row;
        for (int column = 0; column < table_.fieldCount(); ++column)
            row << new QStandardItem(table_.field(column).displayText());
        rows_->appendRow(row);
    }
}

void WorkTableViewer::done(int result)
{
    // The table is closed before the base class finishes the dialog, whichever way the window was
    // closed.
    table_.close();
    QDialog::done(result);
}

} // namespace rova::files
