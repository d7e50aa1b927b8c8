/*
 * Registers three maintenance commands on a command registry. Each is a lambda that captures a
 * copy of the MaintenanceHost and calls one routine in this file. The two repairs refuse while the
 * host reports an open estimate window, then need a Yes. The work-folder repair calls
 * CloseSessionTables(0), creates the work tables again and reopens TblDrv if it had been open. The
 * index repair calls CloseSessionTables(1), rebuilds each listed master's indexes, reports the
 * first failure and closes the program. The copy command closes TblHsy around a folder dialog and
 * two folder copies, then lists every file that failed.
 */
#include "shell/maintenancecommands.h"

#include "controls/browseforfolder.h"
#include "documents/datamodule.h"
#include "documents/worktablecreator.h"
#include "model/schema/datamoduletable.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablefiles.h"
#include "platform/os/shell.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>

namespace rova::shell {

namespace {

using ui::BeepTone;
using ui::Messages;

/// The repairs need every estimate window closed.
bool refusedWhileEstimateOpen(const MaintenanceHost& host)
{
    if (!host.estimateOpen())
        return false;
    Messages::warning(QStringLiteral("\r\n表示中の見積書があります。修復作業を行うには全ての見積書を閉じてください。"),
        BeepTone::Information);
    // Returning true makes the caller return before its confirmation, so a refused repair never
    // asks Yes/No.
    return true;
}

bool confirmed(const QString& question)
{
    // Only Yes counts; No or any other result leaves the command undone.
    return Messages::confirm(question, ui::MsgButtons::YesNo, BeepTone::Information)
        == ui::MsgResult::Yes;
}

// The settings table lives in the work folder too: it is open again afterwards.
void repairWorkFolder(const MaintenanceHost& host)
{
    if (refusedWhileEstimateOpen(host)
        || !confirmed(QStringLiteral("\r\n作業ﾌｫﾙﾀﾞを修復しますか？")))
        return;
    documents::DataModule& module = *host.dataModule();
    // TblDrv's state is read before CloseSessionTables so it can be reopened after the work tables
    // are created again; a TblDrv that was closed before stays closed.
    const bool settingsOpen = module.TblDrv().active();
    module.CloseSessionTables(0);
    documents::WorkTableCreator(module.workSession()).CreateWorkTables();
    if (settingsOpen)
        module.TblDrv().open();
    Messages::information(
        QStringLiteral("\r\n修復が終了しました。作業を続ける場合は一度ロヴァを終了してください。"),
        BeepTone::Information);
}

QString masterFileName(const QString& component)
{
    // A linear search of dataModuleTables(); an unknown component gives an empty file name, which
    // the caller passes on unchanged.
    for (const model::schema::DataModuleTable& table : model::schema::dataModuleTables()) {
        if (table.component == component)
            return table.fileName;
    }
    return {};
}

/// Rebuilds every master's indexes; the first failure's text, empty when all went well.
QString rebuildMasterIndexes(documents::DataModule& module)
{
    const QString folder = module.AliasPath(QString::fromLatin1(model::schema::kMastersAlias));
    for (const QString& component : masterIndexTables()) {
        const QString file = masterFileName(component);
        try {
            db::tablefiles::rebuildIndexes(folder, file);
        } catch (const db::DatabaseError& e) {
            return file + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    return {};
}

// The masters session is closed for the rebuild: the program ends either way.
void repairMasterIndexes(const MaintenanceHost& host)
{
    if (refusedWhileEstimateOpen(host)
        || !confirmed(QStringLiteral(
            "\r\nマスタファイルのインデックスを修復し、ロヴァを終了します。処理を行いますか？")))
        return;
    documents::DataModule& module = *host.dataModule();
    module.CloseSessionTables(1);
    // An empty text means every component in masterIndexTables() was rebuilt without a
    // DatabaseError.
    const QString failure = rebuildMasterIndexes(module);
    if (failure.isEmpty())
        Messages::information(
            QStringLiteral("\r\n修復処理終了。\r\nロヴァを終了します。"), BeepTone::Information);
    else
        Messages::error(QStringLiteral("\r\nﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙの修復に失敗しました。\r\n")
            + failure + QStringLiteral("\r\nロヴァを終了します。"));
    host.closeProgram();
}

QStringList inFolder(const QString& folder, std::initializer_list<const char*> patterns)
{
    QStringList sources;
    for (const char* pattern : patterns)
        sources << QDir(folder).filePath(QString::fromLatin1(pattern));
    return sources;
}

/// Copies the matches of `patterns` in `folder` into target + the folder's own name; the
/// failures, or a refusal when that is the folder itself.
os::FileResults copyFolderFiles(
    const QString& folder, std::initializer_list<const char*> patterns, const QString& target)
{
    // An empty folder copies nothing and reports no failures.
    if (folder.isEmpty())
        return {};
    // cleanPath drops a trailing slash so fileName() is the folder's last component, e.g.
    // "C:/data/masters/" into "E:/backup" gives "E:/backup/masters".
    const QString into = QDir(target).filePath(QFileInfo(QDir::cleanPath(folder)).fileName());
    // canonicalFilePath is empty for a path that does not exist, so a new target never matches; if
    // neither path exists, both are empty and the copy is refused.
    if (QFileInfo(into).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
        return {{folder, into, os::FileResult::Failed, QStringLiteral("コピー元と同じフォルダです")}};
    os::FileResults results = os::Shell::copy(inFolder(folder, patterns), into);
    // Only the failures are kept, so an empty list means every file copied.
    results.removeIf([](const os::FileResult& r) { return r.succeeded(); });
    return results;
}

void copyAllMasters(const MaintenanceHost& host)
{
    documents::DataModule& module = *host.dataModule();
    // TblHsy is reopened afterwards only if it was open before, also when the dialog is cancelled.
    const bool kindsOpen = module.TblHsy().active();
    module.TblHsy().close();
    QString target;
    os::FileResults failures;
    const bool chosen = controls::BrowseForFolder(
        host.owner, target, QStringLiteral("コピー先のフォルダを選択してください。"));
    if (chosen) {
        // Both folders' failures go into one list; the second copy runs even when the first had
        // failures.
        failures = copyFolderFiles(module.ItemsMasterFolder(), {"q*h*.*", "h*.*"}, target);
        failures += copyFolderFiles(
            module.AliasPath(QString::fromLatin1(model::schema::kMastersAlias)),
            {"*6*.*", "*7*.*", "*8*.*"}, target);
    }
    if (kindsOpen)
        module.TblHsy().open();
    if (!chosen)
        return;
    if (failures.isEmpty()) {
        Messages::information(QStringLiteral("ファイルのコピーが終了しました。"));
        return;
    }
    QString text = QStringLiteral("\r\nコピーできなかったファイルがあります。");
    // One line per failure, giving its source path and error text.
    for (const os::FileResult& failure : failures)
        text += QStringLiteral("\r\n") + failure.source + QStringLiteral(": ") + failure.error;
    Messages::error(text);
}

} // namespace

const QStringList& masterIndexTables()
{
    // Built once on the first call and kept for the program's life; the index repair walks it in
    // this order.
    static const QStringList tables{"TblBco", "TblFuk", "TblHat", "TblJMe", "TblKis",
        "TblKom", "TblPrh", "TblSya", "TblTan", "TblTis", "TblTnt", "TblHsy", "TblGrp", "TblMbc"};
    return tables;
}

void RegisterMaintenanceCommands(controls::CommandRegistry& registry, MaintenanceHost host)
{
    // Each lambda holds its own copy of host, so its std::function members stay valid after the
    // caller's host is gone.
    registry.addCommand({.id = "S1",
        .caption = "作業ﾌｫﾙﾀﾞ修復(&S)",
        .action = [host] { repairWorkFolder(host); }});
    registry.addCommand({.id = "MnMIndex1",
        .caption = "ﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙ修復(&I)",
        .action = [host] { repairMasterIndexes(host); }});
    registry.addCommand({.id = "C1",
        .caption = "全ﾏｽﾀﾌｧｲﾙのｺﾋﾟｰ(&C)",
        .action = [host] { copyAllMasters(host); }});
}

} // namespace rova::shell
