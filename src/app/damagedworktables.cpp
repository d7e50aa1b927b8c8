/*
 * Finds which of the named work tables are damaged, then makes them again empty from the schema,
 * and builds the warning that names the remade tables and each lost estimate with its file and
 * backup copy. The constructor fills damaged_. message reads lost_ and backupFolder_, which only
 * remake sets, so remake comes first.
 */
#include "app/damagedworktables.h"

#include "model/schema/schema.h"
#include "platform/db/tablefilecheck.h"
#include "platform/db/tablefiles.h"

#include <QDir>

namespace rova::app {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// One lost estimate: its file (or its 工事名 when it was never saved) and its backup copy.
QString estimateLines(const documents::LostEstimate& estimate, const QString& backupFolder)
{
    QString name
        = estimate.file.isEmpty() ? QStringLiteral("保存していない見積書") : native(estimate.file);
    if (estimate.file.isEmpty() && !estimate.title.isEmpty())
        name += QStringLiteral(" (工事名: %1)").arg(estimate.title);
    QString backup;
    // A recorded backup file is named first. An unsaved estimate without one points to the newest
    // copies in the backup folder. A saved file without one is told it has none.
    if (!estimate.backup.isEmpty())
        backup = native(estimate.backup);
    else if (estimate.file.isEmpty())
        backup = QStringLiteral("ﾌｫﾙﾀﾞ '%1' の新しいもの").arg(native(backupFolder));
    else
        backup = QStringLiteral("ありません");
    return QStringLiteral("・%1\r\n　自動ﾊﾞｯｸｱｯﾌﾟ: %2").arg(name, backup);
}

} // namespace

DamagedWorkTables::DamagedWorkTables(const QString& workFolder, const QStringList& tableNames)
    : folder_(workFolder)
{
    for (const QString& name : tableNames)
        if (db::tablefiles::isDamaged(folder_, name))
            damaged_ << name;
}

void DamagedWorkTables::remake(const QString& backupFolder)
{
    // With nothing damaged, no header is read and lost_ and backupFolder_ stay as they were.
    if (!any())
        return;
    backupFolder_ = backupFolder;
    // This is read before any table is made again, because a remade table is empty and what it
    // held could no longer be read.
    lost_ = documents::LostEstimates::read(folder_, backupFolder);
    for (const QString& name : damaged_)
        db::tablefiles::create(folder_, model::schema::tableDef(name));
}

QString DamagedWorkTables::message() const
{
    QStringList paths;
    for (const QString& name : damaged_)
        paths << native(QDir(folder_).filePath(name));
    return QStringLiteral("次の作業用のテーブルが壊れていたため、作り直しました。\r\n")
        + paths.join(QStringLiteral("\r\n")) + lostEstimatesText();
}

// Nothing was lost where the header could be read and held no estimate.
QString DamagedWorkTables::lostEstimatesText() const
{
    if (lost_.whole() && lost_.estimates().empty())
        return {};
    QString text
        = QStringLiteral("\r\n\r\n前回のﾛｳﾞｧ6が開いていた見積書の、保存していない変更は"
                         "失われました。\r\n見積ﾌｧｲﾙか、その自動ﾊﾞｯｸｱｯﾌﾟを開き直してください。");
    for (const documents::LostEstimate& estimate : lost_.estimates())
        text += QStringLiteral("\r\n") + estimateLines(estimate, backupFolder_);
    // When the header could not be read whole, the user is pointed to the backup folder. The
    // wording depends on whether any estimate was found at all.
    if (!lost_.whole())
        text += (lost_.estimates().empty()
                        ? QStringLiteral("\r\n開いていた見積書は、")
                        : QStringLiteral("\r\nほかにも開いていた見積書があったかは、"))
            + QStringLiteral(
                "壊れたテーブルから読み取れません。自動ﾊﾞｯｸｱｯﾌﾟはﾌｫﾙﾀﾞ '%1' にあります。")
                  .arg(native(backupFolder_));
    return text;
}

} // namespace rova::app
