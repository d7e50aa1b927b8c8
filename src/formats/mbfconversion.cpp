/*
 * Converts Microsoft Binary Format reals in place: the bytes are copied into a QByteArray, decoded
 * with the shared MBF reader, and the IEEE encoding is written back over the same bytes.
 */
#include "formats/mbfconversion.h"

#include "platform/text/fields.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace rova::formats {

namespace {

/// Converts the field through a record of its own size with `convert`(record) → new bytes.
template <std::size_t Size, typename Convert>
void convertInPlace(std::span<char, Size> field, Convert convert)
{
    // A copy is taken because the shared readers and writers work on QByteArray records.
    QByteArray record(field.data(), qsizetype(Size));
    convert(record);
    std::memcpy(field.data(), record.constData(), Size);
}

} // namespace

void MbfSingleToIeee(std::span<char, 4> field)
{
    convertInPlace(field,
        [](QByteArray& record) { text::writeFloat32(record, 0, text::readMbf32(record, 0)); });
}

void MbfDoubleToIeee(std::span<char, 8> field)
{
    convertInPlace(field,
        [](QByteArray& record) { text::writeFloat64(record, 0, text::readMbf64(record, 0)); });
}

int MbfToIeee(std::span<char> field)
{
    // This brings a high-byte-first field into the low-byte-first order the converters below
    // expect.
    std::reverse(field.begin(), field.end());
    switch (field.size()) {
    case 2:
        return 0;
    case 4:
        MbfSingleToIeee(field.first<4>());
        return 0;
    case 8:
        MbfDoubleToIeee(field.first<8>());
        return 0;
    default:
        return 1;
    }
}

} // namespace rova::formats
