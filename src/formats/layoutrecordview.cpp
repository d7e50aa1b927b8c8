/*
 * Wraps one layout record's bytes and forwards each typed read to the shared field readers, adding
 * the layout's conversion of float millimetres into tenths with clamping.
 */
#include "formats/layoutrecordview.h"

#include "formats/reportlayout.h"

#include "platform/print/deviceunits.h"
#include "platform/text/fields.h"

#include <algorithm>
#include <cmath>

namespace rova::formats {

int LayoutRecordView::byte(qsizetype offset) const
{
    return rova::text::readUInt8(record_, offset);
}

int LayoutRecordView::int8(qsizetype offset) const
{
    return rova::text::readInt8(record_, offset);
}

int LayoutRecordView::int16(qsizetype offset) const
{
    return rova::text::readInt16(record_, offset);
}

int LayoutRecordView::uint16(qsizetype offset) const
{
    return rova::text::readUInt16(record_, offset);
}

int LayoutRecordView::int32(qsizetype offset) const
{
    return rova::text::readInt32(record_, offset);
}

std::uint32_t LayoutRecordView::uint32(qsizetype offset) const
{
    return rova::text::readUInt32(record_, offset);
}

int LayoutRecordView::millimetres(qsizetype offset) const
{
    // Example: 12.34 mm × 10 = 123.4, rounded half away from zero to 123 tenths, then held within
    // ±kMaxLayoutLength.
    const int tenths = print::RoundHalfAway(double(text::readFloat32(record_, offset)) * 10.0);
    return std::clamp(tenths, -kMaxLayoutLength, kMaxLayoutLength);
}

double LayoutRecordView::exactMillimetres(qsizetype offset) const
{
    const double mm = text::readFloat32(record_, offset);
    if (!std::isfinite(mm))
        return 0;
    const double limit = kMaxLayoutLength;
    // The result is in tenths, like millimetres(): 1.23456 mm × 10000 = 12345.6, rounded to 12346,
    // divided by 1000 gives 12.346.
    return std::clamp(std::round(mm * 10000.0) / 1000.0, -limit, limit);
}

QString LayoutRecordView::text(qsizetype offset, qsizetype width) const
{
    return rova::text::readText(record_, offset, width);
}

char LayoutRecordView::character(qsizetype offset, char ifNul) const
{
    const char value = char(byte(offset));
    return value == 0 ? ifNul : value;
}

} // namespace rova::formats
