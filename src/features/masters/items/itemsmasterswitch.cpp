/*
 * Moves the items master in use to another folder. switchTo finds the master's row in the list,
 * checks that the items and classification files exist in its folder, re-points through
 * SwitchItemsMasterPath and only then writes the number into the settings record.
 * SwitchItemsMasterPath is also called on its own when the folder of the master in use was edited.
 * It closes the manager's item tables and the data module's tables of the items session, moves the
 * alias, updates the stored field rules and reopens the item tables.
 */
#include "features/masters/items/itemsmasterswitch.h"

#include "documents/datamodule.h"
#include "features/masters/items/itemsmanagertables.h"
#include "model/schema/fieldnames.h"
#include "model/schema/storedfieldrules.h"
#include "model/schema/tablenames.h"
#include "platform/os/folderfiles.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Session whose tables the data module closes before the alias moves.
constexpr int kItemsMasterSession = 2;

} // namespace

ItemsMasterSwitch::ItemsMasterSwitch(ItemsManagerTables& tables)
    : tables_(tables)
{
}

bool ItemsMasterSwitch::switchTo(int number)
{
    const ui::BusyCursor busy;
    // The item tables close before any check, so after a false return they stay closed and the
    // caller must reopen them or refill its selectors.
    tables_.closeItemTables();
    db::Table& list = tables_.TblHik();
    if (!list.active() || !list.locate(QString::fromLatin1(fld::fCD), {number}))
        return false;
    const QString folder = os::withTrailingDelimiter(list.field(fld::fPath).asString());
    // A row without a folder switches nothing and reports nothing; a folder without the files is
    // reported by tablesPresent.
    if (folder.isEmpty() || !tablesPresent(folder))
        return false;
    if (!SwitchItemsMasterPath(QString::fromLatin1(model::schema::kItemsAlias), folder))
        return false;
    // The number is remembered only after the tables have opened on the new folder.
    rememberInSettings(number);
    return true;
}

bool ItemsMasterSwitch::tablesPresent(const QString& folder) const
{
    const auto check = [&](const char* table, const QString& message) {
        if (os::FolderFiles::exists(folder, QString::fromLatin1(table)))
            return true;
        ui::Messages::warning(message + folder + QString::fromLatin1(table) + u"'"_s);
        return false;
    };
    // The items file is checked first; when it is missing, that is reported and the
    // classifications file is not checked.
    return check(model::schema::kItemsTable, u"品名ﾏｽﾀが見つかりません。'"_s)
        && check(model::schema::kClassificationsTable, u"品名分類ﾌｧｲﾙが見つかりません。'"_s);
}

bool ItemsMasterSwitch::SwitchItemsMasterPath(const QString& alias, const QString& folder)
{
    documents::DataModule& dbm = tables_.dataModule();
    tables_.closeItemTables();
    dbm.CloseSessionTables(kItemsMasterSession);
    // A guide listing items follows the master: closed before, opened on the new one.
    db::DataSet* guide = dbm.DsrGid().dataSet();
    // Only a guide that is open on the items session is closed and reopened; a guide on another
    // session is left alone.
    const bool guideFollows
        = guide && guide->session() == &dbm.itemsSession() && guide->active();
    if (guideFollows)
        guide->close();
    // The alias and the data module's folder change together, before any table opens there.
    dbm.itemsSession().setAlias(alias, folder);
    dbm.setItemsMasterFolder(folder);
    // The master's tables are closed here: they take the schema's rules before they open.
    model::schema::updateStoredFieldRules(folder, model::schema::TableFolder::ItemsMaster);
    const bool opened = tables_.openItemTables();
    // The guide stays closed when the item tables failed to open.
    if (guideFollows && opened)
        guide->open();
    if (opened)
        return true;
    ui::Messages::error(u"\r\n品名ﾏｽﾀが見つかりません。品名管理ﾌｧｲﾙを正しく設定してください。"_s);
    return false;
}

void ItemsMasterSwitch::rememberInSettings(int number)
{
    db::Table& settings = tables_.dataModule().TblDrv();
    // The settings table is left as it was found: opened just for this write and closed again.
    const bool wasOpen = settings.active();
    if (!wasOpen)
        settings.open();
    // The number goes into the first settings record.
    settings.first();
    settings.edit();
    settings.field(fld::fHikCD).setAsInteger(number);
    settings.post();
    if (!wasOpen)
        settings.close();
}

} // namespace rova::masters
