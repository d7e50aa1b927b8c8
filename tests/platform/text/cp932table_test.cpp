#include "platform/text/cp932.h"
#include "platform/text/iconvconverter.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace rova::text;

namespace {

// The conversions as they are defined, made of glibc iconv "CP932" one character at a time:
// encoding gives '?' for each character iconv refuses; decoding turns each byte that starts no
// character (refused, incomplete, or decoding to a character iconv writes otherwise) into the
// escape U+2800 + byte, and a pair that decodes to a character iconv writes as other bytes
// into that character and the selector of that pair among the character's other pairs.
// The escapes and selectors encode back to their bytes. The table-driven codec must give
// exactly these results.

constexpr char16_t kEscape = 0x2800;
constexpr char16_t kFirstSelector = 0xFE00;

QByteArray bytePair(int first, int second)
{
    QByteArray pair(2, '\0');
    pair[0] = char(first);
    pair[1] = char(second);
    return pair;
}

/// What iconv makes of `input` alone: the UTF-16 units, or nothing when it refuses any part.
QString iconvDecodeAlone(const QByteArray& input)
{
    static thread_local IconvConverter converter(kNativeUtf16, "CP932");
    converter.reset();
    char16_t units[4] = {};
    const char* in = input.constData();
    std::size_t inLeft = std::size_t(input.size());
    char* out = reinterpret_cast<char*>(units);
    std::size_t outLeft = sizeof units;
    if (converter.convert(in, inLeft, out, outLeft) != 0)
        return {};
    return QString(reinterpret_cast<const QChar*>(units), qsizetype(sizeof units - outLeft) / 2);
}

/// The bytes iconv writes for one character (one or two units), or nothing when it refuses.
QByteArray iconvEncodeAlone(QStringView character)
{
    static thread_local IconvConverter converter("CP932", kNativeUtf16);
    converter.reset();
    char bytes[8] = {};
    const char* in = reinterpret_cast<const char*>(character.utf16());
    std::size_t inLeft = std::size_t(character.size()) * 2;
    char* out = bytes;
    std::size_t outLeft = sizeof bytes;
    if (converter.convert(in, inLeft, out, outLeft) != 0)
        return {};
    return QByteArray(bytes, qsizetype(sizeof bytes - outLeft));
}

/// For every character with pairs that decode to it besides the one iconv writes: those
/// pairs in rising order.
const QHash<char16_t, QList<QByteArray>>& otherPairs()
{
    static const QHash<char16_t, QList<QByteArray>> pairs = [] {
        QHash<char16_t, QList<QByteArray>> found;
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int trail = 0; trail < 0x100; ++trail) {
                const QByteArray pair = bytePair(lead, trail);
                const QString decoded = iconvDecodeAlone(pair);
                if (decoded.size() == 1 && iconvEncodeAlone(decoded) != pair)
                    found[decoded[0].unicode()].append(pair);
            }
        }
        return found;
    }();
    return pairs;
}

QByteArray iconvEncode(const QString& text)
{
    QByteArray result;
    for (qsizetype at = 0; at < text.size();) {
        const char16_t unit = text[at].unicode();
        if (unit >= kEscape + 0x80 && unit <= kEscape + 0xFF) {
            result += char(unit - kEscape);
            ++at;
            continue;
        }
        const qsizetype length
            = QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()
            ? 2
            : 1;
        if (at + length < text.size()) {
            const int n = text[at + length].unicode() - kFirstSelector + 1;
            const QList<QByteArray> others = otherPairs().value(unit);
            if (n >= 1 && n <= others.size()) {
                result += others[n - 1];
                at += length + 1;
                continue;
            }
        }
        const QByteArray bytes = iconvEncodeAlone(QStringView(text).sliced(at, length));
        result += bytes.isEmpty() ? QByteArray("?") : bytes;
        at += length;
    }
    return result;
}

QString iconvDecode(const QByteArray& bytes)
{
    QString result;
    for (qsizetype at = 0; at < bytes.size();) {
        const QByteArray one = bytes.mid(at, 1);
        const QString single = iconvDecodeAlone(one);
        if (!single.isEmpty() && iconvEncodeAlone(single) == one) {
            result += single;
            ++at;
            continue;
        }
        const QByteArray pair = bytes.mid(at, 2);
        const QString decoded
            = single.isEmpty() && pair.size() == 2 ? iconvDecodeAlone(pair) : QString();
        if (decoded.size() != 1) {
            result += QChar(kEscape + static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        result += decoded;
        const qsizetype n = otherPairs().value(decoded[0].unicode()).indexOf(pair) + 1;
        if (n > 0)
            result += QChar(char16_t(kFirstSelector + n - 1));
        at += 2;
    }
    return result;
}

QString units(std::initializer_list<char16_t> list)
{
    return QString(reinterpret_cast<const QChar*>(std::data(list)), qsizetype(list.size()));
}

/// Bytes from a fixed linear congruential sequence, so every run checks the same input.
QByteArray pseudoRandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    return bytes;
}

void expectEncodesLikeIconv(const QString& text)
{
    const QByteArray expected = iconvEncode(text);
    ASSERT_EQ(toCp932(text), expected) << QString::number(text[0].unicode(), 16).toStdString();
    ASSERT_EQ(cp932Length(text), expected.size());
}

void expectDecodesLikeIconv(const QByteArray& bytes)
{
    ASSERT_EQ(fromCp932(bytes), iconvDecode(bytes)) << bytes.toHex().toStdString();
}

} // namespace

TEST(Cp932Table, DecodesEveryByteAndBytePairLikeIconv)
{
    for (int first = 0; first < 256; ++first) {
        expectDecodesLikeIconv(QByteArray(1, char(first)));
        for (int second = 0; second < 256; ++second)
            expectDecodesLikeIconv(bytePair(first, second));
    }
    expectDecodesLikeIconv(pseudoRandomBytes(200000));
}

TEST(Cp932Table, EncodesEveryBmpCodePointLikeIconv)
{
    QString all;
    for (int unit = 0; unit < 0x10000; ++unit) {
        const char16_t c = char16_t(unit);
        expectEncodesLikeIconv(units({c}));
        expectEncodesLikeIconv(units({c, u'見', u'A'})); // lone surrogates inside a text too
        if (!QChar::isSurrogate(c))
            all += QChar(c);
    }
    expectEncodesLikeIconv(all);
    const QString surrogates[] = {
        units({0xD83D, 0xDE00}), // U+1F600
        units({0xD840, 0xDC00, u'x'}), // U+20000
        units({0xDBFF, 0xDFFF}), // U+10FFFF
        units({0xD800, 0xD800, 0xDC00}), // lone high, then a pair
        units({0xDC00, 0xD800}), // low before high: two lone surrogates
        units({u'見', 0xD800}), // lone high at the end
    };
    for (const QString& text : surrogates)
        expectEncodesLikeIconv(text);
}

TEST(Cp932Table, FixedFieldsCutLikeIconvBytes)
{
    const QString text
        = QStringLiteral("A見①纊ｺ😀\u00A5~\\") + QChar(0xD800) + QStringLiteral("髙\u2880∵\uFE01");
    const QByteArray encoded = iconvEncode(text);
    // Where each character's bytes end: a field keeps whole characters only.
    QList<int> ends{0};
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool pair
            = (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            || text.mid(at + 1, 1) == u"\uFE01";
        ends.append(int(iconvEncode(text.left(at + (pair ? 2 : 1))).size()));
        at += pair ? 1 : 0;
    }
    for (int width = 0; width <= encoded.size() + 1; ++width) {
        QByteArray field(width + 1, 'Z');
        const qsizetype written = writeCp932(text, field.data(), width);
        EXPECT_EQ(field.left(written), encoded.left(width)) << width;
        EXPECT_EQ(field.mid(written), QByteArray(field.size() - written, 'Z')) << width;
        const int kept = *std::prev(std::upper_bound(ends.begin(), ends.end(), width));
        EXPECT_EQ(cutToBytes(text, width), iconvDecode(encoded.left(kept))) << width;
    }
}
