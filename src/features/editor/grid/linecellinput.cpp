/*
 * Turns text typed into the detail line's cells into stored values. Numbers and expressions are
 * evaluated by CellArithmetic, checked against a ± limit and rounded by keptTyped before they
 * reach the field; unit, name, item-kind and supplier codes are looked up in the tables
 * LineCellMasters holds. A soft refusal goes through context_.refuse and returns, so the field
 * keeps its old value; a hard one shows a message and throws Abort, so the assignment is dropped.
 * Writes to fMTan go through LinePriceFields with the pair from pricePair, and typed prices are
 * noted in the posting state. Edits to values a compound formula reads end in recalcCompound.
 */
#include "features/editor/grid/linecellinput.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/cellarithmetic.h"
#include "features/editor/grid/linecellcontext.h"
#include "features/editor/grid/linecellrules.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/linepricefields.h"
#include "features/editor/posting/typedquantityrange.h"
#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "model/engine/keptlinenumbers.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "model/settingsmirrors.h"
#include "platform/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/text/cp932.h"
#include "platform/text/numberparse.h"

namespace rova::editor {

namespace {

// Bound on a typed price, or on an expression's result in a price cell: ten integer digits and one
// decimal, matching priceRangeText. withinRange checks it on both signs.
constexpr double PriceLimit = 9999999999.9;
/// Longest text of a price-text line, in bytes (six double-byte characters).
constexpr int PriceTextBytes = 12;
// Guide list numbers handed to the codeGuideFollow hook, so the guide follows the code typed into
// the item-kind cell (5) or the supplier cell (7).
constexpr int ItemKindsList = 5;
constexpr int SuppliersList = 7;

// The current value that CellArithmetic::evaluate may build on. A null field, or text that is
// empty after trimming, gives nullopt.
std::optional<double> currentNumber(const db::Field& field)
{
    if (field.isNull() || field.asString().trimmed().isEmpty())
        return std::nullopt;
    return model::decimalTextValue(field.asString());
}

/// Stores a number in a decimal-text field as its shortest text, else as a number.
void assignNumber(db::Field& field, double value)
{
    // The branch follows the field's declared type, so one handler serves both text-stored and
    // numeric columns.
    if (field.dataType() == db::FieldType::Text)
        field.setAsString(model::decimalText(value));
    else
        field.setAsFloat(value);
}

bool isPriceCell(const db::Field& field)
{
    // Only fMTan counts as the price cell. fMGen, fKin and fTeiTan share the price handler but are
    // written directly.
    return field.fieldName().compare(fld::fMTan, Qt::CaseInsensitive) == 0;
}

/// What a line keeps of the number `value` typed as `text` into a field of `decimals`: a number
/// as it stands rounded once from its digits, the result of arithmetic from the four decimals of
/// money it is taken to first.
double keptTyped(const QString& text, double value, int decimals, model::Figure figure)
{
    // An expression's result goes through keptComputedNumber. A plain typed number is rounded
    // once, half away from zero, to `decimals`.
    if (CellArithmetic::isArithmetic(text))
        return model::keptComputedNumber(decimals, value, figure);
    return model::RoundOnce(model::RoundingMode::HalfAwayFromZero, decimals, value, figure);
}

} // namespace

LineCellInput::LineCellInput(
    LineCellContext& context, LineCellMasters& masters, const model::SettingsMirrors& mirrors)
    : context_(context)
    , masters_(masters)
    , mirrors_(mirrors)
{
}

QString LineCellInput::priceRangeText(const QString& label)
{
    return QStringLiteral("項目 '") + label + QStringLiteral("'")
        + QStringLiteral(" は10桁以内（少数点以下最大1桁）で入力してください");
}

QString LineCellInput::malformedText(const QString& label)
{
    return label + QStringLiteral("入力の誤り");
}

// The value of a typed number or expression within ±limit; nothing (refused, message shown)
// otherwise. A division by zero is refused like any other wrong entry.
std::optional<double> LineCellInput::typedNumber(
    db::Field& field, const QString& text, double limit, const QString& rangeText)
{
    // The field's present value goes in as well, so the expression can use it.
    const model::FormulaResult result = CellArithmetic::evaluate(text, currentNumber(field));
    // Each formula error gets its own refusal. Malformed text is an error that names the field,
    // division by zero is a warning, and overflow shows the same range text as an out-of-range
    // result.
    switch (result.error) {
    case model::FormulaError::Malformed:
        context_.refuse(ui::MsgKind::Error, malformedText(field.displayName()));
        return std::nullopt;
    case model::FormulaError::DivisionByZero:
        context_.refuse(ui::MsgKind::Warning, model::DivisionByZeroMessage.toString());
        return std::nullopt;
    case model::FormulaError::Overflow:
        context_.refuse(ui::MsgKind::Error, rangeText);
        return std::nullopt;
    case model::FormulaError::None:
        break;
    }
    // A result that evaluated cleanly is still held to ±limit.
    return withinRange(result.value, limit, rangeText);
}

// A number beyond ±limit is refused with `rangeText`.
std::optional<double> LineCellInput::withinRange(
    double value, double limit, const QString& rangeText) const
{
    // The limit itself passes. With PriceLimit, 9999999999.9 is accepted and 10000000000 is
    // refused.
    if (value < -limit || value > limit) {
        context_.refuse(ui::MsgKind::Error, rangeText);
        return std::nullopt;
    }
    return value;
}

void LineCellInput::defaultCode()
{
    LineCellContext::call(context_.hooks().defaultCodeForLine);
}

void LineCellInput::quantity(db::Field& field, const QString& text)
{
    // In table input mode, on a line that model::isRangeLine marks, the typed quantity is ignored
    // and the field stays as it was.
    if (context_.tableInput() && model::isRangeLine(context_.lineKind()))
        return;
    // Clears any refusal left from an earlier entry before this one is judged.
    context_.clearRefusal();
    // Empty text clears the quantity with no range check and no defaultCode, but the cost quantity
    // still follows it.
    if (text.isEmpty()) {
        field.clear();
    } else {
        const std::optional<double> value
            = typedNumber(field, text, TypedQuantityLimit, quantityRangeText(field.displayName()));
        if (!value)
            return;
        assignNumber(field,
            keptTyped(text, *value, model::LineQuantityDecimals, model::Figure::EstimateQuantity));
        // defaultCode runs only once a number is stored. A refused number returns before this line
        // and before the cost quantity follows.
        defaultCode();
    }
    // This also runs when fGSu itself was typed. The typed value stays only while its column is
    // shown and the field is non-empty.
    followCostQuantity();
}

// A cost quantity the user cannot see, or has not given, follows the estimate quantity.
void LineCellInput::followCostQuantity()
{
    db::Field& cost = context_.lines().field(fld::fGSu);
    // A missing columnShown hook counts as shown.
    const bool shown = !context_.hooks().columnShown || context_.hooks().columnShown(fld::fGSu);
    if (!shown || cost.asString().isEmpty())
        cost.setAsString(context_.lines().field(fld::fMSu).asString());
}

void LineCellInput::price(db::Field& field, const QString& text)
{
    // Cells that the line's kind locks in table input mode are left untouched.
    if (!context_.editable(field))
        return;
    context_.clearRefusal();
    // A price-text line stores words, not numbers, so its text goes to priceTextLine before any
    // arithmetic.
    if (context_.lineKind() == model::LinePriceText) {
        priceTextLine(field, text);
        return;
    }
    if (text.isEmpty()) {
        // Emptying fMTan clears it through LinePriceFields. The other price cells are simply
        // cleared.
        if (isPriceCell(field))
            LinePriceFields::clearPrice(context_.lines());
        else
            field.clear();
        return;
    }
    const std::optional<double> value
        = typedNumber(field, text, PriceLimit, priceRangeText(field.displayName()));
    if (!value)
        return;
    const double rounded
        = keptTyped(text, *value, model::LineTypedPriceDecimals, model::Figure::UnitPrice);
    if (isPriceCell(field))
        LinePriceFields::setPrice(context_.lines(), rounded, pricePair());
    else
        assignNumber(field, rounded);
    // Only a typed number is noted. An emptied cell returns earlier.
    context_.state().typedPrices.noteTyped(field);
    defaultCode();
}

model::LinePricePair LineCellInput::pricePair() const
{
    return {context_.taxRounding(), mirrors_.UnitPriceDecimals, context_.taxRate()};
}

// A price-text line shows words in place of its price and amount; its numbers are zero.
void LineCellInput::priceTextLine(db::Field& field, const QString& text)
{
    // Length counts CP932 bytes, so six double-byte or twelve single-byte characters fit. Longer
    // text aborts the assignment with a warning.
    if (text::cp932Length(text) > PriceTextBytes) {
        ui::Messages::warning(QStringLiteral("\r\n漢字６文字以内で入力してください"));
        throw Abort();
    }
    // The words go to fTanStr when typed in fMTan and to fKinStr otherwise. The price, fMGen and
    // fTeiTan are then set to zero.
    priceTextField(field).setAsString(text);
    LinePriceFields::setPrice(context_.lines(), 0, pricePair());
    context_.lines().field(fld::fMGen).setAsString(QStringLiteral("0"));
    context_.lines().field(fld::fTeiTan).setAsFloat(0);
}

db::Field& LineCellInput::priceTextField(const db::Field& field) const
{
    return context_.lines().field(isPriceCell(field) ? fld::fTanStr : fld::fKinStr);
}

int LineCellInput::priceTextLimit(const db::Field& field) const
{
    return context_.lineKind() == model::LinePriceText ? priceTextField(field).size() : 0;
}

// A price-text line holds no price: its tax-included price cell takes text as the price cell
// does. A number takes the price cell's range.
void LineCellInput::taxIncludedPrice(db::Field& field, const QString& text)
{
    // Words typed here are stored as if typed into fMTan, so they land in fTanStr.
    if (context_.lineKind() == model::LinePriceText) {
        priceTextLine(context_.lines().field(fld::fMTan), text);
        return;
    }
    context_.clearRefusal();
    if (text.isEmpty()) { // emptied as the price cell is: no price, none typed
        LinePriceFields::clearPrice(context_.lines());
        return;
    }
    // Unlike price, this cell takes no expression. The text is parsed by StrToFloat and only
    // range-checked.
    const std::optional<double> typed
        = withinRange(text::StrToFloat(text), PriceLimit, priceRangeText(field.displayName()));
    if (!typed)
        return;
    const double taxIncluded = model::keptTypedPrice(*typed);
    LinePriceFields::setTaxIncludedPrice(context_.lines(), taxIncluded, pricePair());
    // The typed mark goes on fMTan, not on fSouTan, because this value gives the price.
    context_.state().typedPrices.noteTyped(context_.lines().field(fld::fMTan));
}

void LineCellInput::unit(db::Field& field, const QString& text)
{
    if (context_.tableInput() && model::isRangeLine(context_.lineKind()))
        return;
    // The empty check is needed because isDigits is true for empty text. Empty or non-digit text
    // is stored as the unit itself; digits are taken as a unit code.
    if (text.isEmpty() || !LineCellRules::isDigits(text)) {
        field.setAsString(text);
        return;
    }
    db::TableOpenScope open(masters_.units);
    const std::optional<int> code = text::TryStrToInt(text);
    // A code that does not parse, or that the unit master lacks, clears the unit.
    if (code && masters_.units.locate(fld::fCode, {*code}))
        field.setAsString(masters_.units.field(fld::fMei).asString());
    else
        field.clear();
}

void LineCellInput::name(db::Field& field, const QString& text)
{
    const int bytes = text::cp932Length(text);
    // Text is stored as a name when codeEntryMode is above 0, when it exceeds three CP932 bytes,
    // or when it holds a non-digit. Only one to three digits in mode 0 are looked up, so "12"
    // looks up name 12 while "1234" is stored as written.
    if (context_.state().codeEntryMode > 0 || bytes > 3
        || (bytes > 0 && !LineCellRules::isDigits(text))) {
        field.setAsString(text);
        defaultCode();
        return;
    }
    // Reached only in code-entry mode 0 with empty text.
    if (text.isEmpty()) {
        field.clear();
        return;
    }
    db::TableOpenScope open(masters_.itemNames);
    if (masters_.itemNames.findKey({text::StrToInt(text)}))
        field.setAsString(masters_.itemNames.field(fld::fMei).asString());
    else
        field.clear();
}

void LineCellInput::itemKind(db::Field& field, const QString& text)
{
    if (!context_.editable(field))
        return;
    // Empty text means kind 0, which is no item kind. Any other kind must lie between 100 and
    // 9999, or the edit aborts; 99 and 10000 are refused.
    const int kind = text.isEmpty() ? 0 : text::StrToInt(text);
    if (kind != 0 && (kind < 100 || kind > 9999)) {
        ui::Messages::error(QStringLiteral("\r\n項目 '") + field.displayName() + QStringLiteral("'")
            + QStringLiteral(" は 100 から 9999 の範囲が許されます"));
        throw Abort();
    }
    // The kind is stored before classifyCosts and the rate lookup run, so both see the new kind.
    field.setAsInteger(kind);
    LineCellContext::call(context_.hooks().classifyCosts);
    takeItemKindRates(kind);
    recalcCompound();
}

// Rates and supply rate the line lacks come from the item kind; an unknown kind clears the
// rates.
void LineCellInput::takeItemKindRates(int kind)
{
    db::Table& kinds = masters_.itemKinds;
    db::Table& lines = context_.lines();
    db::TableOpenScope open(kinds);
    // For kind 0 or an unknown kind, both rates go to zero and the shown name is emptied. fHokyu
    // is left as it stands.
    if (!kinds.findKey({kind})) {
        lines.field(fld::fRitsu1).setAsInteger(0);
        lines.field(fld::fRitsu2).setAsInteger(0);
        LineCellContext::call(context_.hooks().itemKindNameShown, QString());
        return;
    }
    // A rate is taken only while it is still zero on the line and the master value is non-null, so
    // a rate already typed stays.
    const auto takeWhereZero = [&](const char* lineField, const char* masterField) {
        const db::Field& master = kinds.field(masterField);
        if (lines.field(lineField).asFloat() == 0 && !master.isNull())
            lines.field(lineField).setValue(master.value());
    };
    takeWhereZero(fld::fRitsu1, fld::fRi1);
    takeWhereZero(fld::fRitsu2, fld::fRi2);
    takeWhereZero(fld::fHokyu, fld::fHokyu);
    LineCellContext::call(context_.hooks().codeGuideFollow, ItemKindsList, kind);
    LineCellContext::call(context_.hooks().itemKindNameShown, kinds.field(fld::fMei).asString());
}

void LineCellInput::supplier(db::Field& field, const QString& text)
{
    if (!context_.editable(field))
        return;
    // Code 0, from empty text, means no supplier and is stored without a master lookup. Any other
    // code must exist in the supplier master, or the edit aborts.
    const int code = text.isEmpty() ? 0 : text::StrToInt(text);
    if (code > 999) {
        ui::Messages::error(QStringLiteral("\r\n項目 '") + field.displayName() + QStringLiteral("'")
            + QStringLiteral(" は 0 から 999 の範囲が許されます"));
        throw Abort();
    }
    if (code != 0) {
        db::TableOpenScope open(masters_.suppliers);
        if (!masters_.suppliers.findKey({code})) {
            ui::Messages::error(QStringLiteral("発注先コードがありません！"));
            throw Abort();
        }
    }
    field.setAsInteger(code);
    LineCellContext::call(context_.hooks().codeGuideFollow, SuppliersList, code);
}

void LineCellInput::labourFactor(db::Field& field, const QString& text)
{
    if (!context_.editable(field))
        return;
    // Empty text stores 0; any other text is stored as typed.
    if (text.isEmpty())
        field.setAsFloat(0);
    else
        field.setAsString(text);
}

void LineCellInput::labourFactorSlot(db::Field& field, const QString& text)
{
    // For slots 1 to 5, fKake takes the master factor numbered by the slot, so slot 3 copies
    // fMKake3. Any other slot is stored but leaves fKake unchanged.
    const int slot = text::StrToInt(text);
    field.setAsInteger(slot);
    if (slot >= 1 && slot <= 5)
        context_.lines()
            .field(fld::fKake)
            .setAsFloat(context_.lines().field(fld::numbered(fld::fMKake, slot)).asFloat());
    recalcCompound();
}

void LineCellInput::plainText(db::Field& field, const QString& text)
{
    if (context_.editable(field))
        field.setAsString(text);
}

void LineCellInput::date(db::Field& field, const QString& text)
{
    if (!context_.editable(field))
        return;
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

void LineCellInput::masterValue(db::Field& field, const QString& text)
{
    if (!context_.editable(field))
        return;
    field.setAsString(text);
    recalcCompound();
}

// In compound-price edit mode a compound line follows every value its formula reads.
void LineCellInput::recalcCompound()
{
    const auto& hooks = context_.hooks();
    // Without a compoundPriceEditMode hook, nothing is recalculated. calcCompoundPrice is called
    // with 0.
    if (context_.lineKind() == model::LineCompound && hooks.compoundPriceEditMode
        && hooks.compoundPriceEditMode())
        LineCellContext::call(hooks.calcCompoundPrice, 0);
}

} // namespace rova::editor
