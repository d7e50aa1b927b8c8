// The set-item window of the items page ("ｾｯﾄ品番").

#include "features/masters/items/itemspage.h"

#include "documents/datamodule.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/setitemswindow.h"
#include "model/schema/fieldnames.h"

namespace rova::masters {

// SpSet2Click: the window is made once and stays beside the manager until it is closed.
void ItemsPage::SpSet2Click()
{
    if (!setWindow_) {
        SetRowHooks hooks;
        hooks.itemsChanged = [this] {
            if (context_.tables.TblHin().active())
                context_.tables.TblHin().refresh();
        };
        hooks.rowsChanged = [this] { undoAvailable_ = 0; };
        setWindow_ = new SetItemsWindow(context_.tables.dataModule().itemsSession(),
            std::move(hooks), [this] { return currentSetItem(); }, window());
    }
    setWindow_->show();
    setWindow_->raise();
    setWindow_->activateWindow();
}

SetItemsWindow* ItemsPage::setItemsWindow() const
{
    return setWindow_.data();
}

void ItemsPage::refreshSetItems()
{
    if (setWindow_)
        setWindow_->refreshTables();
}

int ItemsPage::currentSetItem() const
{
    db::Table& items = context_.tables.TblHin();
    if (!items.active() || items.isEmpty() || items.field(fld::fSetFlg).asString() != QLatin1String("1"))
        return 0;
    return items.field(fld::fCD).asInteger();
}

} // namespace rova::masters
