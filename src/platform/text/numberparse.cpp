/*
 * Strictly parses text into a double, an int or an int64. The text is first reduced to ASCII, and
 * any other character rejects it. It is then stripped of spaces, checked against a hand-written
 * grammar, and only then passed to std::from_chars, which also rejects out-of-range values. The
 * Try functions return nullopt on any failure; the others throw ConvertError with the quoted text.
 */
#include "platform/text/numberparse.h"

#include "platform/text/converterror.h"

#include <charconv>
#include <string>

namespace rova::text {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Skips the digits from `i`; returns how many there were.
int skipDigits(const std::string& s, std::size_t& i)
{
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return int(i - start);
}

void skipSign(const std::string& s, std::size_t& i)
{
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
}

/// The text as ASCII, or nullopt when it holds anything else (no number can).
std::optional<std::string> asciiOf(const QString& text)
{
    std::string s;
    s.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s += char(c.unicode());
    }
    return s;
}

std::string trimmedBlanks(const std::string& s)
{
    // Only the space character counts as a blank; a tab then fails the grammar.
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool isDecimalNumber(const std::string& s)
{
    std::size_t i = 0;
    skipSign(s, i);
    int digits = skipDigits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skipDigits(s, i);
    }
    // Either side of the point may be empty, so ".5" and "5." pass, while "." and "-" fail.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        skipSign(s, i);
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (skipDigits(s, i) == 0)
            return false;
    }
    // Anything left over, such as "12a" or "1.2.3", rejects the text.
    return i == s.size();
}

bool isDecimalInteger(const std::string& s)
{
    std::size_t i = 0;
    skipSign(s, i);
    return skipDigits(s, i) > 0 && i == s.size();
}

/// Converts a validated number text; from_chars takes no "+".
template <typename T> std::optional<T> convert(const std::string& s)
{
    // s is validated and non-empty here; from_chars takes a leading "-" but not "+", so only "+"
    // is skipped.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const char* end = s.data() + s.size();
    T value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    // An overflowing value such as "1e999" or "99999999999" for int makes from_chars fail, giving
    // nullopt.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

template <typename T> std::optional<T> parseInteger(const QString& text)
{
    const std::optional<std::string> ascii = asciiOf(text);
    if (!ascii)
        return std::nullopt;
    // Integers trim only leading blanks; an all-blank text becomes empty and fails, and "12 "
    // fails on its trailing blank.
    const std::string s = ascii->substr(std::min(ascii->find_first_not_of(' '), ascii->size()));
    if (!isDecimalInteger(s))
        return std::nullopt;
    return convert<T>(s);
}

QString quoted(const QString& text)
{
    return u'\'' + text + u'\'';
}

[[noreturn]] void throwInvalidInteger(const QString& text)
{
    throw ConvertError(quoted(text) + QStringLiteral(" は整数ではありません"));
}

} // namespace

std::optional<double> TryStrToFloat(const QString& text)
{
    const std::optional<std::string> ascii = asciiOf(text);
    if (!ascii)
        return std::nullopt;
    const std::string s = trimmedBlanks(*ascii);
    if (!isDecimalNumber(s))
        return std::nullopt;
    return convert<double>(s);
}

double StrToFloat(const QString& text)
{
    if (const std::optional<double> value = TryStrToFloat(text))
        return *value;
    throw ConvertError(quoted(text) + QStringLiteral(" は浮動小数点数値として正しくありません"));
}

std::optional<int> TryStrToInt(const QString& text)
{
    return parseInteger<int>(text);
}

int StrToInt(const QString& text)
{
    if (const std::optional<int> value = TryStrToInt(text))
        return *value;
    // throwInvalidInteger never returns, so no return statement follows.
    throwInvalidInteger(text);
}

std::optional<std::int64_t> TryStrToInt64(const QString& text)
{
    return parseInteger<std::int64_t>(text);
}

std::int64_t StrToInt64(const QString& text)
{
    if (const std::optional<std::int64_t> value = TryStrToInt64(text))
        return *value;
    throwInvalidInteger(text);
}

} // namespace rova::text
