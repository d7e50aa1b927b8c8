#pragma once

namespace rova::formats {

/// How a field is stored in an estimate-file record. Integers are little-endian.
enum class FieldEncoding {
    UInt8, ///< unsigned byte
    Int8, ///< byte read as a signed value
    Int16,
    UInt16,
    Int32,
    Double, ///< IEEE 754 64-bit number; null is written as 0
    Currency, ///< a money field (value x 10^4 in the table) stored as its double value
    Bool, ///< one byte: 0 false, anything else true; written as 1
    Text, ///< CP932 bytes padded with zeros, no terminator when full
    ZText, ///< zero-terminated text: at most width - 1 bytes
    Char, ///< first byte of a one-character text (0 when empty)
    Code8, ///< a one-character text holding a decimal digit, stored as its number in a byte
    Num16, ///< a short text holding a decimal integer, stored as int16
    NumText, ///< a text holding a decimal number, stored as its double value
    CodeText, ///< the line code: decimal text stored as int32
};

/// One field of a record kind: the work-table field, where it lies, its width and encoding.
/// Records holding several rows (work items, layout rows) repeat the field every `stride`
/// bytes, slot i at offset + i * stride.
struct RecordField {
    const char* name;
    int offset;
    int width;
    FieldEncoding encoding;
    /// The reader leaves the table field empty when the stored number is 0.
    bool zeroIsEmpty = false;
    int stride = 0;

    constexpr int offsetOf(int slot) const { return offset + slot * stride; }
};

} // namespace rova::formats
