/*
 * Packs a tool-bar layout into its 16-byte record and reads it back. encode writes one word per
 * band from word 3 on and folds the five row-break and visibility flags into decimal digits of
 * words 1 and 2; decode reverses this on a zero-padded copy.
 */
#include "shell/toolbarlayout.h"

namespace rova::shell {

namespace {

constexpr int kBandWordOffset = 3;

// The low byte comes first: word index `index` spans bytes 2*index and 2*index+1.
std::uint16_t word(const QByteArray& bytes, int index)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    return static_cast<std::uint16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

void putWord(QByteArray& bytes, int index, std::uint16_t value)
{
    bytes[2 * index] = static_cast<char>(value & 0xff);
    bytes[2 * index + 1] = static_cast<char>(value >> 8);
}

} // namespace

QByteArray ToolBarLayout::encode() const
{
    QByteArray bytes(kByteSize, '\0');
    std::uint16_t breaks = 0;
    std::uint16_t visibility = 0;
    // Each band adds its own decimal place, so bands 0 and 2 starting rows give breaks 1 + 100 =
    // 101.
    std::uint16_t weight = 1;
    for (int i = 0; i < kBandCount; ++i) {
        const ToolBand& band = bands[i];
        putWord(bytes, kBandWordOffset + i,
            static_cast<std::uint16_t>(band.toolBarNo * 10000 + band.width));
        if (band.startsRow)
            breaks = static_cast<std::uint16_t>(breaks + weight);
        if (band.visible)
            visibility = static_cast<std::uint16_t>(visibility + weight);
        weight = static_cast<std::uint16_t>(weight * 10);
    }
    putWord(bytes, 0, showCaptions ? 1 : 0);
    putWord(bytes, 1, breaks);
    putWord(bytes, 2, visibility);
    return bytes;
}

std::optional<ToolBarLayout> ToolBarLayout::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kByteSize)
        return std::nullopt;
    QByteArray record = bytes;
    // Padding lets a shorter value be read as if its missing words were zero.
    record.resize(kByteSize, '\0');

    ToolBarLayout info;
    info.showCaptions = word(record, 0) == 1;
    int breaks = word(record, 1);
    int visibility = word(record, 2);
    for (int i = 0; i < kBandCount; ++i) {
        const int value = word(record, kBandWordOffset + i);
        // A flag counts only when its digit is exactly 1, so breaks 101 marks bands 0 and 2.
        info.bands[i] = {value / 10000, value % 10000, breaks % 10 == 1, visibility % 10 == 1};
        breaks /= 10;
        visibility /= 10;
    }
    return info;
}

} // namespace rova::shell
