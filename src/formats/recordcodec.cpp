/*
 * Moves values between work-table rows and fixed-layout, little-endian estimate-file records. The
 * constructor binds each RecordField to its table column once, working out its stored size,
 * whether it decodes as text, and how far slot 0 reaches. It also keeps a copy of the fields
 * sorted by encoding. encode and decode take an unchecked fast path when fitsInto shows the whole
 * slot lies inside the record, and otherwise check each field's range in table order. The free
 * functions turn a FieldValue into the integer, double, text or bytes an encoding needs.
 */
#include "formats/recordcodec.h"

#include "model/currency.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"
#include "platform/text/numbertext.h"

#include <QtEndian>

#include <bit>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace rova::formats {

namespace {

// Names are compared by content, so equal names from different literals match. An empty list skips
// nothing.
bool isSkipped(const char* name, std::span<const char* const> skipped)
{
    return std::any_of(skipped.begin(), skipped.end(),
        [name](const char* s) { return std::strcmp(s, name) == 0; });
}

/// True when a field of `encoding` is decoded as a text of the table.
bool isTextEncoding(FieldEncoding encoding)
{
    switch (encoding) {
    case FieldEncoding::Text:
    case FieldEncoding::ZText:
    case FieldEncoding::Char:
    case FieldEncoding::Code8:
    case FieldEncoding::Num16:
    case FieldEncoding::NumText:
    case FieldEncoding::CodeText:
        return true;
    default:
        return false;
    }
}

// Code8, Num16 and CodeText also load as integers but are returned as text, so they are not listed
// here.
bool isIntegerEncoding(FieldEncoding encoding)
{
    switch (encoding) {
    case FieldEncoding::UInt8:
    case FieldEncoding::Int8:
    case FieldEncoding::Int16:
    case FieldEncoding::UInt16:
    case FieldEncoding::Int32:
    case FieldEncoding::Bool:
        return true;
    default:
        return false;
    }
}

/// The bytes a field of `field`'s encoding takes in a record.
int storedSize(const RecordField& field)
{
    // Char, UInt8, Int8, Bool and Code8 fall to the default of one byte.
    switch (field.encoding) {
    case FieldEncoding::Text:
    case FieldEncoding::ZText:
        return field.width;
    case FieldEncoding::Int16:
    case FieldEncoding::UInt16:
    case FieldEncoding::Num16:
        return 2;
    case FieldEncoding::Int32:
    case FieldEncoding::CodeText:
        return 4;
    case FieldEncoding::Double:
    case FieldEncoding::Currency:
    case FieldEncoding::NumText:
        return 8;
    default:
        return 1;
    }
}

template <typename T> T load(const char* at)
{
    // Reads through a char pointer whatever its alignment or the host's byte order.
    return qFromLittleEndian<T>(at);
}

template <typename T> void store(char* at, T value)
{
    qToLittleEndian<T>(value, at);
}

double loadDouble(const char* at)
{
    // The bytes are put in host order first, then reinterpreted as an IEEE double.
    return std::bit_cast<double>(load<std::uint64_t>(at));
}

void storeDouble(char* at, double value)
{
    store(at, std::bit_cast<std::uint64_t>(value));
}

// Signed encodings sign-extend. The bytes FF FF load as -1 for Int16 and as 65535 for UInt16.
qint64 loadInteger(FieldEncoding encoding, const char* at)
{
    switch (encoding) {
    case FieldEncoding::UInt8:
    case FieldEncoding::Code8:
        return load<std::uint8_t>(at);
    case FieldEncoding::Int8:
        return load<std::int8_t>(at);
    case FieldEncoding::Int16:
    case FieldEncoding::Num16:
        return load<std::int16_t>(at);
    case FieldEncoding::UInt16:
        return load<std::uint16_t>(at);
    case FieldEncoding::Int32:
    case FieldEncoding::CodeText:
        return load<std::int32_t>(at);
    case FieldEncoding::Bool:
        return load<std::uint8_t>(at) != 0 ? 1 : 0;
    default:
        return 0;
    }
}

// Casts keep only the low bytes. For example, 300 stored as UInt8 becomes 44. Int16 and UInt16
// share the uint16 cast because the stored bits are the same.
void storeInteger(FieldEncoding encoding, char* at, qint64 value)
{
    switch (encoding) {
    case FieldEncoding::UInt8:
    case FieldEncoding::Int8:
    case FieldEncoding::Code8:
        store(at, std::uint8_t(value));
        break;
    case FieldEncoding::Int16:
    case FieldEncoding::UInt16:
    case FieldEncoding::Num16:
        store(at, std::uint16_t(value));
        break;
    case FieldEncoding::Int32:
    case FieldEncoding::CodeText:
        store(at, std::int32_t(value));
        break;
    case FieldEncoding::Bool:
        store(at, std::uint8_t(value != 0 ? 1 : 0));
        break;
    default:
        break;
    }
}

/// Calls `use` with the value as a text (see textOf), without copying a text value.
template <typename Use> void withText(const FieldValue& value, Use use)
{
    if (const QString* s = std::get_if<QString>(&value))
        use(QStringView(*s));
    else
        use(QStringView(textOf(value)));
}

/// Writes `text` as CP932 into the `width` bytes at `field`, cut at the width, zero-filled.
void storeText(char* field, int width, QStringView text)
{
    // Bytes after the length writeCp932 returns are zeroed. Width 10 with a 3-byte text leaves
    // bytes 3 to 9 zero.
    const qsizetype length = text::writeCp932(text, field, width);
    std::memset(field + length, 0, std::size_t(width - length));
}

/// The text of a zero-filled text field of `width` bytes.
QString loadText(const char* field, int width)
{
    const void* zero = std::memchr(field, 0, std::size_t(width));
    // A field full to its width has no zero and is read whole.
    const qsizetype length = zero ? static_cast<const char*>(zero) - field : width;
    return text::fromCp932(QByteArrayView(field, length));
}

double currencyToDouble(const FieldValue& value)
{
    // A qint64 holds the table's scaled money value, which Currency turns back into a double.
    if (const qint64* scaled = std::get_if<qint64>(&value))
        return model::Currency::fromScaled(*scaled).toDouble();
    return doubleOf(value);
}

FieldValue currencyFromDouble(double value)
{
    const std::optional<model::Currency> amount = model::Currency::fromDouble(value);
    // When the double cannot be held as an amount, ConvertError is thrown and the value is named
    // in the message.
    if (!amount)
        throw text::ConvertError(
            QStringLiteral("'%1' は金額として正しくありません").arg(text::FloatToStr(value)));
    return amount->scaled();
}

/// The common plain number texts ("12", "-1.5") read without the strict parser's
/// allocations; nullopt sends anything else (blanks, exponents, errors) to the strict one.
template <typename Number> std::optional<Number> plainNumber(const QString& text)
{
    // Texts are copied into a stack buffer, so anything longer goes to the strict parser.
    constexpr int kMaxLength = 32;
    const qsizetype length = text.size();
    if (length == 0 || length > kMaxLength)
        return std::nullopt;
    char ascii[kMaxLength];
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        // Characters outside digits, '-' and '.' (such as "1e3", " 12" or "+5") go to the strict
        // parser.
        if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'.'))
            return std::nullopt;
        ascii[i] = char(c);
    }
    Number value{};
    const auto [end, error] = std::from_chars(ascii, ascii + length, value);
    // All characters must be consumed. "12.5" read as qint64 stops at '.', so it goes on to
    // StrToInt64.
    if (error != std::errc() || end != ascii + length)
        return std::nullopt;
    return value;
}

FieldValue textOrNull(QString text)
{
    // An empty text decodes as null, the same as an absent value.
    if (text.isEmpty())
        return {};
    return text;
}

} // namespace

qint64 integerOf(const FieldValue& value)
{
    if (const qint64* i = std::get_if<qint64>(&value))
        return *i;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const double* d = std::get_if<double>(&value))
        return qint64(*d);
    if (const QString* s = std::get_if<QString>(&value)) {
        if (const std::optional<qint64> plain = plainNumber<qint64>(*s))
            return *plain;
        // A blank or whitespace-only text gives 0 and never reaches the strict parser.
        return s->trimmed().isEmpty() ? 0 : text::StrToInt64(*s);
    }
    return 0;
}

double doubleOf(const FieldValue& value)
{
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const qint64* i = std::get_if<qint64>(&value))
        return double(*i);
    if (const QString* s = std::get_if<QString>(&value)) {
        if (const std::optional<double> plain = plainNumber<double>(*s))
            return *plain;
        return s->trimmed().isEmpty() ? 0.0 : text::StrToFloat(*s);
    }
    return 0.0;
}

QString textOf(const FieldValue& value)
{
    if (const QString* s = std::get_if<QString>(&value))
        return *s;
    if (const qint64* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const double* d = std::get_if<double>(&value))
        return text::FloatToStr(*d);
    return {};
}

QByteArray bytesOf(const FieldValue& value)
{
    if (const QByteArray* b = std::get_if<QByteArray>(&value))
        return *b;
    return {};
}

RecordCodec::RecordCodec(std::span<const RecordField> fields, const db::TableDef& def,
    std::span<const char* const> skipped)
{
    fields_.reserve(fields.size());
    for (const RecordField& field : fields) {
        if (isSkipped(field.name, skipped))
            continue;
        // fieldIndex returns a negative index for a name the table lacks.
        const int column = def.fieldIndex(QString::fromLatin1(field.name));
        if (column < 0)
            throw std::invalid_argument(
                "table " + def.fileName.toStdString() + " has no field " + field.name);
        const db::FieldDef& target = def.fields[column];
        // For example, a record text 40 bytes wide bound to a 30-byte table field gets cutText.
        const int textWidth = target.type == db::FieldType::Text ? target.size : 0;
        const int size = storedSize(field);
        fields_.push_back({field, column, textWidth, textWidth > 0 && field.width > textWidth, size,
            isTextEncoding(field.encoding)});
        // Any negative offset, size or stride turns off the fast path for good, so every access is
        // checked.
        if (field.offset < 0 || size < 0 || field.stride < 0)
            checkedOnly_ = true;
        // A field at offset 100 with size 8 makes extent_ at least 108.
        extent_ = std::max(extent_, field.offset + size);
        maxStride_ = std::max(maxStride_, field.stride);
    }
    encodeOrder_ = fields_;
    // stable_sort groups fields by encoding value while keeping table order within each group.
    std::stable_sort(
        encodeOrder_.begin(), encodeOrder_.end(), [](const BoundField& a, const BoundField& b) {
            return a.field.encoding < b.field.encoding;
        });
}

bool RecordCodec::fitsInto(qsizetype recordSize, int slot) const
{
    // Slot n ends at most at extent_ + n * maxStride_, because no stride exceeds maxStride_. For
    // example, extent_ 120, maxStride_ 40 and slot 2 need a record of at least 200 bytes. The
    // qint64 casts keep the sum from overflowing int.
    return !checkedOnly_ && slot >= 0 && qint64(extent_) + qint64(slot) * maxStride_ <= recordSize;
}

void RecordCodec::checkFields(qsizetype recordSize, int slot, const BoundField& bound) const
{
    text::checkRange(recordSize, bound.field.offsetOf(slot), bound.size);
}

void RecordCodec::encode(const Row& row, QByteArray& record, int slot) const
{
    if (!fitsInto(record.size(), slot)) {
        encodeInTableOrder(row, record, slot);
        return;
    }
    char* base = record.data();
    try {
        // Fields of one encoding after another keep the processor's branches predictable.
        for (const BoundField& bound : encodeOrder_)
            encodeField(bound, row.at(bound.column), base + bound.field.offsetOf(slot));
    } catch (...) {
        // The error of the first field in table order is the one to report.
        encodeInTableOrder(row, record, slot);
        // If the table-order pass finishes without throwing, the original error is rethrown.
        throw;
    }
}

void RecordCodec::encodeInTableOrder(const Row& row, QByteArray& record, int slot) const
{
    for (const BoundField& bound : fields_) {
        checkFields(record.size(), slot, bound);
        encodeField(bound, row.at(bound.column), record.data() + bound.field.offsetOf(slot));
    }
}

void RecordCodec::decode(QByteArrayView record, Row& row, int slot) const
{
    // Computed once per record. A false result checks each field before it is read.
    const bool fits = fitsInto(record.size(), slot);
    const char* base = record.data();
    for (const BoundField& bound : fields_) {
        if (!fits)
            checkFields(record.size(), slot, bound);
        row.at(bound.column) = decodeField(bound, base + bound.field.offsetOf(slot));
    }
}

void RecordCodec::decode(QByteArrayView record, Row& row, LastRecord& last) const
{
    // Forgotten while decoding, so a record that throws leaves nothing to share.
    const bool comparable = std::exchange(last.valid, false) && last.bytes.size() == record.size();
    // A record off the fast path leaves last invalid, so the next record is decoded afresh.
    if (!fitsInto(record.size(), 0)) {
        decode(record, row);
        return;
    }
    last.texts.resize(fields_.size());
    const char* base = record.data();
    const char* previous = last.bytes.constData();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const BoundField& bound = fields_[i];
        // Only slot 0 is used here, so the plain offset is the field's position.
        const int offset = bound.field.offset;
        FieldValue& value = row.at(bound.column);
        // Non-text values are cheap to remake, so only text fields are compared with the last
        // record.
        if (!bound.text) {
            value = decodeField(bound, base + offset);
        } else if (comparable
            && std::memcmp(base + offset, previous + offset, std::size_t(bound.size)) == 0) {
            // Assigning a stored QString shares its buffer instead of building a new string.
            value = last.texts[i];
        } else {
            value = decodeField(bound, base + offset);
            last.texts[i] = value;
        }
    }
    // The copy reuses the buffer of the record before: no allocation per record.
    last.bytes.resize(record.size());
    std::memcpy(last.bytes.data(), record.data(), std::size_t(record.size()));
    last.valid = true;
}

void RecordCodec::encodeField(const BoundField& bound, const FieldValue& value, char* at) const
{
    const RecordField& field = bound.field;
    switch (field.encoding) {
    case FieldEncoding::Double:
    case FieldEncoding::NumText:
        // A double is stored as it is. Other types go through doubleOf, which may throw
        // ConvertError for a text that is not a number.
        if (const double* number = std::get_if<double>(&value))
            storeDouble(at, *number);
        else
            storeDouble(at, doubleOf(value));
        break;
    case FieldEncoding::Currency:
        storeDouble(at, currencyToDouble(value));
        break;
    case FieldEncoding::Text:
        withText(value, [&](QStringView text) { storeText(at, field.width, text); });
        break;
    case FieldEncoding::ZText:
        // Width 8 holds at most 7 text bytes, with byte 7 always zero. Width 0 writes nothing.
        if (field.width > 0) {
            withText(value, [&](QStringView text) { storeText(at, field.width - 1, text); });
            at[field.width - 1] = '\0';
        }
        break;
    case FieldEncoding::Char: {
        // An empty text leaves first at 0, which is stored as the empty marker.
        char first = 0;
        withText(value, [&](QStringView text) { text::writeCp932(text, &first, 1); });
        store(at, std::uint8_t(first));
        break;
    }
    default:
        // A qint64 is stored directly. Anything else is converted through integerOf.
        if (const qint64* number = std::get_if<qint64>(&value))
            storeInteger(field.encoding, at, *number);
        else
            storeInteger(field.encoding, at, integerOf(value));
        break;
    }
}

FieldValue RecordCodec::decodeField(const BoundField& bound, const char* at) const
{
    const RecordField& field = bound.field;
    switch (field.encoding) {
    case FieldEncoding::Double: {
        const double value = loadDouble(at);
        // With zeroIsEmpty, a stored 0.0 reads as null.
        if (field.zeroIsEmpty && value == 0)
            return {};
        return value;
    }
    case FieldEncoding::NumText:
        // The number is formatted by numberTextForField for the table field's width.
        return text::numberTextForField(loadDouble(at), bound.textWidth);
    case FieldEncoding::Currency:
        return currencyFromDouble(loadDouble(at));
    case FieldEncoding::Text:
    case FieldEncoding::ZText: {
        QString text = loadText(at, field.width);
        if (bound.cutText)
            text = text::cutToBytes(text, bound.textWidth);
        return textOrNull(std::move(text));
    }
    case FieldEncoding::Char: {
        const char byte = *at;
        // A zero byte gives a null value, and any other byte gives a one-byte CP932 text.
        return textOrNull(byte == 0 ? QString() : text::fromCp932(QByteArrayView(&byte, 1)));
    }
    default:
        break;
    }
    // Every encoding still unhandled here is stored as an integer.
    const qint64 number = loadInteger(field.encoding, at);
    if (field.zeroIsEmpty && number == 0)
        return {};
    if (isIntegerEncoding(field.encoding))
        return number;
    // The same width-aware formatting applies, for number texts held in an integer field.
    return text::integerTextForField(number, bound.textWidth); // Code8, Num16, CodeText
}

} // namespace rova::formats
