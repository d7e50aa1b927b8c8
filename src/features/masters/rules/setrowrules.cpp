/*
 * Keeps the rows of the selected set item in order by hooking the rows cursor's events; the
 * constructor opens an items cursor and attaches the handlers, and the destructor removes them.
 * The insert events record where a new row goes. beforePost checks the set and the child and
 * stamps a new row with number 0. afterPost flags the child, releases a replaced child and moves
 * the new row into place. The delete events remember the row and its child, then release the child
 * and close the gap. Renumbering runs on separate cursors inside a transaction, after which the
 * rows cursor is refreshed and repositioned.
 */
#include "features/masters/rules/setrowrules.h"

#include "features/masters/rules/itemtablecursor.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/transaction.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <vector>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// A null field reads as 0, so empty codes and row numbers count as 0 throughout the rules.
int intOf(const db::Table& table, const char* field)
{
    const db::Field& value = table.field(field);
    return value.isNull() ? 0 : value.asInteger();
}

/// The row numbers of `set` from `from` on, ascending.
std::vector<int> rowNumbersFrom(db::Table& rows, int set, int from)
{
    std::vector<int> numbers;
    // The range on the set code alone gives the set's rows in key order; rows 1 to 4 of set 7 with
    // from = 3 give {3, 4}.
    rows.setRange({set}, {set});
    for (rows.first(); !rows.eof(); rows.next())
        if (const int row = intOf(rows, fld::fGyo); row >= from)
            numbers.push_back(row);
    // The range is lifted before returning, so the caller gets the cursor back without it.
    rows.cancelRange();
    return numbers;
}

void renumber(db::Table& rows, int set, int from, int to)
{
    // The key is (set, row number); a row that is not found is skipped.
    if (!rows.findKey({set, from}))
        return;
    rows.edit();
    rows.field(fld::fGyo).setAsInteger(to);
    rows.post();
}

} // namespace

// The items cursor stays open for the rules' life and serves both the child-code check and the
// flag updates.
SetRowRules::SetRowRules(db::Table& rows, db::Session& itemsSession, SetRowHooks hooks)
    : rows_(rows)
    , session_(itemsSession)
    , hooks_(std::move(hooks))
    , items_(itemsMasterCursor(itemsSession, model::schema::kItemsTable))
{
    items_->open();
    attach();
}

// Removes every handler that attach installed, on the table and on the two fields, and turns off
// the single-transaction row writes, so the rows cursor can outlive the rules without calling into
// them; findField skips a field that is missing.
SetRowRules::~SetRowRules()
{
    rows_.events() = {};
    rows_.setRowWritesInOneTransaction(false);
    for (const char* name : {fld::fHinCD, fld::fGyo})
        if (db::Field* field = rows_.findField(QString::fromLatin1(name)))
            field->events() = {};
}

// A set row's post or delete goes through whole with the child's flag and the renumbering,
// or not at all.
void SetRowRules::attach()
{
    rows_.setRowWritesInOneTransaction(true);
    db::TableEvents& events = rows_.events();
    events.beforeInsert = [this](db::Table&) { beforeInsert(); };
    events.onNewRecord = [this](db::Table&) { onNewRecord(); };
    // beforeEdit keeps the child the row named before the edit so that afterPost can release it if
    // it was replaced; a cancel forgets it.
    events.beforeEdit = [this](db::Table& t) { editedChildCode_ = intOf(t, fld::fHinCD); };
    events.afterCancel = [this](db::Table&) { editedChildCode_ = 0; };
    events.beforePost = [this](db::Table&) { beforePost(); };
    events.afterPost = [this](db::Table&) { afterPost(); };
    events.beforeDelete = [this](db::Table&) { beforeDelete(); };
    events.afterDelete = [this](db::Table&) { afterDelete(); };
    rows_.field(fld::fHinCD).events().onSetText
        = [this](db::Field& field, const QString& text) { setChildText(field, text); };
    rows_.field(fld::fGyo).events().onGetText
        = [this](const db::Field& field, bool) { return rowNumberText(field); };
}

void SetRowRules::setChildText(db::Field& field, const QString& text)
{
    // Text that is not an integer, or not a code in the items master, stops the assignment after a
    // warning, and the field is not set.
    const std::optional<int> code = text::TryStrToInt(text.trimmed());
    if (!code || !focusOnItem(*items_, *code)) {
        ui::Messages::warning(u"品名ﾏｽﾀ ｺｰﾄﾞ '"_s + text + u"' は存在しません。"_s);
        throw db::Abort();
    }
    // Only set items (flag "1") are refused; plain items and items that are already children ("2")
    // may be chosen.
    if (items_->field(fld::fSetFlg).asString() == u"1"_s) {
        ui::Messages::warning(u"品名ﾏｽﾀ ｺｰﾄﾞ '"_s + text
            + u"' はｾｯﾄ品番です。ｾｯﾄ品番は子品番として指定できません。"_s);
        throw db::Abort();
    }
    field.setAsInteger(*code);
}

// While a row is being inserted the rows from its place on show the numbers they will have.
QString SetRowRules::rowNumberText(const db::Field& field) const
{
    // Inserting at 3 among rows 1 to 5: the new row shows 3, rows 3 to 5 show 4 to 6, and rows 1
    // and 2 are unchanged.
    if (rows_.state() != db::DataSet::State::Insert)
        return field.isNull() ? QString() : QString::number(field.asInteger());
    if (field.isNull())
        return QString::number(insertRowNo_);
    const int row = field.asInteger();
    return QString::number(row >= insertRowNo_ ? row + 1 : row);
}

void SetRowRules::beforeInsert()
{
    // Taken before the new record exists: the row count and the number of the current row, before
    // which the new row will go.
    rowsBeforeInsert_ = rows_.recordCount();
    rowBeforeInsert_ = rows_.isEmpty() ? 0 : intOf(rows_, fld::fGyo);
}

void SetRowRules::onNewRecord()
{
    // An insertion row at or past the old count is taken as an append; with 5 rows and row 3
    // current, an insert gives 3 and an append gives 6. An empty set (current number 0) gives 1.
    const bool appending = rows_.insertionRow() >= rowsBeforeInsert_;
    insertRowNo_ = appending || rowBeforeInsert_ == 0 ? rowsBeforeInsert_ + 1 : rowBeforeInsert_;
    // A new row names no earlier child, so afterPost releases nothing.
    editedChildCode_ = 0;
}

// A new row is posted as number 0 (free in every set) and takes its place after the post.
void SetRowRules::beforePost()
{
    // The checks come before any field is written; each Abort stops the post.
    const int set = hooks_.currentSet();
    if (set == 0) {
        ui::Messages::warning(
            u"ｾｯﾄ品番が設定されていません。ｾｯﾄ品番を設定してから子品番を登録してください。"_s);
        throw db::Abort();
    }
    if (rows_.field(fld::fHinCD).isNull()) {
        ui::Messages::warning(u"品名ﾏｽﾀ ｺｰﾄﾞ '' は存在しません。"_s);
        throw db::Abort();
    }
    // Recorded here because afterPost has to know whether to renumber, and the state after the
    // post cannot tell.
    newRow_ = rows_.state() == db::DataSet::State::Insert;
    if (newRow_) {
        rows_.field(fld::fCD).setAsInteger(set);
        rows_.field(fld::fGyo).setAsInteger(0);
    }
    // An empty fBai defaults to 1.
    if (rows_.field(fld::fBai).isNull())
        rows_.field(fld::fBai).setAsInteger(1);
    // foCD and foHinCD are set to the row's current codes on every post, for new and edited rows
    // alike.
    rows_.field(fld::foCD).setAsInteger(intOf(rows_, fld::fCD));
    rows_.field(fld::foHinCD).setAsInteger(intOf(rows_, fld::fHinCD));
}

void SetRowRules::afterPost()
{
    const int set = intOf(rows_, fld::fCD);
    const int child = intOf(rows_, fld::fHinCD);
    // A child replaced by the edit loses its flag only if no other row still names it; the new
    // child is named by the row just posted.
    if (editedChildCode_ != 0 && editedChildCode_ != child)
        releaseUnlessUsed(editedChildCode_);
    editedChildCode_ = 0;
    // setChildFlag leaves set items and items that already carry "2" alone.
    setChildFlag(child, u"2"_s);
    if (newRow_)
        numberNewRow(set);
    newRow_ = false;
    // The hooks are called only after every write above has been made.
    hooks_.itemsChanged();
    hooks_.rowsChanged();
}

void SetRowRules::beforeDelete()
{
    // insertRowNo_ now holds the number of the deleted row, which closeGap treats as the gap to
    // close.
    insertRowNo_ = intOf(rows_, fld::fGyo);
    editedChildCode_ = intOf(rows_, fld::fHinCD);
}

void SetRowRules::afterDelete()
{
    // Runs after the row is gone, so namedByAnyRow no longer sees it, and the child is released
    // only when the deleted row was the last one naming it.
    releaseUnlessUsed(editedChildCode_);
    editedChildCode_ = 0;
    // The set comes from the window's current set, not from the deleted row.
    closeGap(hooks_.currentSet());
    hooks_.itemsChanged();
    hooks_.rowsChanged();
}

void SetRowRules::releaseUnlessUsed(int child)
{
    // Code 0 means that no child was recorded.
    if (child != 0 && !namedByAnyRow(child))
        setChildFlag(child, QString());
}

bool SetRowRules::namedByAnyRow(int child)
{
    // A fresh cursor on the set rows in fHinCD order, so findKey on the child alone finds a row of
    // any set that names it.
    const auto byChild = itemsMasterCursor(session_, model::schema::kSetRowsTable, fld::fHinCD);
    byChild->open();
    return byChild->findKey({child});
}

void SetRowRules::setChildFlag(int child, const QString& flag)
{
    // Skipped when the item is missing, already has the flag, or is a set item, so a set item
    // never loses its "1".
    if (!focusOnItem(*items_, child) || items_->field(fld::fSetFlg).asString() == flag
        || items_->field(fld::fSetFlg).asString() == u"1"_s)
        return;
    items_->edit();
    items_->field(fld::fSetFlg).setAsString(flag);
    items_->post();
}

// From the last row backwards, so that no number is taken twice on the way; then the new row
// (number 0) takes its place and the cursor goes to it.
void SetRowRules::numberNewRow(int set)
{
    const auto rows = itemsMasterCursor(session_, model::schema::kSetRowsTable);
    rows->open();
    // The new row is stored as 0, so it is not among these; inserting at 3 among rows 1 to 5 moves
    // 5 to 6, 4 to 5 and 3 to 4, then row 0 becomes 3.
    const std::vector<int> later = rowNumbersFrom(*rows, set, std::max(insertRowNo_, 1));
    {
        // commit is reached only after every renumber has returned, so the shifts and the placing
        // of the new row are committed together.
        db::Transaction transaction;
        for (auto it = later.rbegin(); it != later.rend(); ++it)
            renumber(*rows, set, *it, *it + 1);
        renumber(*rows, set, 0, insertRowNo_);
        transaction.commit();
    }
    // rows_ is refreshed to see the numbers written through the other cursor, then put on the new
    // row.
    rows_.refresh();
    rows_.findKey({set, insertRowNo_});
}

// The rows after the deleted one move up; the cursor goes to the row that now carries the
// deleted row's number (the last row when the deleted one was last).
void SetRowRules::closeGap(int set)
{
    const auto rows = itemsMasterCursor(session_, model::schema::kSetRowsTable);
    rows->open();
    // Deleting 3 among rows 1 to 5 moves 4 to 3 and 5 to 4; going upwards in this order, each
    // target number is already free.
    const std::vector<int> later = rowNumbersFrom(*rows, set, insertRowNo_ + 1);
    {
        db::Transaction transaction;
        for (int row : later)
            renumber(*rows, set, row, row - 1);
        transaction.commit();
    }
    rows_.refresh();
    // In an emptied set the next new row goes to number 1.
    if (rows_.isEmpty())
        insertRowNo_ = 1;
    else if (!rows_.findKey({set, insertRowNo_}))
        rows_.last();
}

} // namespace rova::masters
