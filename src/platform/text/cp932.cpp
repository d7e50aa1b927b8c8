#include "platform/text/cp932.h"

#include "platform/text/cp932table.h"

#include <QVarLengthArray>

#include <algorithm>

namespace rova::text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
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

/// The CP932 code (see Cp932Table::code) of the character at `units[at]`, moving `at` past
/// it: a surrogate pair, a lone surrogate and a character CP932 cannot hold each become '?'.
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
/// character at the end keeps its first byte. Returns the number written.
qsizetype encodeInto(QStringView text, char* out, qsizetype capacity)
{
    const std::uint16_t* codes = Cp932Table::instance().codes();
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype at = 0; at < size && written < capacity;) {
        const std::uint16_t code = nextCode(codes, units, size, at);
        if (widthOf(code) == 2) {
            out[written++] = char(code >> 8);
            if (written == capacity)
                break;
        }
        out[written++] = char(code & 0xFF);
    }
    return written;
}

/// Decodes `bytes` into `out` (room for one unit per byte); returns the units written. An
/// invalid byte becomes U+FFFD and decoding goes on with the next byte; a lead byte at the end
/// is dropped.
qsizetype decodeInto(QByteArrayView bytes, char16_t* out)
{
    const Cp932Table& table = Cp932Table::instance();
    const char16_t* singles = table.singles();
    const bool* leads = table.leads();
    const char16_t* pairs = table.pairs();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    char16_t* next = out;
    for (qsizetype at = 0; at < size;) {
        const unsigned char byte = in[at];
        const char16_t single = singles[byte];
        if (single != Cp932Table::kNone) {
            *next++ = single;
            ++at;
            continue;
        }
        if (leads[byte]) {
            if (at + 1 == size)
                break;
            const char16_t pair = pairs[std::size_t(byte) << 8 | in[at + 1]];
            if (pair != Cp932Table::kNone) {
                *next++ = pair;
                at += 2;
                continue;
            }
        }
        *next++ = kReplacement;
        ++at;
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
    const qsizetype length = encodeInto(text, bytes.data(), bytes.size());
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
