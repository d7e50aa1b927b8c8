#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <string_view>

#include "bytes.h"

using namespace rova::text;
using rova::test::bytes;

namespace {

struct EncodeCase {
    const char16_t* text;
    std::initializer_list<unsigned char> expected;
};

} // namespace

TEST(Cp932, EncodesWindowsMappingAndRoundTrips)
{
    const EncodeCase cases[] = {
        {u"", {}},
        {u"A1 ", {'A', '1', ' '}},
        {u"ｺｰﾄﾞ", {0xBA, 0xB0, 0xC4, 0xDE}}, // half-width katakana
        {u"見積", {0x8C, 0xA9, 0x90, 0xCF}},
        {u"①Ⅰ㈱", {0x87, 0x40, 0x87, 0x54, 0x87, 0x8A}}, // NEC special characters
        {u"纊ⅰ髙﨑", {0xFA, 0x5C, 0xFA, 0x40, 0xFB, 0xFC, 0xFA, 0xB1}}, // IBM extensions
        {u"￢∵", {0x81, 0xCA, 0x81, 0xE6}},
        {u"～", {0x81, 0x60}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QByteArray expected = bytes(c.expected);
        EXPECT_EQ(toCp932(text), expected) << text.toStdString();
        EXPECT_EQ(fromCp932(expected), text) << text.toStdString();
        EXPECT_EQ(cp932Length(text), expected.size()) << text.toStdString();
    }
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp932(QStringLiteral("a😀b")), QByteArray("a?b")); // surrogate pair: one '?'
    EXPECT_EQ(toCp932(QStringLiteral("한")), QByteArray("?"));
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("見");
    EXPECT_EQ(toCp932(loneSurrogate), QByteArray("?") + bytes({0x8C, 0xA9}));
    EXPECT_EQ(cp932Length(QStringLiteral("😀見")), 3);
}

TEST(Cp932, DecodingKeepsEveryByteOfInvalidAndCutText)
{
    struct Case {
        std::initializer_list<unsigned char> bytes;
        std::u16string_view text;
        qsizetype invalidAt; ///< the first byte that starts no character, -1: none
    };
    const Case cases[] = {
        {{'A', 0x8C, 0xA9, 0x90}, u"A見\u2890", 3}, // a lead byte cut off at the end
        {{0x8C}, u"\u288C", 0},
        {{0x80, 'x'}, u"\u2880x", 0}, // a byte that starts no character
        {{0xFF, 'A'}, u"\u28FFA", 0},
        {{0x8C, 0x0A, 'B'}, u"\u288C\nB", 0}, // a lead byte without a valid trail byte
        {{0x81, 0x81, 0x81}, u"＝\u2881", 2},
        {{0xED, 0x40}, u"纊\uFE00", -1}, // NEC-selected IBM extension: written FA 5C otherwise
        {{0x87, 0x9A}, u"∵\uFE00", -1}, // NEC row 13: written 81 E6 otherwise
        {{0xFA, 0x5B}, u"∵\uFE01", -1}, // IBM extension of the same character
        {{'a', 0x00, 'b'}, std::u16string_view(u"a\0b", 3), -1},
    };
    for (const Case& c : cases) {
        const QByteArray encoded = bytes(c.bytes);
        const QString text = QString::fromUtf16(c.text.data(), qsizetype(c.text.size()));
        EXPECT_EQ(fromCp932(encoded), text) << encoded.toHex().toStdString();
        EXPECT_EQ(toCp932(text), encoded) << encoded.toHex().toStdString();
        EXPECT_EQ(cp932Length(text), encoded.size()) << encoded.toHex().toStdString();
        EXPECT_EQ(invalidCp932At(encoded), c.invalidAt) << encoded.toHex().toStdString();
        if (c.invalidAt >= 0)
            EXPECT_THROW(fromCp932Strict(encoded), ConvertError);
        else
            EXPECT_EQ(fromCp932Strict(encoded), text);
    }
}

TEST(Cp932, EscapesAndSelectorsStayWithTheirCharacterWhenCut)
{
    const QString text = fromCp932(bytes({'A', 0xED, 0x40, 0x80, 0x8C}));
    EXPECT_EQ(cutAtCharBoundary(text, 2), QStringLiteral("A"));
    EXPECT_EQ(cutAtCharBoundary(text, 3), QStringLiteral("A纊\uFE00"));
    EXPECT_EQ(cutToBytes(text, 4), QStringLiteral("A纊\uFE00\u2880"));
    EXPECT_EQ(toCp932(cutToBytes(text, 5)), bytes({'A', 0xED, 0x40, 0x80, 0x8C}));
    // A selector that names no other code of its character is no part of it.
    EXPECT_EQ(toCp932(QStringLiteral("見\uFE00")), bytes({0x8C, 0xA9, '?'}));
}

TEST(Cp932, CutsLikeFixedFields)
{
    const QString text = QStringLiteral("AB見積ｺｰﾄﾞ");
    struct Case {
        int n;
        const char16_t* field; // cutToBytes: what a field of n bytes keeps
        const char16_t* boundary; // cutAtCharBoundary
    };
    const Case cases[] = {
        {-1, u"", u""},
        {0, u"", u""},
        {2, u"AB", u"AB"},
        {3, u"AB", u"AB"}, // the lead byte of 見 is cut off
        {4, u"AB見", u"AB見"},
        {5, u"AB見", u"AB見"},
        {7, u"AB見積ｺ", u"AB見積ｺ"},
        {100, u"AB見積ｺｰﾄﾞ", u"AB見積ｺｰﾄﾞ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutToBytes(text, c.n), QString::fromUtf16(c.field)) << c.n;
        EXPECT_EQ(cutAtCharBoundary(text, c.n), QString::fromUtf16(c.boundary)) << c.n;
    }
    EXPECT_EQ(cutBytes(toCp932(text), 3), bytes({'A', 'B', 0x8C}));
    EXPECT_EQ(cutBytes(QByteArray("abc"), -5), QByteArray());
    EXPECT_EQ(cutAtCharBoundary(QStringLiteral("a😀b"), 2), QStringLiteral("a😀"));
    EXPECT_EQ(cutToBytes(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}
