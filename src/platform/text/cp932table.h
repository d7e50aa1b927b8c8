#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rova::text {

/// The CP932 mapping as lookup tables, taken once from glibc iconv "CP932" so the tables map
/// exactly as iconv does (NEC and IBM extensions included) while converting without a call per
/// text. Built on first use and read-only after, so any thread may use it.
class Cp932Table {
public:
    /// Marks a byte or byte pair that decodes to nothing and a character CP932 cannot hold.
    static constexpr std::uint16_t kNone = 0xFFFF;

    /// The tables of the process, built on first use.
    static const Cp932Table& instance()
    {
        static const Cp932Table table;
        return table;
    }

    /// The character byte `byte` stands for on its own, or kNone.
    char16_t single(unsigned char byte) const { return single_[byte]; }
    /// True when `byte` opens a double-byte character (it cannot end a text).
    bool isLead(unsigned char byte) const { return lead_[byte]; }
    /// The character of the double-byte sequence `lead`, `trail`, or kNone.
    char16_t pair(unsigned char lead, unsigned char trail) const
    {
        return pairs_[std::size_t(lead) << 8 | trail];
    }
    /// The CP932 code of a BMP character that is no surrogate: below 0x100 one byte, else lead
    /// byte high and trail byte low; kNone when CP932 cannot hold it.
    std::uint16_t code(char16_t unit) const { return codes_[unit]; }

    /// The tables as arrays, for loops that keep them in registers: `singles()[byte]`,
    /// `leads()[byte]`, `pairs()[lead << 8 | trail]` and `codes()[unit]` as above.
    const char16_t* singles() const { return single_.data(); }
    const bool* leads() const { return lead_.data(); }
    const char16_t* pairs() const { return pairs_.data(); }
    const std::uint16_t* codes() const { return codes_.data(); }

private:
    Cp932Table();
    void buildDecoding();
    void buildEncoding();

    std::array<char16_t, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char16_t> pairs_;
    std::vector<std::uint16_t> codes_;
};

} // namespace rova::text
