/*
 * Attaches the item-editing rules to the items cursor and to its code, set-flag and image fields
 * for the object's life. Before an edit or delete it snapshots the row's code and set flag into
 * edited_; afterPost and afterDelete compare that snapshot with the posted row, run ItemSetRules
 * through a SetItemMaintenance on the items session, and report the follow-up through hooks_.
 * edited_ is emptied on insert and after each post or delete, so a new row counts as having had no
 * set flag. The code check and the set-flag text handler can veto a change by showing a warning or
 * question and throwing db::Abort.
 */
#include "features/masters/rules/itemeditrules.h"

#include "model/engine/setitemmaintenance.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "platform/db/abort.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Only these four types count as numbers for prepareForPost; nulls of any other type stay null.
bool isNumeric(db::FieldType type)
{
    return type == db::FieldType::Int16 || type == db::FieldType::Int32
        || type == db::FieldType::Float || type == db::FieldType::Currency;
}

QString missingClassificationMessage(int classification)
{
    const QString c = QString::number(classification);
    return u"このコードが属する分類 '"_s + c + u"' がありません。分類 '"_s + c
        + u"' を先に登録してください"_s;
}

} // namespace

ItemEditRules::ItemEditRules(db::Table& items, db::Session& itemsSession, ItemEditHooks hooks)
    : items_(items)
    , session_(itemsSession)
    , hooks_(std::move(hooks))
{
    attach();
}

ItemEditRules::~ItemEditRules()
{
    detach();
}

QString ItemEditRules::setFlagText(const QString& stored)
{
    // Any other stored value, empty included, is shown unchanged.
    if (stored == u"1"_s)
        return u"ｾｯﾄ"_s;
    if (stored == u"2"_s)
        return u"子品番"_s;
    return stored;
}

QString ItemEditRules::storedSetFlag(const QString& typed)
{
    // Only "1" or empty can come out of typing.
    return typed == u"1"_s || typed == u"1 ｾｯﾄ"_s ? u"1"_s : QString();
}

// An item's post or delete goes through whole with what its set rules write, or not at all.
void ItemEditRules::attach()
{
    items_.setRowWritesInOneTransaction(true);
    db::TableEvents& events = items_.events();
    // An empty snapshot makes afterPost treat a new row as having had no set flag.
    events.beforeInsert = [this](db::Table&) { edited_ = {}; };
    events.beforeEdit = [this](db::Table&) { remember(); };
    events.beforeDelete = [this](db::Table&) { remember(); };
    events.beforePost = [this](db::Table&) { beforePost(); };
    events.afterPost = [this](db::Table&) { afterPost(); };
    events.afterDelete = [this](db::Table&) { afterDelete(); };
    items_.field(fld::fCD).events().onValidate = [this](db::Field& f) { validateCode(f); };
    db::FieldEvents& setFlag = items_.field(fld::fSetFlg).events();
    setFlag.onSetText = [this](db::Field& f, const QString& text) { setSetFlagText(f, text); };
    // Display text shows the label; edit text shows the raw stored value.
    setFlag.onGetText = [](const db::Field& f, bool display) {
        return display ? setFlagText(f.asString()) : f.asString();
    };
    // The image column shows a mark, never the content, and only when the field is non-null.
    items_.field(fld::fImage).events().onGetText
        = [](const db::Field& f, bool) { return f.isNull() ? QString() : u"○"_s; };
}

// The fields keep their handlers across a close, so they are cleared whether the table is open
// or not.
void ItemEditRules::detach()
{
    items_.events() = {};
    items_.setRowWritesInOneTransaction(false);
    if (db::Field* code = items_.findField(QString::fromLatin1(fld::fCD)))
        code->events().onValidate = nullptr;
    if (db::Field* setFlag = items_.findField(QString::fromLatin1(fld::fSetFlg)))
        setFlag->events() = {};
    if (db::Field* picture = items_.findField(QString::fromLatin1(fld::fImage)))
        picture->events().onGetText = nullptr;
}

void ItemEditRules::remember()
{
    edited_ = current();
}

ItemSetState ItemEditRules::current() const
{
    const db::Field& code = items_.field(fld::fCD);
    // A null code counts as 0.
    return {code.isNull() ? 0 : code.asInteger(), items_.field(fld::fSetFlg).asString()};
}

// A multiple of 1000 is no item code, though it lies in the field's range while every
// classification is shown.
void ItemEditRules::validateCode(db::Field& field)
{
    // A null code is not checked here.
    if (field.isNull())
        return;
    if (const auto refusal = model::refusedNumberInClassification(field.asInteger())) {
        ui::Messages::warning(*refusal);
        throw db::Abort();
    }
    // The existence check runs only while every classification is shown (0); with one selected it
    // is skipped.
    if (hooks_.selectedClassification() != 0)
        return;
    const int classification = model::classificationOf(field.asInteger());
    if (hooks_.classificationExists(classification))
        return;
    ui::Messages::warning(missingClassificationMessage(classification));
    throw db::Abort();
}

void ItemEditRules::setSetFlagText(db::Field& field, const QString& text)
{
    const QString stored = storedSetFlag(text);
    // When the row was a child as edit began, a typed value changes the flag only after OK; Cancel
    // aborts and the field keeps its value.
    if (edited_.isChild() && stored != u"2"_s
        && ui::Messages::confirm(
               u"この品ｺｰﾄﾞは子品番として使用されています。子品番を解除しますか？"_s,
               ui::MsgButtons::OkCancel)
            == ui::MsgResult::Cancel)
        throw db::Abort();
    field.setAsString(stored);
}

void ItemEditRules::prepareForPost(db::Table& items)
{
    for (int i = 0; i < items.fieldCount(); ++i) {
        db::Field& field = items.field(i);
        // An empty Int16 or Currency field becomes 0; an empty text field stays null.
        if (field.isNull() && isNumeric(field.dataType()))
            field.setAsInteger(0);
    }
    // Every post clears the colour, whatever else changed.
    items.field(fld::fColor).clear();
}

void ItemEditRules::beforePost()
{
    prepareForPost(items_);
}

void ItemEditRules::afterPost()
{
    const ItemSetState before = edited_;
    const ItemSetState after = current();
    edited_ = {};
    // Without a set flag before or after, no set maintenance is opened and the hook is not called.
    if (before.setFlag.isEmpty() && after.setFlag.isEmpty())
        return;
    model::SetItemMaintenance sets(session_);
    // The follow-up tells the manager whether to open the set window or refresh the items.
    const SetRuleFollowUp followUp = ItemSetRules(sets).afterPost(before, after);
    if (hooks_.setRulesApplied)
        hooks_.setRulesApplied(followUp);
}

void ItemEditRules::afterDelete()
{
    const ItemSetState before = edited_;
    edited_ = {};
    // Deleting a plain item touches no set rows.
    if (before.setFlag.isEmpty())
        return;
    model::SetItemMaintenance sets(session_);
    ItemSetRules(sets).afterDelete(before);
    if (hooks_.setRulesApplied)
        hooks_.setRulesApplied(SetRuleFollowUp::RefreshItems);
}

} // namespace rova::masters
