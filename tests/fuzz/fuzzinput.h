#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

/// The fuzzer's bytes as a QByteArray that does not copy them.
inline QByteArray fuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Inputs of the targets that take a mode start with one byte choosing it; the rest is the
/// file. The seed corpus writes each seed once per mode.
struct ModeAndFile {
    int mode = 0;
    QByteArray file;
};

inline ModeAndFile splitMode(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    return {data[0], fuzzBytes(data + 1, size - 1)};
}
