/*
 * Registers menu commands that open the items manager on a given page, and runs that manager
 * modally. Each command fetches the data module from the host when it runs, notes the items master
 * in use from the current settings, shows the manager, and then tells the host whether that
 * setting changed. ShowItemsManager sends pages that need an items master to the masters page when
 * the list of masters is empty. It closes TblHme after the window is destroyed.
 */
#include "features/masters/itemsmastercommands.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/masters/items/itemsmanagerwindow.h"
#include "platform/db/tableopenscope.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

bool itemsMasterListEmpty(documents::DataModule& dataModule)
{
    db::Table& list = dataModule.TblHik();
    const db::TableOpenScope open(list);
    return list.isEmpty();
}

int itemsMasterInUse()
{
    return documents::CurrentSettings().integer(fld::fHikCD);
}

bool needsItemsMaster(ItemsManagerPage page)
{
    // Only the items and classification pages depend on an items master; the masters and kinds
    // pages always open.
    return page == ItemsManagerPage::Items || page == ItemsManagerPage::Classifications;
}

} // namespace

void RegisterItemsMasterCommands(controls::CommandRegistry& registry, ItemsManagerHost host)
{
    const auto opener = [host](ItemsManagerPage page) {
        // The inner lambda captures host and page by value, so each registered action keeps its
        // own page.
        return [host, page] {
            documents::DataModule* dataModule = host.dataModule();
            // With no data module, the command does nothing and managerClosed is not called.
            if (!dataModule)
                return;
            // Comparing the setting before and after tells managerClosed whether another master
            // was chosen; for example, 3 before and 5 after gives true.
            const int inUse = itemsMasterInUse();
            ShowItemsManager(host.owner(), *dataModule, host.registryFile, page);
            if (host.managerClosed)
                host.managerClosed(itemsMasterInUse() != inUse);
        };
    };
    registry.addCommand({.id = "MnHin",
        .caption = "品名編集(&H)",
        .shortcut = Qt::CTRL | Qt::Key_H,
        .action = opener(ItemsManagerPage::Items)});
    registry.addCommand({.id = "MnHme",
        .caption = "分類登録(&B)",
        .action = opener(ItemsManagerPage::Classifications)});
    registry.addCommand({.id = "MnHik",
        .caption = "品名ﾏｽﾀ管理(&M)",
        .action = opener(ItemsManagerPage::ItemsMasters)});
    registry.addCommand(
        {.id = "MnHsy", .caption = "品種登録(&S)", .action = opener(ItemsManagerPage::ItemKinds)});
    // The ﾏｽﾀ menu's 品種 opens the same page.
    registry.addCommand(
        {.id = "MnHsy2", .caption = "品種(&S)", .action = opener(ItemsManagerPage::ItemKinds)});
}

void ShowItemsManager(QWidget* owner, documents::DataModule& dataModule,
    const QString& registryFile, ItemsManagerPage page)
{
    if (needsItemsMaster(page) && itemsMasterListEmpty(dataModule)) {
        ui::Messages::warning(
            u"品名ﾏｽﾀが品名管理ﾌｧｲﾙに登録されていません。使用する品名ﾏｽﾀを品名管理ﾌｧｲﾙ に登録してください。"_s);
        page = ItemsManagerPage::ItemsMasters;
    }
    {
        ItemsManagerWindow window(dataModule, registryFile, owner);
        window.showPage(page);
        ui::ModalRunner::run(window);
    }
    dataModule.TblHme().close();
}

} // namespace rova::masters
