/*
 * Hooks the master-list table's delete and post events for as long as the object lives. Before a
 * delete, beforeDelete refuses to remove the last row by throwing db::Abort. After a post or
 * delete, changed re-points the items master when the current row is the master in use, then calls
 * countsChanged_. The destructor resets every event handler of the list, not only the three set
 * here.
 */
#include "features/masters/items/itemsmasterlistrules.h"

#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/itemspage.h"
#include "model/schema/fieldnames.h"
#include "platform/db/abort.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/messages.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

} // namespace

ItemsMasterListRules::ItemsMasterListRules(
    ItemsManagerTables& tables, ItemsPage& itemsPage, std::function<void()> countsChanged)
    : tables_(tables)
    , itemsPage_(itemsPage)
    , countsChanged_(std::move(countsChanged))
{
    db::TableEvents& events = tables_.TblHik().events();
    events.beforeDelete = [this](db::Table&) { beforeDelete(); };
    events.afterPost = [this](db::Table&) { changed(); };
    events.afterDelete = [this](db::Table&) { changed(); };
}

ItemsMasterListRules::~ItemsMasterListRules()
{
    tables_.TblHik().events() = {};
}

void ItemsMasterListRules::beforeDelete()
{
    // E.g. with 2 rows the delete goes ahead; with 1 the warning shows and Abort cancels the
    // delete.
    if (tables_.TblHik().recordCount() > 1)
        return;
    ui::Messages::warning(
        u"このﾚｺｰﾄﾞは削除できません。見積書を作成するには、少なくとも１件の品名ﾏｽﾀが必要です。"_s);
    throw db::Abort();
}

// The master in use was edited: its folder may have changed.
void ItemsMasterListRules::changed()
{
    db::Table& list = tables_.TblHik();
    const int inUse = tables_.settingsMaster();
    // inUse 0 means no master is remembered, so nothing is re-pointed.
    if (inUse != 0 && !list.isEmpty() && !list.field(fld::fCD).isNull()
        && list.field(fld::fCD).asInteger() == inUse)
        itemsPage_.repointItemsMaster(
            os::withTrailingDelimiter(list.field(fld::fPath).asString()));
    // Runs after every post and delete, whichever row they touched.
    countsChanged_();
}

} // namespace rova::masters
