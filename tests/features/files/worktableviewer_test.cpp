/*
 * Creates work tables in a temporary folder aliased for a session and appends two header rows. It
 * then shows the viewer on Q8KENMEI.DB, with a scripted handler that inspects the dialog's grid.
 * The test checks the row count, the first row's name field, the first column's header and the
 * title. It also checks that no session table stays open afterwards.
 */
#include "features/files/worktableviewer.h"

#include "documents/worktablecreator.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/session.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QTableView>

using namespace rova;
using namespace Qt::StringLiterals;
namespace schema = rova::model::schema;

namespace {

TEST(WorkTableViewerTest, ShowsEveryRowOfTheTable)
{
    test::TempDir temp;
    const QString work = temp.path() + u'/';
    db::Session session{u"Session0"_s};
    session.setAlias(u"RUDUZOD6"_s, work);
    documents::WorkTableCreator(session).CreateWorkTables();
    model::appendRows(work, schema::kHeaderTable,
        {{{fld::fMisNo, u"FrmMis"_s}, {fld::fKMei, u"倉庫新築工事"_s}},
            {{fld::fMisNo, u"FrmMis_1"_s}}});
    test::UiScript ui;
    int rows = -1;
    QString name;
    ui.dialogs().on(u"FrDbMei"_s, [&](QDialog& dialog) {
        const QAbstractItemModel* model = dialog.findChild<QTableView*>(u"DBGrid1"_s)->model();
        rows = model->rowCount();
        // The column is looked up in the table's definition, so the check holds whatever position
        // fld::fKMei has.
        const int column
            = schema::tableDef(QString::fromLatin1(schema::kHeaderTable)).fieldIndex(fld::fKMei);
        name = model->index(0, column).data().toString();
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), fld::fMisNo);
        EXPECT_EQ(dialog.windowTitle(), u"Q8KENMEI.DB"_s);
        test::screenshotIfAsked(dialog, u"FrDbMei"_s);
        return int(QDialog::Accepted);
    });

    files::WorkTableViewer::showTable(session, u"Q8KENMEI.DB"_s, nullptr);

    EXPECT_EQ(rows, 2);
    EXPECT_EQ(name, u"倉庫新築工事"_s);
    // The viewer must close every table it opened on the session once its dialog ends.
    EXPECT_EQ(session.openTableCount(), 0);
}

} // namespace
