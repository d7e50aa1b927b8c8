/*
 * Checks the number-to-text routines against tables of expected strings. FloatToStr writes a
 * double in a general format of at most fifteen significant digits and switches to an E exponent
 * for large or tiny magnitudes. FormatFloat and FormatDecimal apply a pattern of digit
 * placeholders, separators, sections and literals. Each pattern case runs twice, once from the
 * double and once from its shortest decimal text, so both paths must give the same text. A seeded
 * random sweep then compares FloatToStr with a plain rendering built from DecimalDigits.
 */
#include "platform/text/decimaldigits.h"
#include "platform/text/numberformat.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

using namespace rova::text;

// The cases place the exponent switch at 1E15 and below 0.0001. 1234567890123456 has sixteen
// digits, so it rounds to fifteen and gives 1.23456789012346E15. 999999999999999.9 rounds up to
// 1E15. 0.1 + 0.2, which is 0.30000000000000004 as a double, rounds to 0.3. Negative zero prints
// as "0".
TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2.0, "-2"},
        {100.0, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1.5e20, "-1.5E20"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1.25E-7"},
        {999999999999999.9, "1E15"},
        {12.34, "12.34"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.expected)) << c.expected;
    // Infinities and NaN become fixed upper-case words instead of digits.
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    EXPECT_EQ(FloatToStr(std::nan("")), QStringLiteral("NAN"));
}

// Halves round away from zero: 2.5 gives 3 and -12.5 gives -13. "#" shows nothing for zero, while
// "#0" keeps one digit. 1.005 gives 1.01 even though the double lies just below 1.005. A value
// that rounds to zero in its section takes the zero section: 0.00004 under "0.0000;;#" gives "".
// Digits beyond the placeholders go into the leftmost group, so 20040506 gives "2004/05/06". An
// empty pattern falls back to the general format.
TEST(FormatFloat, PatternsOfTheSystem)
{
    const struct {
        const char16_t* pattern;
        double value;
        const char16_t* expected;
    } cases[] = {
        // optional and required digits
        {u"#", 0, u""},
        {u"#", 12.5, u"13"},
        {u"#", -12.5, u"-13"},
        {u"#", 2.5, u"3"},
        {u"#0", 0, u"0"},
        {u"#0", 0.4, u"0"},
        {u"0", 7.5, u"8"},
        {u"000000", 1234, u"001234"},
        // thousands separators
        {u"#,##0", 0, u"0"},
        {u"#,##0", 999.5, u"1,000"},
        {u"#,##0", 1234567.4, u"1,234,567"},
        {u"#,##0", -1234567, u"-1,234,567"},
        {u"#,###", 0, u""},
        {u",#", 0, u""},
        {u",#", 1234567.89, u"1,234,568"},
        {u",0", 0, u"0"},
        {u",#", 1e20, u"100,000,000,000,000,000,000"},
        // decimals
        {u",#.###", 1234.5, u"1,234.5"},
        {u",#.###", 0.5, u".5"},
        {u",#.###", 12, u"12"},
        {u",#.###", 1.23456, u"1.235"},
        {u",#.#", 1234.56, u"1,234.6"},
        {u"#,##0.###", 0.0004, u"0"},
        {u"#,##0.###", -0.0005, u"-0.001"},
        {u"0.0", 0, u"0.0"},
        {u"0.0000", 1.5, u"1.5000"},
        {u"0.00", 1.005, u"1.01"},
        {u"0.00", 2.675, u"2.68"},
        {u"0.00", -1.005, u"-1.01"},
        {u"0.00", -0.0001, u"0.00"},
        {u"0.00", -0.0, u"0.00"},
        {u"#0.###", 3.14159, u"3.142"},
        {u".###", 0.25, u".25"},
        {u".000", 0.25, u".250"},
        {u"0.####", 0.00005, u"0.0001"},
        {u"0.###%", 12.3456, u"12.346%"},
        {u"##0.# %", 45.04, u"45 %"},
        // sections
        {u"0.0000;;#", 0, u""},
        {u"0.0000;;#", 0.00004, u""},
        {u"0.0000;;#", -1.5, u"-1.5000"},
        {u"0.0000;;#.####", 2.25, u"2.2500"},
        {u",0.#;;#", 1500.25, u"1,500.3"},
        {u",0.#;;#", 0, u""},
        {u"0.##;;#", 0.5, u"0.5"},
        {u"#,##0;-#,##0", -1234, u"-1,234"},
        {u"#,##0;(#,##0)", -1234, u"(1,234)"},
        {u"#,##0;(#,##0)", -0.4, u"0"},
        {u"#,##0;(#,##0);ゼロ", -0.4, u"ゼロ"},
        {u"#,##0;;'ー'", 0, u"ー"},
        // literals and digit groups
        {u"00/00/00", 170401, u"17/04/01"},
        {u"00/00/00", 20040506, u"2004/05/06"},
        {u"00/00/00", 0, u"00/00/00"},
        {u"00-00-00", 10203, u"01-02-03"},
        {u"\"¥\"#,##0", 1000, u"¥1,000"},
        {u"#,##0円", -5, u"-5円"},
        {u"", 1.5, u"1.5"},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(FormatFloat(pattern, c.value), QString::fromUtf16(c.expected))
            << pattern.toStdString() << " " << c.value;
        // The decimal text of the value formats alike.
        const QString written = QString::number(c.value, 'f', QLocale::FloatingPointShortest);
        // For example, 2.675 is written as "2.675" and must still give "2.68", just as the double
        // does.
        EXPECT_EQ(FormatDecimal(pattern, written), QString::fromUtf16(c.expected))
            << pattern.toStdString() << " " << written.toStdString();
    }
}

// A figure wider than a double holds formats from its digits as written: every digit stays, and
// a fraction just below a half rounds down.
TEST(FormatDecimal, EveryDigitOfAWideFigure)
{
    // "922337203685477.4999" keeps its fraction just below a half and rounds down. A double cannot
    // hold that many digits, so it could not do this. "12,345" is not a plain decimal and comes
    // back unchanged. An empty pattern keeps "1.50" as written, trailing zero included.
    const struct {
        const char16_t* pattern;
        const char16_t* number;
        const char16_t* expected;
    } cases[] = {
        {u",#", u"718294051929595", u"718,294,051,929,595"},
        {u"#", u"68722784341730.9999", u"68722784341731"},
        {u"#", u"922337203685477.4999", u"922337203685477"},
        {u"#", u"-922337203685477.5808", u"-922337203685478"},
        {u",0", u"1844674407370955161.5", u"1,844,674,407,370,955,162"},
        {u"#,##0.####", u"68722784251164.0078", u"68,722,784,251,164.0078"},
        {u"#", u"0.4", u""},
        {u"#0", u"-0.4", u"0"},
        {u"#", u"12,345", u"12,345"}, // no plain decimal: as it stands
        {u"", u"1.50", u"1.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(QString::fromUtf16(c.pattern), QString::fromUtf16(c.number)),
            QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.number).toStdString();
}

TEST(FloatToStr, PlainNumbersMatchTheirRoundedDigits)
{
    // Reference: the 15 significant digits of the value written out plainly.
    const auto plain = [](double value) {
        // The value is 0.digits × 10^exponent. With digits "125", exponent 1 gives "1.25",
        // exponent 0 gives "0.125" and exponent -2 gives "0.00125". With digits "12" and exponent
        // 5, padding gives "12000".
        const DecimalDigits d = DecimalDigits::fromDouble(value).roundedToSignificant(15);
        const QString digits = QString::fromStdString(d.digits());
        const int exponent = d.exponent();
        QString text = value < 0 ? QStringLiteral("-") : QString();
        if (exponent <= 0)
            return text + QStringLiteral("0.") + QString(-exponent, u'0') + digits;
        text += digits.left(exponent) + QString(std::max(0, exponent - int(digits.size())), u'0');
        if (digits.size() > exponent)
            text += u'.' + digits.mid(exponent);
        return text;
    };
    // A fixed seed for the xorshift steps below makes every run draw the same 20000 values.
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // state % 19 is 0..18, so the scale runs from 1e-4 to 1e14.
        const double scale = std::pow(10.0, double(int(state % 19)) - 4.0); // 1e-4 .. 1e14
        // The top 53 bits divided by 2^53 give a unit value in [0, 1).
        const double unit = double(state >> 11) / double(1ull << 53);
        // The third value has at most two decimals and is below 10000, which tests short,
        // exact-looking figures.
        const double values[] = {unit * scale, -unit * scale, std::round(unit * 1e6) / 100.0};
        for (double value : values) {
            // These magnitudes take an exponent in the general format, so the plain reference does
            // not apply to them.
            if (std::fabs(value) < 1e-4 || std::fabs(value) >= 1e15)
                continue;
            const DecimalDigits rounded = DecimalDigits::fromDouble(value).roundedToSignificant(15);
            // Rounding can push the magnitude out of range, for example 999999999999999.9 to 1E15,
            // so the check uses the rounded exponent.
            if (rounded.exponent() > 15 || rounded.exponent() < -3)
                continue;
            // ASSERT stops at the first mismatch instead of reporting thousands of failures.
            ASSERT_EQ(FloatToStr(value), plain(value)) << value;
        }
    }
}
