#include "model/storedcolor.h"

#include "platform/text/fields.h"

#include <QByteArray>

#include <array>

namespace rova::model {

namespace {

/// RGB of the system colours 0 to 30 in the classic desktop scheme, by index.
constexpr std::array<QRgb, 31> kSystemColors = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x0078D7, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0x000000, // 25 (unused)
    0x0066CC, // 26 hot-tracked item
    0xB9D1EA, // 27 active caption gradient
    0xD7E4F2, // 28 inactive caption gradient
    0x3399FF, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

} // namespace

QColor StoredColor::toQColor(std::int32_t stored)
{
    const std::uint32_t value = std::uint32_t(stored);
    if (isSystemColor(stored)) {
        const std::uint32_t index = value & ~kSystemFlag;
        return QColor(index < kSystemColors.size() ? kSystemColors[index] : 0x000000);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::int32_t StoredColor::fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return std::int32_t(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QByteArray StoredColor::toBytes(std::int32_t stored)
{
    QByteArray bytes(4, '\0');
    text::writeInt32(bytes, 0, stored);
    return bytes;
}

std::int32_t StoredColor::fromBytes(const QByteArray& bytes, std::int32_t fallback)
{
    return bytes.size() == 4 ? text::readInt32(bytes, 0) : fallback;
}

} // namespace rova::model
