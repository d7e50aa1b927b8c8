#pragma once

#include <QByteArray>

#include <initializer_list>

namespace rova::test {

/// A byte array written as a list of byte values, for expected file and field layouts.
inline QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray result;
    for (unsigned char v : values)
        result.append(char(v));
    return result;
}

} // namespace rova::test
