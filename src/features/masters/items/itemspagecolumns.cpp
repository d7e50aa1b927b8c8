// The items page's column layout: the chooser (表示設定), the reset (表示を初期状態に戻す) and
// the kept layout, and the picker of the unit and kind columns.

#include "features/masters/items/itemspage.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/masters/items/itemcolumnsdialog.h"
#include "features/masters/items/itemgridcolumns.h"
#include "features/masters/items/itempickdialog.h"
#include "features/masters/items/itemsmanagertables.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

} // namespace

// Built anew on each call from the items session's alias path and the data module's work alias
// path, so the kept layouts always follow the items master in use at that moment.
ItemGridLayouts ItemsPage::gridLayouts() const
{
    return ItemGridLayouts(
        itemsSession().aliasPath(QString::fromLatin1(model::schema::kItemsAlias)),
        context_.tables.dataModule().AliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
}

void ItemsPage::loadColumnLayout()
{
    // The built-in columns are handed in for the load; when no layout comes back the grid keeps
    // the columns it has.
    if (auto columns = gridLayouts().loadItemsGrid(ItemGridColumns::builtIn()))
        grid_->setColumns(std::move(*columns));
}

void ItemsPage::saveColumnLayout()
{
    gridLayouts().saveItemsGrid(grid_->columns());
}

void ItemsPage::SpColEditClick()
{
    // The dialog starts from the grid's current columns and the built-in set, and each layout it
    // hands to the callback goes onto the grid and is kept in the folder at once.
    ItemColumnsDialog dialog(
        grid_->columns(), ItemGridColumns::builtIn(),
        [this](std::vector<ui::GridColumn> columns) {
            grid_->setColumns(std::move(columns));
            saveColumnLayout();
        },
        this);
    ui::ModalRunner::run(dialog);
}

// The built-in columns come back at the next opening: closing keeps no layout until then.
void ItemsPage::SpResetClick()
{
    // When the reset reports nothing removed, neither the warning nor the skip flag follows.
    if (!gridLayouts().resetItemsGrid())
        return;
    ui::Messages::warning(u"表示を有効にするには一旦画面を閉じてください。"_s);
    // Nothing on the page clears this flag again, so every later closing of this page skips the
    // layout save.
    skipLayoutSave_ = true;
}

void ItemsPage::pickIntoColumn()
{
    const db::Field* field = grid_->selectedField();
    db::Table& items = context_.tables.TblHin();
    // The picker needs a selected column and open items with at least one row.
    if (!field || !context_.tables.itemTablesOpen() || items.isEmpty())
        return;
    // Only the unit column (`fTani`) and the kind column (`fHinsyu`) have a picker; the unit list
    // comes from the data module's `TblTan`, the kind list from the manager's `TblHsy`.
    const bool unit = fld::sameField(field->fieldName(), fld::fTani);
    if (!unit && !fld::sameField(field->fieldName(), fld::fHinsyu))
        return;
    db::Table& list = unit ? context_.tables.dataModule().TblTan() : context_.tables.TblHsy();
    // A closed list is opened here and is left open afterwards.
    if (!list.active())
        list.open();
    ItemPickDialog dialog(
        items, list, unit ? ItemPickDialog::Column::Unit : ItemPickDialog::Column::Kind, this);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::masters
