#include "features/files/worktableviewer.h"

#include "model/schema/tablenames.h"
#include "platform/ui/modalrunner.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rova::files {

WorkTableViewer::WorkTableViewer(db::Session& session, QWidget* owner)
    : QDialog(owner)
    , Table1(session)
    , DBGrid1(new QTableView(this))
    , DataSource1(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FrDbMei"));
    resize(870, 484);
    setSizeGripEnabled(true);
    Table1.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DataSource1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
}

WorkTableViewer::~WorkTableViewer() = default;

void WorkTableViewer::showTable(db::Session& session, const QString& tableName, QWidget* owner)
{
    WorkTableViewer viewer(session, owner);
    viewer.setWindowTitle(tableName);
    viewer.Table1.setTableName(tableName);
    viewer.Table1.open();
    viewer.FormShow();
    ui::ModalRunner::run(viewer);
}

void WorkTableViewer::FormShow()
{
    DataSource1->clear();
    DataSource1->setColumnCount(Table1.fieldCount());
    for (int column = 0; column < Table1.fieldCount(); ++column)
        DataSource1->setHeaderData(column, Qt::Horizontal, Table1.field(column).fieldName());
    for (Table1.first(); !Table1.eof(); Table1.next()) {
        QList<QStandardItem*> row;
        for (int column = 0; column < Table1.fieldCount(); ++column)
            row << new QStandardItem(Table1.field(column).displayText());
        DataSource1->appendRow(row);
    }
}

void WorkTableViewer::done(int result)
{
    Table1.close();
    QDialog::done(result);
}

} // namespace rova::files
