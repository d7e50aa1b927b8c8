/*
 * Builds the report test fixture: a data module started in the installation folder, then one
 * estimate row with its top-level work item appended. It also offers helpers to append rows to any
 * table and to write encoded layout files into the folder.
 */
#include "reportestimatefixture.h"

#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "formats/reportlayoutencoder.h"
#include "model/schema/fieldnames.h"
#include "model/tablerows.h"

#include <QFile>

namespace rova::reports::test {

ReportEstimateTest::ReportEstimateTest()
    : module(documents::StartupOptions::inFolder(folder.path()))
{
    // Startup must return tagContinue; otherwise the tables filled below may not be ready.
    EXPECT_EQ(app::StartDataModule(module), app::tagContinue);
    append(module.TblKen(), {{fld::fMisNo, kReportEstimateKey}, {fld::fZSyori, QStringLiteral("1")}});
    addWorkItem(0);
}

void ReportEstimateTest::append(db::Table& table, const QVariantMap& row)
{
    // Whether the table was open on entry is recorded before open() changes it.
    const bool open = table.active();
    table.open();
    model::appendRow(table, row);
    // Only a table that was closed on entry is closed again, so a caller's open table stays open.
    if (!open)
        table.close();
}

void ReportEstimateTest::addWorkItem(int kouNo, int parent, int layout)
{
    append(module.TblKbn(),
        {{fld::fMisNo, kReportEstimateKey}, {fld::fKouNo, kouNo}, {fld::fOKouNo, parent},
            {fld::fFLG, 1}, {fld::fPrtFlg, 0}, {fld::fPNo, 0}, {fld::fLayout, layout}});
}

QString ReportEstimateTest::writeLayout(const formats::ReportLayout& layout, const QString& name)
{
    const QString path = folder.file(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when `file` goes out of scope, before the caller uses the returned path.
    file.write(formats::encodeReportLayout(layout));
    return path;
}

} // namespace rova::reports::test
