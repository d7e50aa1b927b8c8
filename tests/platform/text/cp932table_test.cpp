#include "platform/text/cp932.h"
#include "platform/text/iconvconverter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace rova::text;

namespace {

// The conversions as they are defined: glibc iconv "CP932" converting as far as it can, one '?'
// for each character it refuses, U+FFFD for each invalid byte, a lead byte at the end dropped.
// The table-driven codec must give exactly these results.

std::size_t utf16CharBytes(const char* in, std::size_t left)
{
    char16_t units[2] = {};
    std::memcpy(units, in, std::min<std::size_t>(left, 4));
    if (left >= 4 && QChar::isHighSurrogate(units[0]) && QChar::isLowSurrogate(units[1]))
        return 4;
    return std::min<std::size_t>(2, left);
}

QByteArray iconvEncode(const QString& text)
{
    IconvConverter converter("CP932", kNativeUtf16);
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    const char* in = reinterpret_cast<const char*>(text.utf16());
    std::size_t inLeft = std::size_t(text.size()) * 2;
    char* out = result.data();
    std::size_t outLeft = std::size_t(result.size());
    while (inLeft > 0) {
        const int error = converter.convert(in, inLeft, out, outLeft);
        if (error == 0)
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

QString iconvDecode(const QByteArray& bytes)
{
    IconvConverter converter(kNativeUtf16, "CP932");
    QString result(bytes.size(), Qt::Uninitialized);
    char* begin = reinterpret_cast<char*>(result.data());
    const char* in = bytes.constData();
    std::size_t inLeft = std::size_t(bytes.size());
    char* out = begin;
    std::size_t outLeft = std::size_t(result.size()) * 2;
    while (inLeft > 0) {
        if (converter.convert(in, inLeft, out, outLeft) != EILSEQ)
            break;
        ++in;
        --inLeft;
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        converter.reset();
    }
    result.truncate((out - begin) / 2);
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
            expectDecodesLikeIconv(QByteArray{char(first), char(second)});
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
    const QString text = QStringLiteral("A見①纊ｺ😀\u00A5~\\") + QChar(0xD800) + QStringLiteral("髙");
    const QByteArray encoded = iconvEncode(text);
    for (int width = 0; width <= encoded.size() + 1; ++width) {
        QByteArray field(width + 1, 'Z');
        const qsizetype written = writeCp932(text, field.data(), width);
        EXPECT_EQ(field.left(written), encoded.left(width)) << width;
        EXPECT_EQ(field.mid(written), QByteArray(field.size() - written, 'Z')) << width;
        EXPECT_EQ(cutToBytes(text, width), iconvDecode(encoded.left(width))) << width;
    }
}
