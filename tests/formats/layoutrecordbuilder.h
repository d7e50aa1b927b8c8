#pragma once

#include "platform/text/cp932.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace rova::formats::test {

/// Builds one zero-filled layout record byte by byte at the offsets the record descriptions
/// give, independently of the program's own encoder.
class LayoutRecordBuilder {
public:
    LayoutRecordBuilder(int size, int kind)
        : bytes_(size, '\0')
    {
        u8(0, kind);
    }

    LayoutRecordBuilder& u8(int offset, int value)
    {
        bytes_[offset] = char(std::uint8_t(value));
        return *this;
    }
    LayoutRecordBuilder& i16(int offset, int value) { return put(offset, std::int16_t(value)); }
    LayoutRecordBuilder& i32(int offset, std::int32_t value) { return put(offset, value); }
    LayoutRecordBuilder& f32(int offset, float value) { return put(offset, value); }
    LayoutRecordBuilder& text(int offset, const QString& value)
    {
        const QByteArray encoded = rova::text::toCp932(value);
        bytes_.replace(offset, encoded.size(), encoded);
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    template <typename T> LayoutRecordBuilder& put(int offset, T value)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T)); // the test machine is little-endian, as the files
        bytes_.replace(offset, int(sizeof(T)), QByteArray(raw, int(sizeof(T))));
        return *this;
    }

    QByteArray bytes_;
};

inline LayoutRecordBuilder record(int kind)
{
    return LayoutRecordBuilder(225, kind);
}

inline LayoutRecordBuilder oldRecord(int kind)
{
    return LayoutRecordBuilder(193, kind);
}

} // namespace rova::formats::test
