#include "features/editor/codes/itemcodeentry.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/codeentrymasters.h"
#include "features/editor/codes/codeentrymessages.h"
#include "features/editor/codes/setexpansion.h"
#include "features/editor/codes/setmembers.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linefields.h"
#include "features/editor/posting/linemasters.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/linepricefields.h"
#include "features/editor/posting/postinghold.h"
#include "model/currency.h"
#include "model/engine/compoundprice.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/formulalineevaluation.h"
#include "model/engine/itempriceforline.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/beep.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <type_traits>

namespace rova::editor {

namespace {

using model::LineRow;

/// CodeEntryMode once a code was taken: item entry with the guide on the item.
constexpr int ItemEntryTaken = 2;

db::Field& fieldOf(db::Table& table, const QString& name)
{
    return table.field(name);
}

QString numbered(const char* stem, int n)
{
    return QLatin1String(stem) + QString::number(n);
}

void setText(db::Table& lines, const QString& name, const QString& value)
{
    fieldOf(lines, name).setAsString(value);
}

void setInt(db::Table& lines, const QString& name, int value)
{
    fieldOf(lines, name).setAsInteger(value);
}

void setFloat(db::Table& lines, const QString& name, double value)
{
    fieldOf(lines, name).setAsFloat(value);
}

/// Copies a master value, an empty one as empty.
template <typename T>
void setOptional(db::Table& lines, const QString& name, const std::optional<T>& value)
{
    db::Field& field = fieldOf(lines, name);
    if (!value)
        field.clear();
    else if constexpr (std::is_integral_v<T>)
        field.setAsInteger(*value);
    else
        field.setAsFloat(*value);
}

QString priceText(double value)
{
    return model::decimalText(value);
}

/// The slot of the only non-zero factor (1 when none); nullopt when several are non-zero.
std::optional<int> singleFactorSlot(const std::array<double, 5>& factors)
{
    const auto count
        = std::count_if(factors.begin(), factors.end(), [](double f) { return f != 0; });
    if (count > 1)
        return std::nullopt;
    const auto it = std::find_if(factors.begin(), factors.end(), [](double f) { return f != 0; });
    return it == factors.end() ? 1 : int(it - factors.begin()) + 1;
}

} // namespace

ItemCodeEntry::ItemCodeEntry(db::Table& lines, db::Table& workItems, CodeEntryMasters& masters,
    LineMasters& lineMasters, SetExpansion& expansion, const model::EngineScope& scope,
    const ItemCodeSettings& settings, LinePostingState& state, Hooks hooks)
    : lines_(lines)
    , workItems_(workItems)
    , masters_(masters)
    , lineMasters_(lineMasters)
    , expansion_(expansion)
    , scope_(scope)
    , settings_(settings)
    , state_(state)
    , hooks_(std::move(hooks))
{
}

void ItemCodeEntry::fillLineFromCode()
{
    const QString text = fieldOf(lines_, fld::fHinCD).asString();
    if (text.trimmed().isEmpty())
        return;
    const int code = model::decimalTextInt(text);
    const std::optional<ItemMasterRow> item = model::isSpecialCode(code) || state_.codeEntryMode == 0
        ? std::nullopt
        : masters_.item(code);
    // Before anything of the line changes: a set expands over the line or leaves it as it was.
    if (item && item->isSet())
        expandSet(code);
    fillWhole(code, item);
}

// The line takes everything the code means or nothing: a value refused on the way (a price its
// field cannot hold) gives the line and the editing state back as they were.
void ItemCodeEntry::fillWhole(int code, const std::optional<ItemMasterRow>& item)
{
    const db::Table::EditInProgress before = lines_.editInProgress();
    const LinePostingState stateBefore = state_;
    try {
        fill(code, item);
    } catch (...) {
        lines_.restoreEdit(before);
        state_ = stateBefore;
        throw;
    }
}

void ItemCodeEntry::fill(int code, const std::optional<ItemMasterRow>& item)
{
    if (model::isSpecialCode(code)) {
        fillSpecialLine(code);
        state_.codeEntryMode = ItemEntryTaken;
        return;
    }
    if (fieldOf(lines_, fld::fGyoKu).asInteger() > model::LineAutoFormula) {
        fieldOf(lines_, fld::fMSu).clear();
        fieldOf(lines_, fld::fGSu).clear();
    }
    setInt(lines_, fld::fGyoKu, model::LineNormal);
    if (state_.codeEntryMode == 0)
        fillReferenceLine(code);
    else
        fillItemLine(code, item);
}

// Special lines: the item part is emptied, then kind, name and range follow the code.
void ItemCodeEntry::fillSpecialLine(int code)
{
    nullFields(fld::fHinban);
    setInt(lines_, fld::fHinsyu, 0);
    const int last = previousLine();
    const QString lastText = QString::number(last);
    switch (code) {
    case model::SpecialItemTitle:
        setInt(lines_, fld::fGyoKu, model::LineItemTitle);
        break;
    case model::SpecialSubtotal:
        setInt(lines_, fld::fGyoKu, model::LineSubtotal);
        setText(lines_, fld::fMei,
            settings_.subtotalText.isEmpty() ? DefaultSubtotalName.toString()
                                             : settings_.subtotalText);
        setText(lines_, fld::fMSu, QStringLiteral("1"));
        setText(lines_, fld::fGSu, lastText);
        computeRangeLine(code, last);
        break;
    case model::SpecialTax:
        setInt(lines_, fld::fGyoKu, model::LineTax);
        setText(lines_, fld::fMei, TaxLineName.toString());
        setText(lines_, fld::fMSu, QStringLiteral("1"));
        setText(lines_, fld::fGSu, lastText);
        computeRangeLine(code, last);
        break;
    case model::SpecialNote:
        setInt(lines_, fld::fGyoKu, model::LineNote);
        break;
    case model::SpecialPayment:
        setInt(lines_, fld::fGyoKu, model::LinePayment);
        setText(lines_, fld::fMei, PaymentLineName.toString());
        setText(lines_, fld::fMSu, QStringLiteral("1"));
        setText(lines_, fld::fGSu, QStringLiteral("1"));
        break;
    default:
        break;
    }
}

// The subtotal or tax over lines 1 to `lastLine` of the shown work item, from the stored
// lines.
void ItemCodeEntry::computeRangeLine(int code, int lastLine)
{
    const LineRow before = LineFields::readLine(lines_);
    LineRow after = before;
    const std::vector<LineRow> lines
        = scope_.tables.lines(scope_.context.misNo, state_.shownWorkItem);
    const int self = linePosition();
    if (code == model::SpecialSubtotal)
        model::TotalsRollup::CalcSubtotalLine(after, lines, lastLine, 1, self);
    else
        model::TotalsRollup::CalcTaxLine(after, lines, lastLine, 1, self, scope_.context);
    LineFields::writeLineChanges(lines_, before, after);
}

// A reference to sub-item `code`: the name, unit, remarks and items master stay; the line
// carries the sub-item's totals once it exists.
void ItemCodeEntry::fillReferenceLine(int code)
{
    nullFields(fld::fHinsyu, fld::fHinban);
    nullFields(fld::fKake, fld::fEGen2);
    nullFields(fld::fRitsu1, fld::fKinStr);
    nullFields(fld::fHatCD);
    setText(lines_, fld::fMSu, QStringLiteral("1"));
    setText(lines_, fld::fGSu, QStringLiteral("1"));
    setText(lines_, fld::fTani, LumpSumUnit.toString());
    if (workItems_.findKey({scope_.context.misNo, code}))
        carrySubItemTotals();
}

// The sub-item's totals carried by the engine's one carry rule, at the line's quantity 1.
void ItemCodeEntry::carrySubItemTotals()
{
    const LineRow before = LineFields::readLine(lines_);
    LineRow after = before;
    model::carryIntoReference(after, LineFields::readWorkItem(workItems_).totals, scope_.context,
        model::CarriedScope::All);
    LineFields::writeLineChanges(lines_, before, after);
}

void ItemCodeEntry::fillItemLine(int code, const std::optional<ItemMasterRow>& item)
{
    setInt(lines_, fld::fHikCD, settings_.itemsMasterCode);
    setInt(lines_, fld::fHinsyu, 0);
    const int classificationKind = lineMasters_.classificationKind(code / 1000).value_or(0);
    std::optional<int> chosenSlot;
    if (item)
        chosenSlot = fillFromItem(*item, classificationKind);
    else
        fillWithoutItem(classificationKind);
    applyKindDefaults();
    if (!applyFormula(code) && settings_.compoundPrices)
        applyCompoundPrice(chosenSlot);
    applyLumpSumQuantities();
    state_.codeEntryMode = ItemEntryTaken;
    if (hooks_.redraw)
        hooks_.redraw();
}

// Returns the labour-factor slot when it was chosen for this line.
std::optional<int> ItemCodeEntry::fillFromItem(const ItemMasterRow& item, int classificationKind)
{
    if (item.hinsyu)
        setInt(lines_, fld::fHinsyu, *item.hinsyu);
    if (fieldOf(lines_, fld::fHinsyu).asInteger() == 0)
        setInt(lines_, fld::fHinsyu, classificationKind);
    setText(lines_, fld::fMei, item.mei);
    setText(lines_, fld::fTani, item.tani);
    fillPrices(item);
    const std::optional<int> chosenSlot = chooseLabourSlot(item);
    setText(lines_, fld::fHinban, item.hinban);
    setText(lines_, fld::fURL, item.url);
    fieldOf(lines_, fld::fImage).setAsBytes(item.image);
    setText(lines_, fld::fTiiki, item.tiiki);
    return chosenSlot;
}

// The price is the master's price of the header's price source at the header's rate,
// rounded as unit prices are; the cost is taken as it is.
void ItemCodeEntry::fillPrices(const ItemMasterRow& item)
{
    const model::EstimateContext& context = scope_.context;
    const double price = model::itemPriceForLine(
        {item.tanka, item.genka, item.teika}, settings_.priceSource, context);
    setOptional(lines_, fld::fMasTan, item.tanka);
    setOptional(lines_, fld::fRitsu1, item.ri1);
    setOptional(lines_, fld::fRitsu2, item.ri2);
    setOptional(lines_, fld::fHokyu, item.hokyu);
    LinePriceFields::setPrice(lines_, price, model::LinePricePair(context));
    setText(lines_, fld::fMGen, priceText(item.genka.value_or(0)));
    setFloat(lines_, fld::fMasGen, item.genka.value_or(0));
    setOptional(lines_, fld::fTeiTan, item.teika);
    for (std::size_t i = 0; i < item.kake.size(); ++i)
        setFloat(lines_, numbered(fld::fMKake, int(i) + 1), item.kake[i].value_or(0));
}

// The labour-factor slot of the line: the default slot, else the only factor the item has,
// else the user's choice. Returns the slot when it was chosen here.
std::optional<int> ItemCodeEntry::chooseLabourSlot(const ItemMasterRow& item)
{
    std::optional<int> chosen;
    int slot = settings_.labourFactorSlot;
    if (slot == 0)
        slot = chooseSlot(QString(), false).value_or(0);
    if (slot < 1 || slot > 5)
        slot = 1;
    if (settings_.labourFactorSlot == 0)
        chosen = slot;
    if (const auto factor = item.kake[std::size_t(slot - 1)])
        setFloat(lines_, fld::fKake, *factor);
    setInt(lines_, fld::fKake1, slot);
    return chosen;
}

// A set item: its members are worked out first; without any, when it contains itself or has
// more rows than a work item has lines, the user is told and nothing changes (nor when the
// count is cancelled). The code itself never stays on the line: this always ends in db::Abort.
void ItemCodeEntry::expandSet(int code)
{
    std::vector<SetMember> members;
    try {
        members = SetMembers::of(code, masters_);
    } catch (const SetMembers::Cycle&) {
        ui::Messages::warning(SetContainsItselfMessage.toString());
        throw db::Abort();
    } catch (const SetMembers::TooLarge&) {
        ui::Messages::warning(SetTooLargeMessage.toString());
        throw db::Abort();
    }
    if (members.empty()) {
        ui::Messages::warning(NoSetMembersMessage.toString());
        throw db::Abort();
    }
    std::optional<double> count;
    {
        PostingHold held(lines_);
        ui::Beep::sound();
        if (hooks_.askSetCount)
            count = hooks_.askSetCount();
    }
    if (!count)
        throw db::Abort();
    expansion_.ExpandSetItem(members, *count);
    throw db::Abort();
}

void ItemCodeEntry::fillWithoutItem(int classificationKind)
{
    setInt(lines_, fld::fHinsyu, classificationKind);
    for (const char* name : {fld::fTeiTan, fld::fMasTan, fld::fMasGen, fld::fKake, fld::fMKake1,
             fld::fMKake2, fld::fMKake3, fld::fMKake4, fld::fMKake5, fld::fHokyu})
        setFloat(lines_, QLatin1String(name), 0);
    LinePriceFields::setPrice(lines_, 0, model::LinePricePair(scope_.context));
    setText(lines_, fld::fMGen, QStringLiteral("0"));
    setInt(lines_, fld::fRitsu1, 0);
    setInt(lines_, fld::fRitsu2, 0);
    setInt(lines_, fld::fKake1, settings_.labourFactorSlot != 0 ? settings_.labourFactorSlot : 1);
}

// Rates, supply rate and the names of the labour-factor slots from the line's item kind.
void ItemCodeEntry::applyKindDefaults()
{
    const auto kind = masters_.itemKind(fieldOf(lines_, fld::fHinsyu).asInteger());
    if (!kind) {
        setInt(lines_, fld::fRitsu1, 0);
        setInt(lines_, fld::fRitsu2, 0);
        return;
    }
    if (kind->ri1 && fieldOf(lines_, fld::fRitsu1).asInteger() == 0)
        setInt(lines_, fld::fRitsu1, *kind->ri1);
    if (kind->ri2 && fieldOf(lines_, fld::fRitsu2).asInteger() == 0)
        setInt(lines_, fld::fRitsu2, *kind->ri2);
    if (kind->hokyu && fieldOf(lines_, fld::fHokyu).asFloat() == 0)
        setFloat(lines_, fld::fHokyu, *kind->hokyu);
    for (std::size_t i = 0; i < kind->kakeMei.size(); ++i)
        setText(lines_, numbered(fld::fKaMei, int(i) + 1), kind->kakeMei[i]);
    const int slot = fieldOf(lines_, fld::fKake1).asInteger();
    if (slot >= 1 && slot <= 5)
        setText(lines_, fld::fKaMei0, kind->kakeMei[std::size_t(slot - 1)]);
}

// A formula line when the formula master has a formula for the line's kind and code: its
// price and cost come from the formula over the lines above it.
bool ItemCodeEntry::applyFormula(int code)
{
    const int kind = fieldOf(lines_, fld::fHinsyu).asInteger();
    const auto formula = scope_.tables.calcFormula(kind, code);
    if (!formula)
        return false;
    const LineRow before = LineFields::readLine(lines_);
    LineRow after = before;
    std::vector<LineRow> above = scope_.tables.lines(scope_.context.misNo, state_.shownWorkItem);
    const int position = linePosition();
    std::erase_if(above, [position](const LineRow& line) { return line.gyoNo >= position; });
    {
        PostingHold held(lines_);
        model::EvaluateFormulaLine(
            after, *formula, above, model::LineCursor::Lines, scope_.context, scope_.services);
    }
    LineFields::writeLineChanges(lines_, before, after);
    if (formula->keiKu == model::LineAutoFormula || formula->keiKu == model::LineFormula)
        setInt(lines_, fld::fGyoKu, formula->keiKu);
    return true;
}

// A compound line when the item kind names a compound formula: price and cost from the
// formula with the labour-factor slot of the line; a cancelled slot choice keeps them.
void ItemCodeEntry::applyCompoundPrice(std::optional<int> rememberedSlot)
{
    const int kind = fieldOf(lines_, fld::fHinsyu).asInteger();
    const auto code = lineMasters_.compoundCode(kind);
    const auto formula = code ? lineMasters_.compoundFormula(*code) : std::nullopt;
    if (!formula)
        return;
    const QString& withSlot
        = formula->priceFormula.contains(u'T') ? formula->priceFormula : formula->costFormula;
    std::optional<int> slot = 0;
    if (withSlot.contains(u'T'))
        slot = rememberedSlot ? rememberedSlot : chooseSlot(withSlot, true);
    const LineRow before = LineFields::readLine(lines_);
    LineRow after = before;
    auto evaluate = [&](const QString& text, const QString& own, std::optional<int> rounding,
                        int& returnedSlot) {
        QString withLetter = LineAmounts::withLabourClass(text, *slot);
        if (withLetter.isEmpty())
            withLetter = own;
        return model::toCurrencyValue(
            model::EvaluateCompoundPrice(withLetter, rounding, returnedSlot,
                model::CompoundValueSource::Master, after, scope_.context, scope_.services));
    };
    double price = model::decimalTextValue(before.mTan);
    int returnedSlot = 0;
    if (slot) {
        price = evaluate(formula->priceFormula, before.mTan, formula->priceRounding, returnedSlot);
        if (returnedSlot > 0)
            after.kake = after.mKake[std::size_t(returnedSlot - 1)];
    }
    model::LinePricePair(scope_.context).setPrice(after, price);
    if (slot) {
        int costSlot = 0;
        after.mGen = priceText(
            evaluate(formula->costFormula, before.mGen, formula->costRounding, costSlot));
    }
    LineFields::writeLineChanges(lines_, before, after);
    if (returnedSlot > 0) {
        setInt(lines_, fld::fKake1, returnedSlot);
        setText(
            lines_, fld::fKaMei0, fieldOf(lines_, numbered(fld::fKaMei, returnedSlot)).asString());
    }
    setInt(lines_, fld::fGyoKu, model::LineCompound);
}

// The slot of the only non-zero master factor of the line (1 when none), or the user's
// choice among several; nullopt when the choice was cancelled. Posting is held while the
// choice is open.
std::optional<int> ItemCodeEntry::chooseSlot(const QString& formula, bool withMessages)
{
    const LineRow line = LineFields::readLine(lines_);
    if (const auto single = singleFactorSlot(line.mKake))
        return single;
    model::LabourFactorRequest request;
    request.itemKind = line.hinsyu;
    request.code = line.hinCD;
    request.name = line.mei;
    request.factors = line.mKake;
    if (withMessages) {
        request.message1 = model::LabourFactorChoiceMessage.toString();
        request.message2 = model::FormulaCaption.toString() + formula;
    }
    PostingHold held(lines_);
    return scope_.services.chooseLabourFactor(request);
}

void ItemCodeEntry::applyLumpSumQuantities()
{
    QString unit = fieldOf(lines_, fld::fTani).asString();
    while (unit.startsWith(u' '))
        unit.remove(0, 1);
    if (unit != LumpSumUnit || settings_.unitMode != QLatin1String("2"))
        return;
    setText(lines_, fld::fMSu, QStringLiteral("1"));
    setText(lines_, fld::fGSu, QStringLiteral("1"));
}

// Where the line stands or will stand: its number, or InsertLineNo for a new line.
int ItemCodeEntry::linePosition()
{
    if (lines_.state() == db::DataSet::State::Insert)
        return state_.insertLineNo;
    return fieldOf(lines_, fld::fGyoNo).asInteger();
}

// The line before this one, at least 1: the end of a new subtotal's or tax line's range.
int ItemCodeEntry::previousLine()
{
    return std::max(1, linePosition() - 1);
}

// Empties the fields from `first` to `last` (to the last field of the table when null) in
// table order; lookup fields and fields already empty are left alone.
void ItemCodeEntry::nullFields(const char* first, const char* last)
{
    const int from = fieldOf(lines_, QLatin1String(first)).index();
    const int to = last ? fieldOf(lines_, QLatin1String(last)).index() : lines_.fieldCount() - 1;
    for (int i = from; i <= to; ++i) {
        db::Field& field = lines_.field(i);
        if (!field.readOnly() && !field.isNull())
            field.clear();
    }
}

} // namespace rova::editor
