#include "features/masters/rules/classificationrules.h"

#include "features/masters/rules/itemsetrules.h"
#include "features/masters/rules/itemtablecursor.h"
#include "model/engine/setitemmaintenance.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/transaction.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <map>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

int codeOf(const db::Table& table)
{
    const db::Field& code = table.field(fld::fCD);
    return code.isNull() ? 0 : code.asInteger();
}

/// An open cursor on the items of the block of `classification`.
std::unique_ptr<db::Table> itemsOfBlock(db::Session& session, int classification)
{
    auto items = itemsMasterCursor(session, model::schema::kItemsTable);
    items->open();
    const model::ItemCodeRange block = model::classificationBlock(classification);
    items->setRange({block.first}, {block.last});
    return items;
}

} // namespace

ClassificationRules::ClassificationRules(
    db::Table& classifications, db::Session& itemsSession, std::function<void()> changed)
    : classifications_(classifications)
    , session_(itemsSession)
    , changed_(std::move(changed))
{
    // A classification's post or delete goes through whole with its items, or not at all.
    classifications_.setRowWritesInOneTransaction(true);
    db::TableEvents& events = classifications_.events();
    events.beforeEdit = [this](db::Table& t) { editedCode_ = codeOf(t); };
    events.beforeInsert = [this](db::Table&) { editedCode_ = 0; };
    events.afterPost = [this](db::Table&) { afterPost(); };
    events.afterCancel = [this](db::Table&) { editedCode_ = 0; };
    events.beforeDelete = [this](db::Table&) { beforeDelete(); };
    events.afterDelete = [this](db::Table&) { afterDelete(); };
}

ClassificationRules::~ClassificationRules()
{
    classifications_.events() = {};
    classifications_.setRowWritesInOneTransaction(false);
}

// The items move once the classification's new code is posted: a code taken already fails on
// the key before anything moved.
void ClassificationRules::afterPost()
{
    const int oldCode = editedCode_;
    editedCode_ = 0;
    if (const int code = codeOf(classifications_); oldCode != 0 && oldCode != code)
        moveItems(oldCode, code);
    changed_();
}

// Item k goes to n × 1000 + (k mod 1000). An item there already is replaced: its set and its
// places in other sets go first. The set rows of the moved items follow in one step at the
// end, through the map of old to new codes, so rows of other items are never touched.
void ClassificationRules::moveItems(int oldCode, int newCode)
{
    const ui::BusyCursor busy;
    db::Transaction transaction;
    const auto items = itemsOfBlock(session_, oldCode);
    const auto targets = itemsMasterCursor(session_, model::schema::kItemsTable);
    targets->open();
    model::SetItemMaintenance sets(session_);
    std::map<int, int> newCodes;
    for (items->first(); !items->isEmpty(); items->first()) {
        const int code = codeOf(*items);
        const int target
            = newCode * model::kCodesPerClassification + model::numberInClassification(code);
        if (focusOnItem(*targets, target))
            targets->deleteRecord();
        sets.DeleteItemSet(target);
        sets.RemoveItemFromSets(target);
        items->first(); // the row as the set maintenance left it
        items->edit();
        items->field(fld::fCD).setAsInteger(target);
        items->post();
        newCodes.emplace(code, target);
    }
    sets.RecodeItems(newCodes);
    transaction.commit();
}

void ClassificationRules::beforeDelete()
{
    const int code = codeOf(classifications_);
    if (ui::Messages::show(ui::MsgKind::Warning,
            u"分類ｺｰﾄﾞ '"_s + QString::number(code) + u"' の品名ﾏｽﾀを全て削除します。"_s,
            ui::MsgButtons::OkCancel)
        == ui::MsgResult::Cancel)
        throw db::Abort();
    deletedCode_ = code;
}

// The items go once the classification is deleted.
void ClassificationRules::afterDelete()
{
    deleteItems(deletedCode_);
    deletedCode_ = 0;
    changed_();
}

void ClassificationRules::deleteItems(int code)
{
    const ui::BusyCursor busy;
    db::Transaction transaction;
    const auto items = itemsOfBlock(session_, code);
    model::SetItemMaintenance sets(session_);
    ItemSetRules rules(sets);
    while (!items->isEmpty()) {
        items->first();
        const ItemSetState state{codeOf(*items), items->field(fld::fSetFlg).asString()};
        items->deleteRecord();
        rules.afterDelete(state);
    }
    transaction.commit();
}

} // namespace rova::masters
