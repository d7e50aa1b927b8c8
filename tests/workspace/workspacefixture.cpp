#include "workspacefixture.h"

#include "core/inikeys.h"
#include "core/schema/tablenames.h"
#include "estimate_files/sampleestimate.h"
#include "estimate_files/v6encoder.h"
#include "platform/db/table.h"
#include "platform/os/inifile.h"
#include "support/uiscript.h"
#include "workspace/editorwiring.h"
#include "workspace/estimaterows.h"

#include <QDir>
#include <QFile>

namespace rova::workspace::test {

WorkspaceTest::WorkspaceTest()
    : startup(core::StartupOptions::inFolder(temp.path()))
{
    rova::test::UiScript ui;
    dbm = std::make_unique<core::TFrmDbm>(startup);
    EXPECT_EQ(dbm->Tag, 0);
}

WorkspaceTest::~WorkspaceTest() = default;

WorkspaceOptions WorkspaceTest::options(const QStringList& arguments) const
{
    WorkspaceOptions result;
    result.iniFile = startup.iniFile;
    result.registryFile = startup.registryFile;
    result.writableFolder = temp.file(QStringLiteral("user"));
    QDir().mkpath(result.writableFolder);
    result.arguments = arguments;
    return result;
}

std::unique_ptr<TFrmMain> WorkspaceTest::showMain(const QStringList& arguments)
{
    auto main = std::make_unique<TFrmMain>(options(arguments));
    main->show();
    return main;
}

QString WorkspaceTest::estimatesFolder() const
{
    return os::IniFile(startup.iniFile)
        .readFolder(QString::fromLatin1(core::inikeys::kPathSection),
            QString::fromLatin1(core::inikeys::kEstimatesFolder));
}

QString WorkspaceTest::writeEstimate(const QString& name) const
{
    return writeEstimate(name, estimate_files::sampleEstimate({6, 2, 0, 1, 40, 4, 0}));
}

QString WorkspaceTest::writeEstimate(
    const QString& name, const estimate_files::EstimateContent& content) const
{
    const QString path = QDir(estimatesFolder()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(estimate_files::V6Encoder().encode(content));
    return path;
}

QString WorkspaceTest::headerValue(const QString& key, const char* field) const
{
    db::Table header(dbm->Session0);
    OpenWorkTable(header, core::schema::kHeaderTable);
    if (!header.findKey({key}))
        return QStringLiteral("<none>");
    return header.field(QString::fromLatin1(field)).asString();
}

int WorkspaceTest::rowCount(const char* tableName, const QString& key) const
{
    db::Table table(dbm->Session0);
    OpenWorkTable(table, tableName);
    table.setRange({key}, {key});
    return table.recordCount();
}

void editHeader(TFrmMis& window, const char* field, const QString& value)
{
    window.TblKen.edit();
    window.TblKen.field(QString::fromLatin1(field)).setAsString(value);
    window.TblKen.post();
}

void WorkspaceTest::addClassification(int code)
{
    db::Table& classifications = dbm->TblHme;
    const bool wasOpen = classifications.active();
    if (!wasOpen)
        classifications.open();
    classifications.append();
    classifications.field("fCD").setAsInteger(code);
    classifications.field("fHinsyu").setAsInteger(350);
    classifications.post();
    if (!wasOpen)
        classifications.close();
}

estimate_files::Row testLine(
    int kouNo, int gyoNo, int code, const char* quantity, const char* price, int kind)
{
    estimate_files::Row row = estimate_files::newLineRow();
    row.set(QStringLiteral("fKouNo"), qint64(kouNo));
    row.set(QStringLiteral("fGyoNo"), qint64(gyoNo));
    row.set(QStringLiteral("fHinCD"), QString::number(code));
    row.set(QStringLiteral("fSHin"), qint64(code));
    row.set(QStringLiteral("fGyoKu"), qint64(kind));
    row.set(QStringLiteral("fMei"), QStringLiteral("品名%1").arg(code));
    row.set(QStringLiteral("fMSu"), QString::fromLatin1(quantity));
    row.set(QStringLiteral("fGSu"), QString::fromLatin1(quantity));
    row.set(QStringLiteral("fMTan"), QString::fromLatin1(price));
    row.set(QStringLiteral("fMGen"), QStringLiteral("0"));
    row.set(QStringLiteral("fKin"), QStringLiteral("0"));
    return row;
}

estimate_files::Row testWorkItem(int kouNo)
{
    estimate_files::Row row = estimate_files::newWorkItemRow();
    row.set(QStringLiteral("fKouNo"), qint64(kouNo));
    row.set(QStringLiteral("fFLG"), qint64(1));
    row.set(QStringLiteral("fOKouNo"), qint64(0));
    row.set(QStringLiteral("fPrtFlg"), qint64(0));
    return row;
}

TFrmMis& openSettled(TFrmMain& main, const QString& path)
{
    main.OpenEstimateFile(path, 0);
    TFrmMis& window = *main.editorWindows().last();
    EXPECT_TRUE(window.editing().RecalcWorkItem(0, 1, 0));
    window.FillTreeAndShowTop();
    return window;
}

} // namespace rova::workspace::test
