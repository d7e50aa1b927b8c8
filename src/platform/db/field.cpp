/*
 * Reads and writes one column of a data set's current row, converting between the Value variant
 * and the field type's stored representation. Reads go through value(), which prefers a live
 * proposal for the edit buffer the data set shows and otherwise takes the stored row value. The
 * as* readers then convert, rounding half to even and throwing ConversionError on unparsable text.
 * Writes go through setValue in a fixed order: the data set's assign check, uncut, normalised,
 * checkRange, OnValidate with the value pushed as a proposal, storeFieldValue, OnChange and
 * fieldChanged.
 */
#include "platform/db/field.h"

#include "platform/db/conversions.h"
#include "platform/db/databaseerror.h"
#include "platform/db/dataset.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"
#include "platform/text/numbertext.h"

#include <cmath>
#include <limits>

namespace rova::db {

namespace {

bool isNumeric(FieldType type)
{
    return type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Float
        || type == FieldType::Currency;
}

bool isTextual(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

// Round half to even, as the platform's Round did when a float went into an integer field.
qint64 roundToInteger(double value)
{
    // std::nearbyint follows the current rounding mode, round-to-nearest-even by default. So 2.5
    // gives 2, 3.5 gives 4 and -0.5 gives 0.
    return qint64(std::nearbyint(value));
}

bool fitsWidth(const QString& text, int width)
{
    // A width of 0 or less means unlimited. The size*2 test skips counting CP932 bytes when two
    // bytes per character would still fit: a 5-character text in a 10-byte field passes without
    // calling cp932Length.
    return width <= 0 || text.size() * 2 <= width || text::cp932Length(text) <= width;
}

QString cutToWidth(const QString& text, int width)
{
    // Only text that does not fit is cut, to `width` bytes.
    return fitsWidth(text, width) ? text : text::cutToBytes(text, width);
}

} // namespace

Field::Field(DataSet& dataSet, int index, const FieldDef& def)
    : dataSet_(dataSet)
    , index_(index)
    , def_(def)
{
}

void Field::redefine(int index, const FieldDef& def)
{
    index_ = index;
    // Label, format and width are restored only when they were set. Required and the range are
    // always kept from the old definition, even when unset, so the new definition's values for
    // those never apply.
    const FieldDef old = def_;
    def_ = def;
    // Settings made on this cursor survive a reopen.
    if (!old.displayLabel.isEmpty())
        def_.displayLabel = old.displayLabel;
    if (!old.displayFormat.isEmpty())
        def_.displayFormat = old.displayFormat;
    if (old.displayWidth)
        def_.displayWidth = old.displayWidth;
    def_.required = old.required;
    def_.minValue = old.minValue;
    def_.maxValue = old.maxValue;
}

QString Field::displayName() const
{
    return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel;
}

const Value* Field::proposal(quint64 serial) const
{
    // Searches from the newest proposal, so a nested assignment of the same field inside
    // OnValidate shows its own value to its own handler.
    for (auto it = proposals_.rbegin(); it != proposals_.rend(); ++it)
        if (it->serial == serial && !it->superseded)
            return &it->value;
    return nullptr;
}

Value Field::value() const
{
    // The empty check spares asking the data set for its serial on ordinary reads. With no visible
    // edit serial or no live proposal, the stored row value is read.
    if (!proposals_.empty())
        if (const auto serial = dataSet_.visibleEditSerial())
            if (const Value* proposed = proposal(*serial))
                return *proposed;
    return dataSet_.fieldValue(index_);
}

bool Field::isNull() const
{
    return db::isNull(value());
}

QString Field::asString() const
{
    const Value v = value();
    if (const auto* i = std::get_if<qint64>(&v)) {
        // Currency, Logical and the integer types all hold qint64; def_.type decides how the
        // number is shown.
        if (def_.type == FieldType::Currency)
            return conversions::formatCurrency(*i);
        if (def_.type == FieldType::Logical)
            return *i ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(*i);
    }
    if (const auto* d = std::get_if<double>(&v))
        return def_.type == FieldType::DateTime ? conversions::formatDateTime(*d)
                                                : conversions::formatFloat(*d);
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    // Bytes become text as Latin-1, one character per byte.
    if (const auto* b = std::get_if<QByteArray>(&v))
        return QString::fromLatin1(*b);
    return {};
}

int Field::asInteger() const
{
    // Conversion to int is modular in C++20, so a value beyond int range wraps rather than
    // throwing.
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    const Value v = value();
    // Currency holds value x currencyScale and rounds half to even back to units. For example,
    // with a scale of 10000, 25000 gives 2.5 and then 2.
    if (const auto* i = std::get_if<qint64>(&v))
        return def_.type == FieldType::Currency
            ? roundToInteger(double(*i) / double(conversions::currencyScale))
            : *i;
    if (const auto* d = std::get_if<double>(&v))
        return roundToInteger(*d);
    if (const auto* s = std::get_if<QString>(&v)) {
        // Blank or whitespace-only text reads as 0, not as an error. Null and bytes also give 0.
        if (s->trimmed().isEmpty())
            return 0;
        if (const auto parsed = conversions::parseInteger(*s))
            return *parsed;
        conversionFailed(*s, "integer");
    }
    return 0;
}

std::optional<int> Field::asOptionalInteger() const
{
    return isNull() ? std::nullopt : std::optional<int>(asInteger());
}

std::optional<double> Field::asOptionalFloat() const
{
    return isNull() ? std::nullopt : std::optional<double>(asFloat());
}

double Field::asFloat() const
{
    const Value v = value();
    if (const auto* i = std::get_if<qint64>(&v))
        return def_.type == FieldType::Currency ? double(*i) / double(conversions::currencyScale)
                                                : double(*i);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return 0;
        if (const auto parsed = conversions::parseFloat(*s))
            return *parsed;
        conversionFailed(*s, "float");
    }
    return 0;
}

qint64 Field::asCurrency() const
{
    const Value v = value();
    // A plain integer is scaled up to currency units. A float goes through currencyOfFloat, which
    // can refuse it.
    if (const auto* i = std::get_if<qint64>(&v))
        return def_.type == FieldType::Currency ? *i : *i * conversions::currencyScale;
    if (const auto* d = std::get_if<double>(&v)) {
        if (const auto scaled = conversions::currencyOfFloat(*d))
            return *scaled;
        // The message shows the float as formatFloat text, with the float kind.
        conversionFailed(conversions::formatFloat(*d), "float");
    }
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return 0;
        if (const auto parsed = conversions::parseCurrency(*s))
            return *parsed;
        conversionFailed(*s, "float");
    }
    return 0;
}

bool Field::asBoolean() const
{
    const Value v = value();
    // Any non-zero number is true; text goes through parseBoolean.
    if (const auto* i = std::get_if<qint64>(&v))
        return *i != 0;
    if (const auto* d = std::get_if<double>(&v))
        return *d != 0;
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return false;
        if (const auto parsed = conversions::parseBoolean(*s))
            return *parsed;
        conversionFailed(*s, "boolean");
    }
    return false;
}

double Field::asDateTime() const
{
    const Value v = value();
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    // An integer is taken as a day count.
    if (const auto* i = std::get_if<qint64>(&v))
        return double(*i);
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return 0;
        if (const auto parsed = conversions::parseDateTime(*s))
            return *parsed;
        conversionFailed(*s, "date");
    }
    return 0;
}

QByteArray Field::asBytes() const
{
    const Value v = value();
    if (const auto* b = std::get_if<QByteArray>(&v))
        return *b;
    // Text comes back as UTF-8; null and numbers give empty bytes.
    if (const auto* s = std::get_if<QString>(&v))
        return s->toUtf8();
    return {};
}

void Field::setValue(const Value& value)
{
    // Each check before the push throws without touching the buffer or running any handler.
    dataSet_.checkCanAssign(*this);
    // uncut sees the raw value first, so the overlong-text rule and number handling act on the
    // text before normalised cuts it to width.
    Value v = normalised(uncut(value));
    checkRange(v);
    const quint64 serial = dataSet_.editSerial();
    const bool quiet = dataSet_.fieldsQuiet();
    // While OnValidate runs, value() returns v for this edit serial, both to the handler and to
    // anything it reads.
    proposals_.push_back({v, serial});
    try {
        // fieldsQuiet suppresses OnValidate and OnChange, but not the store or fieldChanged.
        if (auto validate = events_.onValidate; validate && !quiet)
            validate(*this);
    } catch (...) {
        // The proposal is removed and the exception propagates, so only this assignment is refused
        // and nothing is stored.
        proposals_.pop_back();
        throw;
    }
    // Popped before storing, so reads now go to the buffer. Outer proposals of the same buffer are
    // later only marked superseded, not erased, because each outer setValue pops its own entry by
    // position when it returns.
    proposals_.pop_back();
    // The handler may have posted or moved the data set: the value goes only into the buffer
    // it was proposed for, and only while that buffer is still being edited.
    if (!dataSet_.storeFieldValue(index_, std::move(v), serial))
        return;
    // An outer validation of this field now reads the stored value, as the platform did.
    for (Proposal& outer : proposals_)
        if (outer.serial == serial)
            outer.superseded = true;
    // Reached only when the store succeeded. A store the data set declines returns before OnChange
    // and fieldChanged.
    if (auto change = events_.onChange; change && !quiet)
        change(*this);
    dataSet_.fieldChanged(*this);
}

Value Field::toCheckedStored(const Value& value) const
{
    // Skips uncut, so neither the overlong-text rule nor the number-text handling applies here.
    Value v = normalised(value);
    checkRange(v);
    return v;
}

void Field::setAsString(const QString& text)
{
    setValue(fromText(text));
}

void Field::checkAssignable(const QString& text) const
{
    // Same conversion chain as setAsString, without the data set's assign check, handlers or
    // store.
    checkRange(normalised(uncut(fromText(text))));
}

void Field::setAsInteger(qint64 value)
{
    setValue(fromInteger(value));
}

void Field::setAsFloat(double value)
{
    setValue(fromFloat(value));
}

void Field::setAsCurrency(qint64 scaled)
{
    setValue(fromCurrency(scaled));
}

void Field::setAsBoolean(bool value)
{
    // Logical fields hold 1 or 0. Other types receive the text, which their own fromText parses.
    if (def_.type == FieldType::Logical)
        setValue(qint64(value ? 1 : 0));
    else
        setAsString(value ? QStringLiteral("True") : QStringLiteral("False"));
}

void Field::setAsDateTime(double days)
{
    // DateTime and Float hold the day count as given; other types get the formatted date text.
    if (def_.type == FieldType::DateTime || def_.type == FieldType::Float)
        setValue(days);
    else
        setAsString(conversions::formatDateTime(days));
}

void Field::setAsBytes(const QByteArray& bytes)
{
    setValue(bytes);
}

void Field::clear()
{
    setValue(Value{});
}

QString Field::text() const
{
    // OnGetText, when set, replaces both texts; displayText passes true.
    if (auto getText = events_.onGetText)
        return getText(*this, false);
    return asString();
}

QString Field::displayText() const
{
    if (auto getText = events_.onGetText)
        return getText(*this, true);
    // The display format applies only to numeric types, and null shows as empty text rather than a
    // formatted 0.
    if (!def_.displayFormat.isEmpty() && isNumeric(def_.type))
        return isNull() ? QString() : text::FormatFloat(def_.displayFormat, asFloat());
    return asString();
}

void Field::setText(const QString& text)
{
    if (auto setTextHandler = events_.onSetText)
        setTextHandler(*this, text);
    else
        setAsString(text);
}

int Field::textLimit() const
{
    if (events_.onTextLimit)
        return events_.onTextLimit(*this);
    // Only Text fields report their width; Memo and all others give 0.
    return def_.type == FieldType::Text ? def_.size : 0;
}

Value Field::fromInteger(qint64 value) const
{
    switch (def_.type) {
    case FieldType::Float:
    case FieldType::DateTime:
        return double(value);
    case FieldType::Currency:
        // An integer becomes currency by multiplying by the scale.
        return value * conversions::currencyScale;
    case FieldType::Text:
    case FieldType::Memo:
        return QString::number(value);
    case FieldType::Logical:
        // Any non-zero integer is stored as 1.
        return qint64(value != 0);
    default:
        return value;
    }
}

Value Field::fromFloat(double value) const
{
    switch (def_.type) {
    case FieldType::Int16:
    case FieldType::Int32:
        // A float into an integer field rounds half to even: 2.5 stores 2.
        return roundToInteger(value);
    case FieldType::Currency:
        if (const auto scaled = conversions::currencyOfFloat(value))
            return *scaled;
        // The bounds in the error are the scaled money limits divided by the money scale, so they
        // are in units.
        throw FieldRangeError(value, displayName(),
            double(text::kMinScaledMoney) / double(text::kMoneyScale),
            double(text::kMaxScaledMoney) / double(text::kMoneyScale));
    case FieldType::Text:
    case FieldType::Memo:
        return conversions::formatFloat(value);
    case FieldType::Logical:
        return qint64(value != 0);
    default:
        return value;
    }
}

Value Field::fromCurrency(qint64 scaled) const
{
    switch (def_.type) {
    case FieldType::Currency:
        return scaled;
    case FieldType::Text:
    case FieldType::Memo:
        return conversions::formatCurrency(scaled);
    default:
        // Other types take the currency as a float in units and follow fromFloat. An integer field
        // therefore rounds: 25000 at a scale of 10000 gives 2.5, stored as 2.
        return fromFloat(double(scaled) / double(conversions::currencyScale));
    }
}

Value Field::fromText(const QString& text) const
{
    // Text and Memo keep the text exactly as given.
    if (isTextual(def_.type))
        return text;
    // Blank text for any non-text type means null.
    if (text.trimmed().isEmpty())
        return {};
    // Every failing case ends in the noreturn conversionFailed, so no case falls through into the
    // next.
    switch (def_.type) {
    case FieldType::Blob:
        // A picture or other data changes only as bytes: typed text never becomes its content.
        conversionFailed(text, "blob");
    case FieldType::Int16:
    case FieldType::Int32:
        if (const auto v = conversions::parseInteger(text))
            return *v;
        conversionFailed(text, "integer");
    case FieldType::Currency:
        if (const auto v = conversions::parseCurrency(text))
            return *v;
        conversionFailed(text, "float");
    case FieldType::Logical:
        if (const auto v = conversions::parseBoolean(text))
            return qint64(*v);
        conversionFailed(text, "boolean");
    case FieldType::DateTime:
        if (const auto v = conversions::parseDateTime(text))
            return *v;
        conversionFailed(text, "date");
    default:
        // Float, and any type not listed, parses as a float.
        if (const auto v = conversions::parseFloat(text))
            return *v;
        conversionFailed(text, "float");
    }
}

// Brings a value of any kind into the field's stored representation.
Value Field::normalised(Value value) const
{
    // Currency integers are already scaled and pass unchanged; other integers are converted by
    // type.
    if (const auto* i = std::get_if<qint64>(&value))
        return def_.type == FieldType::Currency ? value : fromInteger(*i);
    if (const auto* d = std::get_if<double>(&value))
        return fromFloat(*d);
    if (const auto* s = std::get_if<QString>(&value)) {
        // Only Text fields are cut to width. Memo text passes unchanged, and other types parse the
        // text.
        if (def_.type == FieldType::Text)
            return cutToWidth(*s, def_.size);
        return isTextual(def_.type) ? value : fromText(*s);
    }
    // Bytes stay bytes only in Blob fields. Elsewhere they are read as UTF-8 text and parsed, so a
    // non-textual field refuses them through conversionFailed.
    if (const auto* b = std::get_if<QByteArray>(&value))
        return def_.type == FieldType::Blob ? value : fromText(QString::fromUtf8(*b));
    return value;
}

// A text the field would cut goes to the file's rules for such texts first. A number the
// field keeps as decimal text is then never cut, nor kept with an exponent no decimal text
// reads ("1e+16"): it keeps as many of its decimals as the width holds, in plain digits, as a
// file read keeps them, or is refused as beyond the field's range. A number given as such is
// taken as its text first, so that no way of assigning one passes the rule by.
Value Field::uncut(const Value& value) const
{
    const bool given
        = std::holds_alternative<double>(value) || std::holds_alternative<qint64>(value);
    // A number for a number-holding text field first becomes its text through normalised, then
    // passes through uncut again as text.
    if (given && def_.type == FieldType::Text && def_.holdsNumber)
        return uncut(normalised(value));
    const auto* text = std::get_if<QString>(&value);
    if (!text || def_.type != FieldType::Text)
        return value;
    const bool fits = fitsWidth(*text, def_.size);
    // Runs for every overlong text, number-holding or not, before any cut is made.
    if (!fits)
        dataSet_.checkOverlongText(*this, *text);
    // Plain text, or a fitting number without an exponent, is returned as given; normalised cuts
    // it later if needed.
    if (!def_.holdsNumber || (fits && !text->contains(u'e', Qt::CaseInsensitive)))
        return value;
    const std::optional<double> number = text::TryStrToFloat(*text);
    // Text that does not read as a number is left for normalised to cut.
    if (!number)
        return value;
    try {
        // A ConvertError becomes a FieldRangeError carrying the bounds numberTextRange gives for
        // this width.
        return text::numberTextForField(*number, def_.size);
    } catch (const text::ConvertError&) {
        const auto [least, most] = numberTextRange(def_.size);
        throw FieldRangeError(*number, displayName(), least, most);
    }
}

void Field::checkRange(const Value& value) const
{
    // Only numeric types are range-checked, and null always passes.
    if (!isNumeric(def_.type) || db::isNull(value))
        return;
    double low = -std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::max();
    if (def_.type == FieldType::Int16) {
        low = -32768;
        high = 32767;
    } else if (def_.type == FieldType::Int32) {
        low = -2147483648.0;
        high = 2147483647.0;
    }
    // The field's own bounds can only narrow the type's range: a minValue of -40000 on an Int16
    // still leaves -32768 as the low bound.
    if (def_.minValue || def_.maxValue) {
        low = std::max(low, def_.minValue.value_or(low));
        high = std::min(high, def_.maxValue.value_or(high));
    }
    // Currency compares in units after dividing by the scale. Other values compare as their qint64
    // or double.
    const double v = def_.type == FieldType::Currency
        ? double(std::get<qint64>(value)) / double(conversions::currencyScale)
        : (std::holds_alternative<qint64>(value) ? double(std::get<qint64>(value))
                                                 : std::get<double>(value));
    if (v < low || v > high)
        throw FieldRangeError(v, displayName(), low, high);
}

void Field::conversionFailed(const QString& text, const char* kind) const
{
    // Maps the kind tag to its label for the message. Any other tag, "float" included, gives the
    // last label.
    const QString what = qstrcmp(kind, "integer") == 0 ? QStringLiteral("整数値")
        : qstrcmp(kind, "date") == 0                   ? QStringLiteral("日付")
        : qstrcmp(kind, "boolean") == 0                ? QStringLiteral("論理値")
        : qstrcmp(kind, "blob") == 0                   ? QStringLiteral("ﾊﾞｲﾅﾘ値")
                                                       : QStringLiteral("浮動小数点数値");
    throw ConversionError(QStringLiteral("'%1' は項目 '%2' の%3として正しくありません")
                              .arg(text, displayName(), what));
}

} // namespace rova::db
