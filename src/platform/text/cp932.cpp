#include "platform/text/cp932.h"

#include "platform/text/cp932table.h"
#include "platform/text/converterror.h"

#include <QVarLengthArray>

#include <algorithm>

namespace rova::text {

namespace {

constexpr std::uint16_t kUnmappable = '?';

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// True when `unit` is one of the variation selectors that pick another code of a character.
inline bool isSelector(char16_t unit)
{
    return unit >= Cp932Table::kFirstSelector
        && unit < Cp932Table::kFirstSelector + Cp932Table::kSelectors;
}

/// The CP932 code (see Cp932Table::code) of the character at `units[at]`, moving `at` past
/// it: a surrogate pair, a lone surrogate and a character CP932 cannot hold each become '?'; a
/// character followed by the selector of one of its other codes takes that code.
inline std::uint16_t nextCode(
    const std::uint16_t* codes, const char16_t* units, qsizetype size, qsizetype& at)
{
    const char16_t unit = units[at++];
    if (unit < 0x80)
        return unit;
    if (QChar::isSurrogate(unit)) {
        if (QChar::isHighSurrogate(unit) && at < size && QChar::isLowSurrogate(units[at]))
            ++at;
        return kUnmappable;
    }
    if (at < size && isSelector(units[at])) {
        const std::uint16_t other = Cp932Table::instance().alternateCode(
            unit, units[at] - Cp932Table::kFirstSelector + 1);
        if (other != Cp932Table::kNone) {
            ++at;
            return other;
        }
    }
    const std::uint16_t code = codes[unit];
    return code == Cp932Table::kNone ? kUnmappable : code;
}

inline int widthOf(std::uint16_t code)
{
    return code > 0xFF ? 2 : 1;
}

/// Calls `visit(code, end)` for each character of `text` with its CP932 code and the index
/// of the unit after it, until `visit` returns false.
template <typename Visit> void forEachCode(QStringView text, Visit visit)
{
    const std::uint16_t* codes = Cp932Table::instance().codes();
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        const std::uint16_t code = nextCode(codes, units, size, at);
        if (!visit(code, at))
            return;
    }
}

/// Writes the CP932 bytes of `text` to `out`, at most `capacity` of them: a double-byte
/// character at the end keeps its first byte, unless `wholeCharacters`, which leaves it out.
/// Returns the number written.
qsizetype encodeInto(QStringView text, char* out, qsizetype capacity, bool wholeCharacters = false)
{
    const std::uint16_t* codes = Cp932Table::instance().codes();
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype at = 0; at < size && written < capacity;) {
        const std::uint16_t code = nextCode(codes, units, size, at);
        if (widthOf(code) == 2) {
            if (wholeCharacters && written + 2 > capacity)
                break;
            out[written++] = char(code >> 8);
            if (written == capacity)
                break;
        }
        out[written++] = char(code & 0xFF);
    }
    return written;
}

/// The number of bytes of the CP932 character at `in[at]`: 1 for a byte that is one, 2 for a
/// lead byte and its trail byte that make one, 0 for a byte that starts no character (an
/// invalid byte, a lead byte whose pair is none or that is cut off at the end).
inline int characterLength(const char16_t* singles, const char16_t* pairs,
    const unsigned char* in, qsizetype size, qsizetype at)
{
    const unsigned char byte = in[at];
    const char16_t single = singles[byte];
    if (single != Cp932Table::kNone)
        return single == Cp932Table::kByteEscape + byte ? 0 : 1;
    if (at + 1 < size && pairs[std::size_t(byte) << 8 | in[at + 1]] != Cp932Table::kNone)
        return 2;
    return 0;
}

/// Decodes `bytes` into `out` (room for one unit per byte); returns the units written. A byte
/// that starts no character becomes its escape and decoding goes on with the next byte; a
/// pair CP932 encodes differently gets the selector of its code (see Cp932Table).
qsizetype decodeInto(QByteArrayView bytes, char16_t* out)
{
    const Cp932Table& table = Cp932Table::instance();
    const char16_t* singles = table.singles();
    const char16_t* pairs = table.pairs();
    const std::uint8_t* alternates = table.alternates();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    char16_t* next = out;
    for (qsizetype at = 0; at < size;) {
        const unsigned char byte = in[at];
        switch (characterLength(singles, pairs, in, size, at)) {
        case 1:
            *next++ = singles[byte];
            ++at;
            break;
        case 2: {
            const std::size_t code = std::size_t(byte) << 8 | in[at + 1];
            *next++ = pairs[code];
            if (const std::uint8_t n = alternates[code])
                *next++ = char16_t(Cp932Table::kFirstSelector + n - 1);
            at += 2;
            break;
        }
        default:
            *next++ = char16_t(Cp932Table::kByteEscape + byte);
            ++at;
        }
    }
    return next - out;
}

QString decodeNonAscii(QByteArrayView bytes)
{
    QString result(bytes.size(), Qt::Uninitialized);
    result.truncate(decodeInto(bytes, reinterpret_cast<char16_t*>(result.data())));
    return result;
}

} // namespace

qsizetype invalidCp932At(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return -1;
    const Cp932Table& table = Cp932Table::instance();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = characterLength(table.singles(), table.pairs(), in, bytes.size(), at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

QString fromCp932Strict(QByteArrayView bytes, qsizetype offset)
{
    if (const qsizetype at = invalidCp932At(bytes); at >= 0)
        throw ConvertError(
            QStringLiteral("%1 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません").arg(offset + at + 1));
    return fromCp932(bytes);
}

bool isCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

QByteArray toCp932(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    result.truncate(encodeInto(text, result.data(), result.size()));
    return result;
}

QString fromCp932(QByteArrayView bytes)
{
    return isAscii(bytes) ? QString::fromLatin1(bytes) : decodeNonAscii(bytes);
}

qsizetype writeCp932(QStringView text, char* field, qsizetype width)
{
    if (width <= 0)
        return 0;
    return encodeInto(text, field, width);
}

int cp932Length(QStringView text)
{
    int length = 0;
    forEachCode(text, [&length](std::uint16_t code, qsizetype) {
        length += widthOf(code);
        return true;
    });
    return length;
}

QByteArray cutBytes(const QByteArray& bytes, int n)
{
    return bytes.left(std::max(n, 0));
}

QString cutToBytes(const QString& text, int n)
{
    if (isAscii(text))
        return text.left(std::max(n, 0));
    QVarLengthArray<char, 256> bytes(
        std::max<qsizetype>(0, std::min<qsizetype>(n, text.size() * 2)));
    const qsizetype length = encodeInto(text, bytes.data(), bytes.size(), true);
    return fromCp932(QByteArrayView(bytes.data(), length));
}

QString cutAtCharBoundary(const QString& text, int n)
{
    if (isAscii(text))
        return text.left(std::max(n, 0));
    qsizetype bytes = 0;
    qsizetype unit = 0;
    forEachCode(text, [&](std::uint16_t code, qsizetype end) {
        bytes += widthOf(code);
        if (bytes > n)
            return false;
        unit = end;
        return true;
    });
    return text.left(unit);
}

} // namespace rova::text
