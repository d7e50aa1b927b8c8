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

/// One character of a text as CP932: its code (see Cp932Table::code) and its bytes.
struct Cp932Char {
    std::uint16_t code;
    int width() const { return code > 0xFF ? 2 : 1; }
};

/// The CP932 character at `units[at]`, moving `at` past it: a surrogate pair, a lone surrogate
/// and a character CP932 cannot hold each become one '?'.
Cp932Char nextChar(const Cp932Table& table, QStringView text, qsizetype& at)
{
    const char16_t unit = text[at++].unicode();
    if (unit < 0x80)
        return {unit};
    if (QChar::isSurrogate(unit)) {
        if (QChar::isHighSurrogate(unit) && at < text.size() && text[at].isLowSurrogate())
            ++at;
        return {kUnmappable};
    }
    const std::uint16_t code = table.code(unit);
    return {code == Cp932Table::kNone ? kUnmappable : code};
}

/// Writes the CP932 bytes of `text` to `out`, at most `capacity` of them: a double-byte
/// character at the end keeps its first byte. Returns the number written.
qsizetype encodeInto(QStringView text, char* out, qsizetype capacity)
{
    const Cp932Table& table = Cp932Table::instance();
    qsizetype written = 0;
    for (qsizetype at = 0; at < text.size() && written < capacity;) {
        const Cp932Char c = nextChar(table, text, at);
        if (c.width() == 2) {
            out[written++] = char(c.code >> 8);
            if (written == capacity)
                break;
        }
        out[written++] = char(c.code & 0xFF);
    }
    return written;
}

/// Decodes `bytes` into `out` (room for one unit per byte); returns the units written. An
/// invalid byte becomes U+FFFD and decoding goes on with the next byte; a lead byte at the end
/// is dropped.
qsizetype decodeInto(QByteArrayView bytes, char16_t* out)
{
    const Cp932Table& table = Cp932Table::instance();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    char16_t* next = out;
    for (qsizetype at = 0; at < size;) {
        const unsigned char byte = in[at];
        const char16_t single = table.single(byte);
        if (single != Cp932Table::kNone) {
            *next++ = single;
            ++at;
            continue;
        }
        if (table.isLead(byte)) {
            if (at + 1 == size)
                break;
            const char16_t pair = table.pair(byte, in[at + 1]);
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
    const Cp932Table& table = Cp932Table::instance();
    int length = 0;
    for (qsizetype at = 0; at < text.size();)
        length += nextChar(table, text, at).width();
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
    const Cp932Table& table = Cp932Table::instance();
    qsizetype bytes = 0;
    qsizetype unit = 0;
    for (qsizetype at = 0; at < text.size();) {
        bytes += nextChar(table, text, at).width();
        if (bytes > n)
            break;
        unit = at;
    }
    return text.left(unit);
}

} // namespace rova::text
