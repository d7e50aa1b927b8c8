/*
 * Moves values between table rows and fixed-width binary records. The constructor binds each field
 * of a record layout to its column in a table definition once; encode and decode then walk those
 * bindings, at the offsets of a chosen slot when a record repeats a group of fields. The free
 * functions integerOf, doubleOf, textOf and bytesOf read a FieldValue as the wanted kind whatever
 * it holds, and serve both directions.
 */
#include "estimate_files/recordcodec.h"

#include "core/currency.h"
#include "estimate_files/numbertext.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace rova::estimate_files {

using text::readFloat64;
using text::readInt16;
using text::readInt32;
using text::readInt8;
using text::readUInt16;
using text::readUInt8;

namespace {

bool isSkipped(const char* name, std::initializer_list<const char*> skipped)
{
    return std::any_of(skipped.begin(), skipped.end(),
        [name](const char* s) { return std::strcmp(s, name) == 0; });
}

// The encodings whose decoded value stays an integer; Code8, Num16 and CodeText are read as
// integers too but become text in decodeField.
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

qint64 readInteger(FieldEncoding encoding, QByteArrayView record, int offset)
{
    switch (encoding) {
    case FieldEncoding::UInt8:
    case FieldEncoding::Code8:
        return readUInt8(record, offset);
    case FieldEncoding::Int8:
        return readInt8(record, offset);
    case FieldEncoding::Int16:
    case FieldEncoding::Num16:
        return readInt16(record, offset);
    case FieldEncoding::UInt16:
        return readUInt16(record, offset);
    case FieldEncoding::Int32:
    case FieldEncoding::CodeText:
        return readInt32(record, offset);
    case FieldEncoding::Bool:
        // Any nonzero byte reads as 1.
        return readUInt8(record, offset) != 0 ? 1 : 0;
    default:
        return 0;
    }
}

void writeInteger(FieldEncoding encoding, QByteArray& record, int offset, qint64 value)
{
    switch (encoding) {
    case FieldEncoding::UInt8:
    case FieldEncoding::Int8:
    case FieldEncoding::Code8:
        // Values are cut to the field's width by the unsigned cast; e.g. 300 in UInt8 becomes 44,
        // and -1 in Int16 becomes 0xFFFF, which readInt16 reads back as -1.
        text::writeUInt8(record, offset, std::uint8_t(value));
        break;
    case FieldEncoding::Int16:
    case FieldEncoding::UInt16:
    case FieldEncoding::Num16:
        text::writeUInt16(record, offset, std::uint16_t(value));
        break;
    case FieldEncoding::Int32:
    case FieldEncoding::CodeText:
        text::writeInt32(record, offset, std::int32_t(value));
        break;
    case FieldEncoding::Bool:
        text::writeUInt8(record, offset, value != 0 ? 1 : 0);
        break;
    default:
        break;
    }
}

double currencyToDouble(const FieldValue& value)
{
    // A qint64 in a currency column is the Currency's scaled value, as currencyFromDouble stores
    // it; any other kind goes through doubleOf.
    if (const qint64* scaled = std::get_if<qint64>(&value))
        return core::Currency::fromScaled(*scaled).toDouble();
    return doubleOf(value);
}

FieldValue currencyFromDouble(double value)
{
    const std::optional<core::Currency> amount = core::Currency::fromDouble(value);
    // A double that Currency cannot hold fails the conversion with the value in the message.
    if (!amount)
        throw text::ConvertError(
            QStringLiteral("'%1' は金額として正しくありません").arg(text::FloatToStr(value)));
    return amount->scaled();
}

/// The common plain number texts ("12", "-1.5") read without the strict parser's
/// allocations; nullopt sends anything else (blanks, exponents, errors) to the strict one.
template <typename Number> std::optional<Number> plainNumber(const QString& text)
{
    constexpr int kMaxLength = 32;
    const qsizetype length = text.size();
    // Empty texts and texts over 32 characters go to the strict parser; the limit also bounds the
    // buffer below.
    if (length == 0 || length > kMaxLength)
        return std::nullopt;
    char ascii[kMaxLength];
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'.'))
            return std::nullopt;
        ascii[i] = char(c);
    }
    Number value{};
    const auto [end, error] = std::from_chars(ascii, ascii + length, value);
    // from_chars must consume every character; e.g. "1.5" read as qint64 stops at the '.', so
    // nullopt sends it to the strict parser.
    if (error != std::errc() || end != ascii + length)
        return std::nullopt;
    return value;
}

FieldValue textOrNull(QString text)
{
    // An empty text is stored as null.
    if (text.isEmpty())
        return {};
    return text;
}

} // namespace

qint64 integerOf(const FieldValue& value)
{
    if (const qint64* i = std::get_if<qint64>(&value))
        return *i;
    // A double is truncated toward zero, e.g. -2.7 gives -2.
    if (const double* d = std::get_if<double>(&value))
        return qint64(*d);
    if (const QString* s = std::get_if<QString>(&value)) {
        if (const std::optional<qint64> plain = plainNumber<qint64>(*s))
            return *plain;
        // A blank or whitespace-only text counts as 0; any other text goes to StrToInt64.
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
    // A null or a byte array gives an empty text.
    return {};
}

QByteArray bytesOf(const FieldValue& value)
{
    if (const QByteArray* b = std::get_if<QByteArray>(&value))
        return *b;
    return {};
}

RecordCodec::RecordCodec(std::span<const RecordField> fields, const db::TableDef& def,
    std::initializer_list<const char*> skipped)
{
    fields_.reserve(fields.size());
    for (const RecordField& field : fields) {
        // A skipped field binds to no column, so it is neither read nor written.
        if (isSkipped(field.name, skipped))
            continue;
        const int column = def.fieldIndex(QString::fromLatin1(field.name));
        // A record field the table lacks throws at construction, before any file is touched.
        if (column < 0)
            throw std::invalid_argument(
                "table " + def.fileName.toStdString() + " has no field " + field.name);
        const db::FieldDef& target = def.fields[column];
        // textWidth is the column's width only for text columns; cutText is set when the record
        // field is wider, e.g. a 20-byte field bound to a 10-byte column, so decoded text is cut
        // to fit.
        const int textWidth = target.type == db::FieldType::Text ? target.size : 0;
        fields_.push_back({field, column, textWidth, textWidth > 0 && field.width > textWidth});
    }
}

void RecordCodec::encode(const Row& row, QByteArray& record, int slot) const
{
    // Record bytes outside the bound fields keep what the record already held.
    for (const BoundField& bound : fields_)
        encodeField(bound, row.at(bound.column), record, bound.field.offsetOf(slot));
}

void RecordCodec::decode(QByteArrayView record, Row& row, int slot) const
{
    // Columns without a binding keep their values in the row.
    for (const BoundField& bound : fields_)
        row.at(bound.column) = decodeField(bound, record, bound.field.offsetOf(slot));
}

void RecordCodec::encodeField(
    const BoundField& bound, const FieldValue& value, QByteArray& record, int offset) const
{
    const RecordField& field = bound.field;
    switch (field.encoding) {
    case FieldEncoding::Double:
    // A NumText column's text is written as a float64 through doubleOf.
    case FieldEncoding::NumText:
        text::writeFloat64(record, offset, doubleOf(value));
        break;
    case FieldEncoding::Currency:
        text::writeFloat64(record, offset, currencyToDouble(value));
        break;
    case FieldEncoding::Text:
        text::writeText(record, offset, field.width, textOf(value));
        break;
    case FieldEncoding::ZText:
        text::writeZeroTerminatedText(record, offset, field.width, textOf(value));
        break;
    case FieldEncoding::Char: {
        const QByteArray bytes = text::toCp932(textOf(value));
        // Only the first CP932 byte of the text is kept; an empty text writes 0.
        text::writeUInt8(record, offset, bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]));
        break;
    }
    default:
        writeInteger(field.encoding, record, offset, integerOf(value));
        break;
    }
}

FieldValue RecordCodec::decodeField(
    const BoundField& bound, QByteArrayView record, int offset) const
{
    const RecordField& field = bound.field;
    switch (field.encoding) {
    case FieldEncoding::Double: {
        const double value = readFloat64(record, offset);
        // With zeroIsEmpty a stored 0 reads back as null.
        if (field.zeroIsEmpty && value == 0)
            return {};
        return value;
    }
    case FieldEncoding::NumText:
        // The float is formatted as text for the column's width.
        return numberTextForField(readFloat64(record, offset), bound.textWidth);
    case FieldEncoding::Currency:
        return currencyFromDouble(readFloat64(record, offset));
    case FieldEncoding::Text:
    case FieldEncoding::ZText: {
        QString text = text::readText(record, offset, field.width);
        if (bound.cutText)
            text = text::cutToBytes(text, bound.textWidth);
        return textOrNull(std::move(text));
    }
    case FieldEncoding::Char: {
        const char byte = char(readUInt8(record, offset));
        // A zero byte reads back as null.
        return textOrNull(byte == 0 ? QString() : text::fromCp932(QByteArray(1, byte)));
    }
    default:
        break;
    }
    const qint64 number = readInteger(field.encoding, record, offset);
    // With zeroIsEmpty a stored 0 reads back as null, before any integer or text form is chosen.
    if (field.zeroIsEmpty && number == 0)
        return {};
    if (isIntegerEncoding(field.encoding))
        return number;
    return integerTextForField(number, bound.textWidth); // Code8, Num16, CodeText
}

} // namespace rova::estimate_files
