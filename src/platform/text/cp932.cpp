#include "platform/text/cp932.h"

#include "platform/text/iconvconverter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rova::text {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif
constexpr char16_t kReplacement = 0xFFFD;

IconvConverter& encoder()
{
    thread_local IconvConverter converter("CP932", kUtf16);
    converter.reset();
    return converter;
}

IconvConverter& decoder()
{
    thread_local IconvConverter converter(kUtf16, "CP932");
    converter.reset();
    return converter;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t unitAt(const char* in)
{
    char16_t unit;
    std::memcpy(&unit, in, sizeof unit);
    return unit;
}

/// Byte size of the UTF-16 character at `in`: a surrogate pair or a single unit.
std::size_t utf16CharBytes(const char* in, std::size_t left)
{
    if (left >= 4 && QChar::isHighSurrogate(unitAt(in)) && QChar::isLowSurrogate(unitAt(in + 2)))
        return 4;
    return std::min<std::size_t>(2, left);
}

QByteArray encodeNonAscii(const QString& text)
{
    IconvConverter& converter = encoder();
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    const char* in = reinterpret_cast<const char*>(text.utf16());
    std::size_t inLeft = std::size_t(text.size()) * 2;
    char* out = result.data();
    std::size_t outLeft = std::size_t(result.size());
    while (inLeft > 0 && outLeft > 0) {
        const int error = converter.convert(in, inLeft, out, outLeft);
        if (error == 0 || error == E2BIG)
            break;
        const std::size_t skipped = utf16CharBytes(in, inLeft);
        in += skipped;
        inLeft -= skipped;
        *out++ = '?';
        --outLeft;
        converter.reset();
    }
    result.truncate(out - result.data());
    return result;
}

QString decodeNonAscii(const QByteArray& bytes)
{
    IconvConverter& converter = decoder();
    QString result(bytes.size(), Qt::Uninitialized);
    char* begin = reinterpret_cast<char*>(result.data());
    const char* in = bytes.constData();
    std::size_t inLeft = std::size_t(bytes.size());
    char* out = begin;
    std::size_t outLeft = std::size_t(result.size()) * 2;
    while (inLeft > 0 && outLeft >= 2) {
        if (converter.convert(in, inLeft, out, outLeft) != EILSEQ)
            break; // done, or a lead byte cut off at the end (EINVAL) that is dropped
        ++in;
        --inLeft;
        std::memcpy(out, &kReplacement, 2);
        out += 2;
        outLeft -= 2;
        converter.reset();
    }
    result.truncate((out - begin) / 2);
    return result;
}

} // namespace

bool isCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

QByteArray toCp932(const QString& text)
{
    return isAscii(text) ? text.toLatin1() : encodeNonAscii(text);
}

QString fromCp932(const QByteArray& bytes)
{
    return isAscii(bytes) ? QString::fromLatin1(bytes) : decodeNonAscii(bytes);
}

int cp932Length(const QString& text)
{
    return isAscii(text) ? int(text.size()) : int(encodeNonAscii(text).size());
}

QByteArray cutBytes(const QByteArray& bytes, int n)
{
    return bytes.left(std::max(n, 0));
}

QString cutToBytes(const QString& text, int n)
{
    if (isAscii(text))
        return text.left(std::max(n, 0));
    return fromCp932(cutBytes(encodeNonAscii(text), n));
}

QString cutAtCharBoundary(const QString& text, int n)
{
    if (isAscii(text))
        return text.left(std::max(n, 0));
    // Every code point encodes to exactly one CP932 character (or '?'), so walking both
    // side by side finds the cut in the text.
    const QByteArray bytes = encodeNonAscii(text);
    qsizetype byte = 0;
    qsizetype unit = 0;
    while (unit < text.size() && byte < bytes.size()) {
        const qsizetype width = isCp932LeadByte(static_cast<unsigned char>(bytes[byte])) ? 2 : 1;
        if (byte + width > n)
            break;
        byte += width;
        const bool pair = unit + 1 < text.size() && text[unit].isHighSurrogate()
            && text[unit + 1].isLowSurrogate();
        unit += pair ? 2 : 1;
    }
    return text.left(unit);
}

} // namespace rova::text
