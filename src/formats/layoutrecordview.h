#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace rova::formats {

/// Typed little-endian reads from one layout record; every read is bounds-checked.
class LayoutRecordView {
public:
    explicit LayoutRecordView(QByteArrayView record)
        : record_(record)
    {
    }

    int kind() const { return byte(0); }
    int byte(qsizetype offset) const;
    int int8(qsizetype offset) const;
    int int16(qsizetype offset) const;
    int uint16(qsizetype offset) const;
    int int32(qsizetype offset) const;
    std::uint32_t uint32(qsizetype offset) const;
    /// A float32 length in millimetres as tenths of a millimetre, clamped to
    /// ±kMaxLayoutLength (a damaged float may say 10^30 mm).
    int millimetres(qsizetype offset) const;
    /// The same kept to four decimals of a millimetre (0 for a value that is no number).
    double exactMillimetres(qsizetype offset) const;
    /// A CP932 text field of `width` bytes up to its first NUL.
    QString text(qsizetype offset, qsizetype width) const;
    /// A one-byte character field; NUL reads as `ifNul`.
    char character(qsizetype offset, char ifNul) const;

private:
    QByteArrayView record_;
};

} // namespace rova::formats
