#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rova::text {

/// The CP932 mapping as lookup tables, taken once from glibc iconv "CP932" so the tables map
/// exactly as iconv does (NEC and IBM extensions included) while converting without a call per
/// text. Built on first use and read-only after, so any thread may use it.
///
/// The tables make decoding lossless, so a text read from a file is written back byte for
/// byte whatever it holds:
/// - a byte that starts no character (0x80, 0xA0, 0xFD to 0xFF, a lead byte without a valid
///   trail byte, a lead byte cut off at the end) decodes to the Braille pattern U+2800 + byte
///   (U+2880 to U+28FF), whose eight dots show the byte's eight bits; those characters encode
///   back to that byte;
/// - a byte pair that decodes to a character CP932 encodes differently (the NEC-selected IBM
///   extensions, NEC row 13 against the IBM extensions) decodes to that character followed by
///   variation selector n (U+FE00 + n - 1), n numbering the character's other codes from 1 in
///   rising order; the character with its selector encodes back to that pair.
/// Neither Braille patterns nor variation selectors occur in CP932 text otherwise.
class Cp932Table {
public:
    /// Marks a byte or byte pair that decodes to nothing and a character CP932 cannot hold.
    static constexpr std::uint16_t kNone = 0xFFFF;
    /// The character an undecodable byte (0x80 or above) becomes: kByteEscape + byte.
    static constexpr char16_t kByteEscape = 0x2800;
    /// Variation selectors 1 to 16: the other codes of a character.
    static constexpr char16_t kFirstSelector = 0xFE00;
    static constexpr int kSelectors = 16;

    /// The tables of the process, built on first use.
    static const Cp932Table& instance()
    {
        static const Cp932Table table;
        return table;
    }

    /// The character byte `byte` stands for on its own (an escape for a byte that starts no
    /// character and is no lead byte), or kNone for a lead byte.
    char16_t single(unsigned char byte) const { return single_[byte]; }
    /// True when `byte` opens a double-byte character.
    bool isLead(unsigned char byte) const { return lead_[byte]; }
    /// The character of the double-byte sequence `lead`, `trail`, or kNone.
    char16_t pair(unsigned char lead, unsigned char trail) const
    {
        return pairs_[std::size_t(lead) << 8 | trail];
    }
    /// The CP932 code of a BMP character that is no surrogate: below 0x100 one byte, else lead
    /// byte high and trail byte low; kNone when CP932 cannot hold it. Byte escapes give their
    /// byte.
    std::uint16_t code(char16_t unit) const { return codes_[unit]; }
    /// For a pair code that decodes to a character with another code: which of the character's
    /// other codes it is (1, 2, ...); 0 for the code the character encodes to.
    int alternate(std::uint16_t pairCode) const { return alternates_[pairCode]; }
    /// The other code `n` (1, 2, ...) of `unit`, or kNone.
    std::uint16_t alternateCode(char16_t unit, int n) const;

    /// The tables as arrays, for loops that keep them in registers: `singles()[byte]`,
    /// `leads()[byte]`, `pairs()[lead << 8 | trail]`, `codes()[unit]` and
    /// `alternates()[code]` as above.
    const char16_t* singles() const { return single_.data(); }
    const bool* leads() const { return lead_.data(); }
    const char16_t* pairs() const { return pairs_.data(); }
    const std::uint16_t* codes() const { return codes_.data(); }
    const std::uint8_t* alternates() const { return alternates_.data(); }

private:
    Cp932Table();
    void buildDecoding();
    void buildEncoding();
    void buildEscapes();
    void buildAlternates();

    /// One other code of a character.
    struct Alternate {
        char16_t unit;
        std::uint8_t n;
        std::uint16_t code;
    };

    std::array<char16_t, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char16_t> pairs_;
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint8_t> alternates_;
    std::vector<Alternate> alternateCodes_; ///< sorted by (unit, n)
};

} // namespace rova::text
