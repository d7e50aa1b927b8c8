#include "features/editor/codes/automasterupdate.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/itemrowwrite.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

constexpr int kFirstCode = 1000;
constexpr int kLastCode = 89999;
constexpr int kItemsPerClassification = 1000;
constexpr int kFullPriceRate = 100;

/// Copies the line's values into the item field by field, noting whether any differed.
class ItemCopy {
public:
    ItemCopy(db::Table& line, db::Table& items, bool appended)
        : line_(line)
        , items_(items)
        , changed_(appended)
    {
    }

    bool changed() const { return changed_; }

    void text(const char* itemField, const char* lineField)
    {
        const QString value = line_.field(lineField).asString();
        if (items_.field(itemField).asString() != value)
            set([&] { items_.field(itemField).setAsString(value); });
    }
    /// True when the item's value differed (and was replaced).
    bool number(const QString& itemField, double value)
    {
        if (!items_.field(itemField).isNull() && items_.field(itemField).asFloat() == value)
            return false;
        set([&] { items_.field(itemField).setAsFloat(value); });
        return true;
    }
    void number(const char* itemField, const char* lineField)
    {
        number(itemField, line_.field(lineField).asFloat());
    }
    void integer(const char* itemField, const char* lineField)
    {
        const int value = line_.field(lineField).asInteger();
        if (items_.field(itemField).isNull() || items_.field(itemField).asInteger() != value)
            set([&] { items_.field(itemField).setAsInteger(value); });
    }
    /// The picture is compared by its size only.
    void picture()
    {
        const QByteArray bytes = line_.field(fld::fImage).asBytes();
        if (items_.field(fld::fImage).asBytes().size() != bytes.size())
            set([&] { items_.field(fld::fImage).setAsBytes(bytes); });
    }

private:
    template <class Write> void set(Write write)
    {
        write();
        changed_ = true;
    }

    db::Table& line_;
    db::Table& items_;
    bool changed_;
};

bool belongsToItemsMaster(db::Table& line, int code, const AutoMasterRules& rules)
{
    // Codes ending in 000 name a classification, never an item.
    return code >= kFirstCode && code <= kLastCode && code % kItemsPerClassification != 0
        && line.field(fld::fHikCD).asInteger() == rules.itemsMasterCode;
}

/// Prices stay in the master on a price-text line and on a line of one "式".
bool pricesProtected(db::Table& line)
{
    if (line.field(fld::fGyoKu).asInteger() == model::LinePriceText)
        return true;
    return model::decimalTextValue(line.field(fld::fMSu).asString()) == 1
        && line.field(fld::fTani).asString().trimmed() == QStringLiteral("式");
}

void startNewItem(db::Table& items)
{
    for (const char* field : {fld::fTanka, fld::fGenka})
        items.field(field).setAsFloat(0);
    for (int slot = 1; slot <= 5; ++slot)
        items.field(fld::numbered(fld::fKake, slot)).setAsFloat(0);
    items.field(fld::fHinsyu).setAsInteger(0);
}

/// The prices the item takes: on a new item the line's, on an existing one only those the
/// user typed into the line; none while protected, and the unit price and cost only at the
/// full price rate.
void copyPrices(ItemCopy& copy, db::Table& line, bool appended, const AutoMasterRules& rules)
{
    if (pricesProtected(line))
        return;
    const auto given = [&](const char* field) {
        return appended || rules.typedPrices.isTyped(line.field(field));
    };
    if (rules.context.priceRate == kFullPriceRate) {
        if (given(fld::fMTan))
            copy.number(fld::fTanka, model::decimalTextValue(line.field(fld::fMTan).asString()));
        if (given(fld::fMGen))
            copy.number(fld::fGenka, model::decimalTextValue(line.field(fld::fMGen).asString()));
    }
    if (given(fld::fTeiTan))
        copy.number(fld::fTeika, fld::fTeiTan);
}

/// The factor of the line's slot: the item's and the line's own master factor follow it.
void copyLabourFactor(ItemCopy& copy, db::Table& line)
{
    const int slot = line.field(fld::fKake1).asInteger();
    if (slot < 1 || slot > 5)
        return;
    const double factor = line.field(fld::fKake).asFloat();
    if (copy.number(fld::numbered(fld::fKake, slot), factor))
        line.field(fld::numbered(fld::fMKake, slot)).setAsFloat(factor);
}

} // namespace

bool AutoMasterWriteBack(db::Table& line, db::Table& items, const AutoMasterRules& rules)
{
    const int code = model::decimalTextInt(line.field(fld::fHinCD).asString());
    if (!belongsToItemsMaster(line, code, rules))
        return false;
    ItemRowWrite write(items);
    const bool existed = write.editOrAppend(code);
    if (!existed)
        startNewItem(items);
    ItemCopy copy(line, items, !existed);
    copy.text(fld::fMei, fld::fMei);
    copy.text(fld::fHinban, fld::fHinban);
    if (line.field(fld::fTani).asString() != QStringLiteral("〃"))
        copy.text(fld::fTani, fld::fTani);
    copyLabourFactor(copy, line);
    copyPrices(copy, line, !existed, rules);
    for (const char* text : {fld::fURL, fld::fTiiki, fld::fExpCD1, fld::fExpCD2})
        copy.text(text, text);
    copy.picture();
    copy.number(fld::fHokyu, fld::fHokyu);
    copy.integer(fld::fRi1, fld::fRitsu1);
    copy.integer(fld::fRi2, fld::fRitsu2);
    if (!copy.changed()) {
        write.cancel();
        return false;
    }
    write.post(rules.markColour);
    return true;
}

} // namespace rova::editor
