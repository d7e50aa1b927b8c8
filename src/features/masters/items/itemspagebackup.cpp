// The items backup of the items page ("品名ﾊﾞｯｸｱｯﾌﾟ").

#include "features/masters/items/itemspage.h"

#include "documents/datamodule.h"
#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/items/itemsmanagertables.h"
#include "model/settingsfolders.h"
#include "platform/os/inifile.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QDir>

#include <stdexcept>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

/// The backup folder HbkDir; the program's own folder when none is set.
QString itemsBackupFolder(const documents::DataModule& dataModule)
{
    return model::SettingsFolders::read(os::IniFile(dataModule.Options().iniFile)).itemsBackup;
}

} // namespace

// The items master's files (never files by pattern) go into a new dated folder inside the
// backup folder; the item tables are closed meanwhile and opened again in any case.
void ItemsPage::BtBackUpClick()
{
    documents::DataModule& dataModule = context_.tables.dataModule();
    if (!ItemsMasterFiles::holdsItemsMaster(dataModule.ItemsMasterFolder())) {
        ui::Messages::error(
            u"\r\n品名ﾏｽﾀが見つかりません。品名管理ﾌｧｲﾙを正しく設定してください。"_s);
        return;
    }
    const QString backups = itemsBackupFolder(dataModule);
    if (backups.isEmpty() || !QDir(backups).exists()) {
        ui::Messages::warning(
            u"退避先フォルダが見つかりません。初期設定の品名退避フォルダを確認してください。"_s);
        return;
    }
    if (ui::Messages::show(ui::MsgKind::Information,
            u"品名、分類、セット品番ファイルを退避フォルダにコピーします。"_s,
            ui::MsgButtons::OkCancel)
        != ui::MsgResult::Ok)
        return;
    const QString target
        = QDir(backups).filePath(ItemsMasterFiles::backupFolderName(QDateTime::currentDateTime()));
    withItemsClosed([&] {
        const ui::BusyCursor busy;
        if (!QDir().mkpath(target))
            throw std::runtime_error((u"ﾌｫﾙﾀﾞを作成できません\n"_s + target).toStdString());
        ItemsMasterFiles::copy(dataModule.ItemsMasterFolder(), target);
    });
    ui::Messages::information(u"コピー終了\r\n"_s + target);
}

} // namespace rova::masters
