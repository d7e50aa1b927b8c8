/*
 * Builds the CP932 mapping tables by asking iconv about each input on its own: every single byte,
 * every trail byte after each lead byte, and every BMP unit to encode. Four passes fill the
 * tables, then mark the high bytes that decode to nothing usable as escapes, then number the pairs
 * that decode to a unit whose own code is another pair. After construction, lookups only read the
 * tables.
 */
#include "platform/text/cp932table.h"

#include "platform/text/iconvconverter.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rova::text {

namespace {

/// What iconv makes of one short input on its own.
struct Conversion {
    int error; ///< 0, or the errno iconv stopped with
    std::size_t consumed;
    char output[4];
    std::size_t produced;
};

Conversion convertAlone(IconvConverter& converter, const char* input, std::size_t size)
{
    Conversion result{};
    const char* in = input;
    std::size_t inLeft = size;
    char* out = result.output;
    std::size_t outLeft = sizeof result.output;
    converter.reset();
    result.error = converter.convert(in, inLeft, out, outLeft);
    result.consumed = size - inLeft;
    result.produced = sizeof result.output - outLeft;
    return result;
}

/// The single UTF-16 unit a decoding produced from all of its input, or kNone.
char16_t decodedUnit(const Conversion& c, std::size_t size)
{
    // An error, bytes left over, or any output but one UTF-16 unit counts as no mapping.
    if (c.error != 0 || c.consumed != size || c.produced != 2)
        return Cp932Table::kNone;
    char16_t unit;
    std::memcpy(&unit, c.output, 2);
    return unit;
}

} // namespace

// The escape pass reads the decoded singles and the codes, and the alternates pass reads the pairs
// and the codes, so the passes must run in this order.
Cp932Table::Cp932Table()
    : pairs_(std::size_t(1) << 16, kNone)
    , codes_(std::size_t(1) << 16, kNone)
    , alternates_(std::size_t(1) << 16, 0)
{
    buildDecoding();
    buildEncoding();
    buildEscapes();
    buildAlternates();
}

std::uint16_t Cp932Table::alternateCode(char16_t unit, int n) const
{
    // Entries are sorted by unit then code, and n rises with code within a unit, so they are also
    // ordered by (unit, n) for this search.
    const auto found = std::lower_bound(alternateCodes_.begin(), alternateCodes_.end(),
        std::pair(unit, n), [](const Alternate& a, const std::pair<char16_t, int>& key) {
            return std::pair<char16_t, int>(a.unit, a.n) < key;
        });
    if (found == alternateCodes_.end() || found->unit != unit || found->n != n)
        return kNone;
    return found->code;
}

void Cp932Table::buildDecoding()
{
    IconvConverter decoder(kNativeUtf16, "CP932");
    for (int byte = 0; byte < 256; ++byte) {
        const char input[1] = {char(byte)};
        const Conversion alone = convertAlone(decoder, input, 1);
        single_[byte] = decodedUnit(alone, 1);
        // EINVAL on a lone byte means the input ended mid-character, which marks a lead byte; only
        // lead bytes get their 256 trail bytes tried.
        lead_[byte] = alone.error == EINVAL;
        if (!lead_[byte])
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[2] = {char(byte), char(trail)};
            pairs_[std::size_t(byte) << 8 | std::size_t(trail)]
                = decodedUnit(convertAlone(decoder, pair, 2), 2);
        }
    }
}

void Cp932Table::buildEncoding()
{
    IconvConverter encoder("CP932", kNativeUtf16);
    for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF)
            continue; // surrogates are no characters of their own
        const char16_t value = char16_t(unit);
        char input[2];
        std::memcpy(input, &value, 2);
        const Conversion c = convertAlone(encoder, input, 2);
        if (c.error != 0 || c.consumed != 2)
            continue;
        const auto byte
            = [&c](int i) { return std::uint16_t(static_cast<unsigned char>(c.output[i])); };
        if (c.produced == 1)
            codes_[unit] = byte(0);
        else if (c.produced == 2)
            codes_[unit] = std::uint16_t(byte(0) << 8 | byte(1));
    }
}

void Cp932Table::buildEscapes()
{
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const auto escape = char16_t(kByteEscape + byte);
        codes_[escape] = std::uint16_t(byte);
        const char16_t single = single_[byte];
        // A non-lead byte that decodes to nothing, or to a unit encoded otherwise, decodes as its
        // escape, which characterLength counts as starting no character.
        const bool keepsItself = single != kNone && codes_[single] == byte;
        if (!lead_[byte] && !keepsItself)
            single_[byte] = escape;
    }
}

void Cp932Table::buildAlternates()
{
    for (std::uint32_t code = 0x100; code < 0x10000; ++code) {
        const char16_t unit = pairs_[code];
        if (unit != kNone && codes_[unit] != code)
            alternateCodes_.push_back({unit, 0, std::uint16_t(code)});
    }
    std::sort(
        alternateCodes_.begin(), alternateCodes_.end(), [](const Alternate& a, const Alternate& b) {
            return a.unit != b.unit ? a.unit < b.unit : a.code < b.code;
        });
    int n = 0;
    for (std::size_t i = 0; i < alternateCodes_.size(); ++i) {
        Alternate& alternate = alternateCodes_[i];
        // Counting restarts at 1 for each unit: a unit with alternate codes X < Y gets n 1 for X
        // and 2 for Y.
        n = i > 0 && alternateCodes_[i - 1].unit == alternate.unit ? n + 1 : 1;
        // The cap keeps an entry without a selector out of reach of alternateCode, which is only
        // asked for n up to kSelectors.
        alternate.n = std::uint8_t(std::min(n, kSelectors + 1));
        if (n > kSelectors)
            pairs_[alternate.code] = kNone; // no selector left: its bytes stay escapes
        else
            alternates_[alternate.code] = std::uint8_t(n);
    }
}

} // namespace rova::text
