#pragma once

#include "formats/recordfield.h"
#include "formats/row.h"

#include <QByteArray>
#include <QByteArrayView>

#include <span>
#include <vector>

namespace rova::formats {

/// Moves the fields of one record kind between a work-table row and a record, following the
/// kind's field table. Field names are resolved against the table once, so the codec runs per
/// record without lookups. Shared by every generation whose records use these encodings.
class RecordCodec {
public:
    /// Binds `fields` to the table `def`; throws std::invalid_argument for a field the table
    /// lacks. Fields named in `skipped` are left out (0 in the record, untouched in the row).
    RecordCodec(std::span<const RecordField> fields, const db::TableDef& def,
        std::span<const char* const> skipped = {});
    RecordCodec(std::span<const RecordField> fields, const db::TableDef& def,
        std::initializer_list<const char*> skipped)
        : RecordCodec(fields, def, std::span<const char* const>(skipped.begin(), skipped.size()))
    {
    }

    /// Writes the row's fields into `record` at slot `slot`. Throws text::ConvertError for a
    /// code or number text that is not a number.
    void encode(const Row& row, QByteArray& record, int slot = 0) const;
    /// Sets the row's fields from `record` at slot `slot`. Throws text::ConvertError for a
    /// number that cannot be held by its table field.
    void decode(QByteArrayView record, Row& row, int slot = 0) const;

    /// The record a codec decoded last and the texts it made of it, kept by the caller between
    /// records of one file.
    struct LastRecord {
        QByteArray bytes; ///< a copy of the record
        bool valid = false; ///< false when there is nothing to share
        std::vector<FieldValue> texts; ///< per field; set only for fields decoded as texts
    };
    /// As `decode` at slot 0, but a field decoded as a text whose bytes equal those of the
    /// `last` record takes the value made then instead of a new one, so a text every line
    /// repeats (a unit, a quantity) is held once. Updates `last`; starts afresh when `last`
    /// is empty.
    void decode(QByteArrayView record, Row& row, LastRecord& last) const;

private:
    struct BoundField {
        RecordField field;
        int column;
        int textWidth; ///< width of the table's text field, 0 for other types
        bool cutText; ///< the record's text may be wider than the table's field
        int size; ///< bytes the field takes in the record
        bool text; ///< decoded as a text (a string is made for it)
    };

    /// True when every field of slot `slot` lies inside a record of `recordSize` bytes, so the
    /// fields need no check of their own.
    bool fitsInto(qsizetype recordSize, int slot) const;
    void checkFields(qsizetype recordSize, int slot, const BoundField& bound) const;
    /// Encodes field by field in table order, each field checked.
    void encodeInTableOrder(const Row& row, QByteArray& record, int slot) const;
    void encodeField(const BoundField& bound, const FieldValue& value, char* at) const;
    FieldValue decodeField(const BoundField& bound, const char* at) const;

    std::vector<BoundField> fields_;
    /// The same fields grouped by encoding, for encoding.
    std::vector<BoundField> encodeOrder_;
    int extent_ = 0; ///< end of the furthest field of slot 0
    int maxStride_ = 0;
    bool checkedOnly_ = false; ///< a field with a negative offset, size or stride
};

// Conversions of table values shared by the codecs and the writers.

/// A value as an integer: null and empty text 0, texts parsed strictly (ConvertError).
qint64 integerOf(const FieldValue& value);
/// A value as a double: null and empty text 0, texts parsed strictly (ConvertError).
double doubleOf(const FieldValue& value);
/// A value as a text: null empty, numbers in the system's notation.
QString textOf(const FieldValue& value);
/// A value as bytes (blobs); null empty.
QByteArray bytesOf(const FieldValue& value);

} // namespace rova::formats
